#include "world/behaviours/BuildingRentStates.h"

namespace town {

using Building = Simulated::Building;

void Building::ProducingState::Enter(Simulation&, Simulated&) {}

void Building::ProducingState::Leave(Simulation&, Simulated&) {}

bool Building::ProducingState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Building::ProducingState::UpdateControls(Simulation&, Simulated&) {}

void Building::ProducingState::Rush(Session&, Simulated&) {}

void Building::ProducingState::LogRush(Session&, Simulated&, const CostPtr&, bool) {}

void Building::ProducedState::Enter(Simulation&, Simulated&) {}

void Building::ProducedState::Leave(Simulation&, Simulated&) {}

bool Building::ProducedState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Building::ProducedState::UpdateControls(Simulation&, Simulated&) {}

void Building::ProducedState::Setup(Simulation&, Simulated&) {}

void Building::ProducedState::SpawnDrops(Simulation&, Simulated&) {}

RewardPtr Building::ProducedState::GetReward(Simulation&, Simulated&) { return nullptr; }

void Building::RushingProductState::Enter(Simulation&, Simulated&) {}

void Building::RushingProductState::Leave(Simulation&, Simulated&) {}

CostPtr Building::RushingProductState::GetRushCost(Simulation&, Simulated&) {
    return std::make_shared<Cost>();
}

}  // namespace town
