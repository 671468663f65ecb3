#include "world/behaviours/BuildingActivationStates.h"

namespace town {

using Building = Simulated::Building;

void Building::InactiveState::Enter(Simulation&, Simulated&) {}

void Building::InactiveState::Leave(Simulation&, Simulated&) {}

void Building::ActivatingBase::Enter(Simulation&, Simulated&) {}

void Building::ActivatingBase::Leave(Simulation&, Simulated&) {}

bool Building::ActivatingBase::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Building::ActivatingState::Leave(Simulation&, Simulated&) {}

Building::ResidentList Building::ActivatingState::GetResidents(Simulation&, Simulated&) {
    return std::nullopt;
}

void Building::ActivatingState::UpdateBuildingState(Simulated&) {}

void Building::ActivatingState::RecordActions(Simulation&, Simulated&, const ResidentList&) {}

void Building::ActiveState::Enter(Simulation&, Simulated&) {}

void Building::ActiveState::Leave(Simulation&, Simulated&) {}

bool Building::ActiveState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Building::ActiveState::UpdateControls(Simulation&, Simulated&) {}

void Building::ActiveState::Setup(Simulated&, Simulation&) {}

void Building::ActiveState::TryProduce(Simulation&, Simulated&) {}

}  // namespace town
