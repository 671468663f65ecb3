#include "world/behaviours/BuildingConstructionStates.h"

namespace town {

using Building = Simulated::Building;

void Building::PlacingAction::Enter(Simulation&, Simulated&) {}
void Building::PlacingAction::Leave(Simulation&, Simulated&) {}
bool Building::PlacingAction::Simulate(Simulation&, Simulated&, Session&) { return false; }
void Building::PlacingAction::Setup(Simulated&, Simulation&) {}
void Building::PlacingAction::RecordPlacement(Simulation&, Simulated&) {}

void Building::PrimeErectingState::Enter(Simulation&, Simulated&) {}
bool Building::PrimeErectingState::Simulate(Simulation&, Simulated&, Session&) { return false; }
void Building::PrimeErectingState::Rush(Session&, Simulated&) {}
void Building::PrimeErectingState::LogRush(Session&, Simulated&, const CostPtr&, bool) {}

void Building::ErectingState::Enter(Simulation&, Simulated&) {}
void Building::ErectingState::Leave(Simulation&, Simulated&) {}
bool Building::ErectingState::Simulate(Simulation&, Simulated&, Session&) { return false; }
platform::Vector3 Building::ErectingState::Animate(Simulation&, Simulated&) { return {}; }

void Building::RushingBuildState::Enter(Simulation&, Simulated&) {}
void Building::RushingBuildState::Leave(Simulation&, Simulated&) {}
CostPtr Building::RushingBuildState::GetRushCost(Simulation&, Simulated&) { return nullptr; }

}  // namespace town
