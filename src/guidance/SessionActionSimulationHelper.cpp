#include "guidance/SessionActionSimulationHelper.h"

#include "gamestate/Game.h"
#include "guidance/SessionActionManager.h"
#include "session/Session.h"

namespace town {

void SessionActionSimulationHelper::EnableHandler(Session& session, bool enabled) {
    const std::shared_ptr<Game>& game = session.TheGame();
    SessionActionManager* manager = game ? game->sessionActionManager.get() : nullptr;
    if (!manager) return;
    const bool registered = manager->ExistsActionHandler(HANDLER_ID);
    if (enabled && !registered)
        manager->SetActionHandler(HANDLER_ID, session, {}, &HandleCommonSessionActions);
    else if (!enabled && registered)
        manager->ClearActionHandler(HANDLER_ID, session);
}

void SessionActionSimulationHelper::HandleCommonSessionActions(
    Session& session, const std::vector<std::shared_ptr<KXGUIScreen>>& screens,
    SessionActionTracker& action) {
    (void)session;
    (void)screens;
    (void)action;
}

std::string SessionActionSimulationHelper::DecorateSessionActionId(uint32_t /*ownerDid*/,
                                                                   const std::string& targetToken) {
    return "SubHud_" + targetToken;
}

}  // namespace town
