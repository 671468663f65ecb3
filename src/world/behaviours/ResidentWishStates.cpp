#include "world/behaviours/ResidentWishStates.h"

#include <memory>

#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Resident = Simulated::Resident;

const std::shared_ptr<Resident::WanderingHungryState> Resident::WanderingHungry =
    std::make_shared<WanderingHungryState>();
const std::shared_ptr<Resident::WishingForFoodState> Resident::WishingForFood =
    std::make_shared<WishingForFoodState>();
const std::shared_ptr<Resident::RushingFullnessState> Resident::RushingFullness =
    std::make_shared<RushingFullnessState>();

void Resident::WanderingHungryState::Enter(Simulation&, Simulated&) {}
void Resident::WanderingHungryState::Leave(Simulation&, Simulated&) {}
bool Resident::WanderingHungryState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Resident::WishingForSomething::Enter(Simulation&, Simulated&) {}
void Resident::WishingForSomething::Leave(Simulation&, Simulated&) {}
bool Resident::WishingForSomething::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Resident::WishingForFoodState::Enter(Simulation& simulation, Simulated& simulated) {
    WishingForSomething::Enter(simulation, simulated);
}

CostPtr Resident::RushingFullnessState::GetRushCost(Simulation&, Simulated& simulated) {
    CostPtr cost = simulated.GetEntity<ResidentEntity>()->FullnessRushCostFull();
    return cost ? cost : std::make_shared<Cost>();
}

// The wish choice; filled with the wishes.
std::optional<int32_t> Resident::GenerateHungerResourceID(Simulation&, ResidentEntity*) {
    return std::nullopt;
}

}  // namespace town
