#include "world/behaviours/ResidentHomeStates.h"

#include <memory>

namespace town {

using Resident = Simulated::Resident;

const std::shared_ptr<Resident::GoHomeState> Resident::GoHome = std::make_shared<GoHomeState>();
const std::shared_ptr<Resident::StoreResidentState> Resident::StoreResident =
    std::make_shared<StoreResidentState>();
const std::shared_ptr<Resident::RequestingInterfaceState> Resident::RequestingInterface =
    std::make_shared<RequestingInterfaceState>();
const std::shared_ptr<Resident::ReflectingState> Resident::Reflecting =
    std::make_shared<ReflectingState>();

void Resident::GoHomeState::Enter(Simulation&, Simulated&) {}
void Resident::GoHomeState::Leave(Simulation&, Simulated&) {}
bool Resident::GoHomeState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Resident::StoreResidentState::Enter(Simulation&, Simulated&) {}

void Resident::RequestingInterfaceState::Enter(Simulation&, Simulated&) {}
void Resident::RequestingInterfaceState::Leave(Simulation&, Simulated&) {}
bool Resident::RequestingInterfaceState::Simulate(Simulation&, Simulated&, Session&) {
    return false;
}
bool Resident::RequestingInterfaceState::bComplete(const Simulated&) { return false; }

void Resident::ReflectingState::Enter(Simulation&, Simulated&) {}
void Resident::ReflectingState::Leave(Simulation&, Simulated&) {}
bool Resident::ReflectingState::Simulate(Simulation&, Simulated&, Session&) { return false; }

}  // namespace town
