#include "world/behaviours/BuildingReflectingState.h"

namespace town {

using Building = Simulated::Building;

void Building::ReflectingState::Enter(Simulation&, Simulated& simulated) {
    simulated.command = nullptr;
}

bool Building::ReflectingState::Simulate(Simulation&, Simulated&, Session&) { return false; }

CommandPtr Building::ReflectingState::Route(Simulation&, Simulated&) { return nullptr; }

}  // namespace town
