/*
 * Runs the play mode's world step followed by the community events, and points the dialog
 * callbacks of three managers at one mailbox entry.
 */
#include "session/modes/ModeStep.h"

#include <memory>

#include "economy/events/CommunityEventManager.h"
#include "economy/rewards/ItemDropManager.h"
#include "gamestate/Game.h"
#include "quests/QuestManager.h"
#include "session/modes/Playing.h"

namespace town {

void ModeStep::StepWorld(Session& session, bool advanceDropTimers) {
    Session::Playing::StepWorld(session, advanceDropTimers);
    if (const std::shared_ptr<Game>& game = session.TheGame(); game && game->communityEventManager)
        game->communityEventManager->OnUpdate(session);
}

void ModeStep::HoldDialogsForPlay(Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game) return;
    // The callbacks run after this function has returned, so they hold a plain pointer to the
    // session, which must still exist when one fires.
    Session* const s = &session;
    auto postDialogs = [s] { s->AddAsyncResponse("dialogs_to_show", Value(true), false); };
    if (game->dropManager) game->dropManager->SetDialogNeededCallback(postDialogs);
    if (game->questManager) game->questManager->SetOnShowDialogCallback(postDialogs);
    if (game->communityEventManager)
        game->communityEventManager->DialogNeededCallback = postDialogs;
}

}  // namespace town
