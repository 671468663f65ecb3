/*
 * Passes button taps on to the running game: a tap becomes an action for the simulation, an
 * interaction goes to the analytics. RecordTap and LogInteraction dereference the game unchecked,
 * so HasLiveGame must have answered true for the same session first.
 */
#include "session/SessionButtonTaps.h"

#include <memory>

#include "gamestate/Game.h"
#include "gamestate/actions/ButtonTapAction.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace town {

bool SessionButtonTaps::HasLiveGame(Session& session) {
    return session.TheGame() != nullptr && session.TheGame()->simulation != nullptr;
}

// Asked only of a live session.
void SessionButtonTaps::RecordTap(Session& session, const std::string& buttonId) {
    Simulation& world = *session.TheGame()->simulation;
    // ModifyGameState is a callable that may be unset; the tap then leaves no record.
    if (world.ModifyGameState) world.ModifyGameState(std::make_shared<ButtonTapAction>(buttonId));
}

void SessionButtonTaps::LogInteraction(Session& session, const std::string& uiName,
                                       const std::string& type, const std::string& action) {
    AnalyticsWrapper::LogUIInteraction(*session.TheGame(), uiName, type, action);
}

}  // namespace town
