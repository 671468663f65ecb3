/*
 * Supplies the lookups and the state change that records about residents have in common, covering
 * both the live world and the saved game state.
 */
#include "gamestate/actions/ResidentRecords.h"

#include <string>

#include "content/EntityManager.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"

namespace town {

Simulated* ResidentRecords::Find(Game& game, const Identity& target) {
    return game.simulation ? game.simulation->FindSimulated(target) : nullptr;
}

void ResidentRecords::Enter(Simulated& resident, Simulation& simulation, std::string_view state) {
    // Clearing comes first so that no command meant for the old state is left over; clearing
    // afterwards would also drop any that entering the new state queues.
    resident.ClearPendingCommands();
    resident.EnterInitialState(EntityManager::ResidentActions->at(std::string(state)).get(),
                               simulation);
}

DictPtr ResidentRecords::SavedUnit(const DictPtr& gameState, const Identity& target) {
    return RecordFields::SavedEntry(gameState, "units", target);
}

}  // namespace town
