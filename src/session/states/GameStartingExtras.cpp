// The loading pipeline's extras: the dialogs deferred to the play state.
#include <memory>
#include <string>

#include "economy/events/CommunityEventManager.h"
#include "gamestate/Game.h"
#include "quests/QuestManager.h"
#include "session/states/GameStarting.h"

namespace town {

void Session::GameStarting::DeferDialogs(Session& session) {
    Session* s = &session;
    const auto showDialogs = [s] { s->AddAsyncResponse(kDialogsToShowKey, Value(true), false); };
    Game& game = *session.TheGame();
    if (game.questManager) game.questManager->SetOnShowDialogCallback(showDialogs);
    if (game.communityEventManager) game.communityEventManager->DialogNeededCallback = showDialogs;
    AdvanceState(session);
}

}  // namespace town
