#include "session/modes/ShowingDialog.h"

#include <optional>
#include <string>

#include "economy/rewards/ItemDropManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogService.h"
#include "platform/engine/Engine.h"
#include "quests/MicroEventManager.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

DialogService* Dialogs(const Session& session) {
    Game* game = session.TheGame().get();
    return game ? game->services.dialogs.get() : nullptr;
}

bool QueueEmpty(const Session& session) {
    DialogService* dialogs = Dialogs(session);
    return !dialogs || !dialogs->CurrentDialog();
}

}  // namespace

void Session::ShowingDialog::OnEnter(Session& session) {
    (void)session;
    leaving_ = false;
}

void Session::ShowingDialog::OnUpdate(Session& session) {
    Game* game = session.TheGame().get();
    if (game) {
        if (game->simulation) game->simulation->OnUpdate(session);
        const platform::Engine* engine = platform::Engine::Current();
        if (game->microEventManager)
            game->microEventManager->OnUpdate(*game, engine ? engine->time() : 0.0);
        if (game->dropManager && game->simulation)
            game->dropManager->OnUpdate(session, game->simulation->TheCamera(), true);
    }
    DialogService* dialogs = Dialogs(session);
    const std::optional<DialogService::QueuedDialog> head =
        dialogs ? dialogs->CurrentDialog() : std::nullopt;
    if (head) {
        dialogs->CloseCurrentDialog();
        MVUtils::DebugLog(
            Value("ShowingDialog: closed " + head->type + " " + std::to_string(head->sequenceId)));
    }
    if (QueueEmpty(session)) BackToPlaying(session);
}

void Session::ShowingDialog::BackToPlaying(Session& session) {
    if (leaving_) return;
    leaving_ = true;
    session.AddAsyncResponse("dialogs_to_show", Value(false), false);
    session.ChangeState("Playing");
}

}  // namespace town
