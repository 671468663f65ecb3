/*
 * Prices the rush of a craft with a new, default-made Cost.
 */
#include "world/behaviours/BuildingLaterStates.h"

#include <memory>

namespace town {

CostPtr Simulated::Building::RushingCraftState::GetRushCost(Simulation&, Simulated&) {
    return std::make_shared<Cost>();
}

}  // namespace town
