/*
 * Sends a click from a treasure chest to itself through the simulation's router; the base receives
 * a callback holding a copy of the identity, and without a game or simulation nothing is sent.
 */
#include "session/modes/ShowTreasureRewardTransition.h"

#include "gamestate/Game.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/ClickedCommand.h"

namespace town {

Session::ShowTreasureRewardTransition::ShowTreasureRewardTransition(Simulated& toShow)
    : treasureId(toShow.Id()) {
    const Identity id = treasureId;
    Initialize([id](Session& session) {
        const auto game = session.TheGame();
        if (game && game->simulation)
            game->simulation->Router().Send(ClickedCommand::Create(id, id));
    });
}

}  // namespace town
