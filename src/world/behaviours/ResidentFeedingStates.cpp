#include "world/behaviours/ResidentFeedingStates.h"

#include <memory>

namespace town {

using Resident = Simulated::Resident;

const std::shared_ptr<Resident::TemptedState> Resident::Tempted = std::make_shared<TemptedState>();
const std::shared_ptr<Resident::NotTemptedState> Resident::NotTempted =
    std::make_shared<NotTemptedState>();
const std::shared_ptr<Resident::WaitingForDeliveryState> Resident::WaitingForDelivery =
    std::make_shared<WaitingForDeliveryState>();
const std::shared_ptr<Resident::TryEatState> Resident::TryEat = std::make_shared<TryEatState>();
const std::shared_ptr<Resident::EatingState> Resident::Eating = std::make_shared<EatingState>();

void Resident::TemptedState::Enter(Simulation&, Simulated&) {}
void Resident::TemptedState::Leave(Simulation&, Simulated&) {}
bool Resident::TemptedState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Resident::WaitingForDeliveryState::Enter(Simulation&, Simulated&) {}

void Resident::TryEatState::Enter(Simulation&, Simulated&) {}
void Resident::TryEatState::Leave(Simulation&, Simulated&) {}
bool Resident::TryEatState::Simulate(Simulation&, Simulated&, Session&) { return false; }

std::optional<std::string> Resident::EatingState::GetDisplayThoughtMaterial(Simulation&,
                                                                            Simulated&) {
    return std::nullopt;
}

}  // namespace town
