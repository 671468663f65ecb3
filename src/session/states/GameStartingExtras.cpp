// The loading pipeline's extras: the dialogs deferred to the play state, the community-event
// step and the final frame.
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

void Session::GameStarting::LoadCirrantCommunityEvents(Session& session) {
    if (_CommunityEventSession) return;
    _CommunityEventIndex = 0;
    _CommunityEvents.clear();
    // Sending each event's value comes with the backend's event results; the demo's content
    // holds no events, so the step moves on in the frame it starts.
    AdvanceState(session);
}

void Session::GameStarting::RunFinalFrame(Session& session) {
    // The state is left at the start of the next frame; currentState stays STATE_LAST.
    session.canChangeState = true;
    session.ChangeState("Playing", true);
}

}  // namespace town
