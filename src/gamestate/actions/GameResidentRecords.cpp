#include "gamestate/actions/GameResidentRecords.h"

#include <memory>

#include "gamestate/actions/HideWandererAction.h"
#include "gamestate/actions/TapWandererAction.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// A bare world without a change callback records nothing.
void Submit(Simulation& simulation, Simulated& object,
            const std::shared_ptr<PersistedSimulatedAction>& record) {
    if (simulation.ModifyGameStateSimulated) simulation.ModifyGameStateSimulated(object, record);
}

}  // namespace

void GameResidentRecords::RecordTapWanderer(Simulation& simulation, Simulated& wanderer) {
    Submit(simulation, wanderer, std::make_shared<TapWandererAction>(wanderer));
}

void GameResidentRecords::RecordHideWanderer(Simulation& simulation, Simulated& wanderer,
                                             uint64_t hideExpiresAt) {
    Submit(simulation, wanderer, std::make_shared<HideWandererAction>(wanderer, hideExpiresAt));
}

}  // namespace town
