#include "world/behaviours/ResidentIdleStates.h"

#include <memory>

#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Resident = Simulated::Resident;

const std::shared_ptr<Resident::IdleState> Resident::Idle = std::make_shared<IdleState>();
const std::shared_ptr<Resident::IdleFullState> Resident::IdleFull =
    std::make_shared<IdleFullState>();
const std::shared_ptr<Resident::IdleWishingState> Resident::IdleWishing =
    std::make_shared<IdleWishingState>();
const std::shared_ptr<Resident::StartingWanderCycleState> Resident::StartingWanderCycle =
    std::make_shared<StartingWanderCycleState>();
const std::shared_ptr<Resident::MovingState> Resident::Moving = std::make_shared<MovingState>();
const std::shared_ptr<Resident::ResidingState> Resident::Residing =
    std::make_shared<ResidingState>();
const std::shared_ptr<Resident::WanderingFullState> Resident::WanderingFull =
    std::make_shared<WanderingFullState>();

void Resident::IdleState::Enter(Simulation&, Simulated&) {}
void Resident::IdleState::Leave(Simulation&, Simulated&) {}
bool Resident::IdleState::Simulate(Simulation&, Simulated&, Session&) { return false; }
void Resident::IdleState::EnterPause(Simulation&, Simulated&) {}
void Resident::IdleState::SimulatePause(Simulation&, Simulated&, Command::TYPE) {}
void Resident::IdleState::LeavePause(Simulated&) {}

void Resident::IdleFullState::Enter(Simulation&, Simulated&) {}
void Resident::IdleFullState::Leave(Simulation&, Simulated&) {}
bool Resident::IdleFullState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Resident::IdleWishingState::Enter(Simulation&, Simulated&) {}
void Resident::IdleWishingState::Leave(Simulation&, Simulated&) {}
bool Resident::IdleWishingState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Resident::StartingWanderCycleState::Enter(Simulation&, Simulated&) {}

void Resident::MovingState::Enter(Simulation&, Simulated&) {}
void Resident::MovingState::Leave(Simulation&, Simulated&) {}
bool Resident::MovingState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Resident::ResidingState::Enter(Simulation&, Simulated&) {}

void Resident::WanderingFullState::Enter(Simulation&, Simulated&) {}
void Resident::WanderingFullState::Leave(Simulation&, Simulated&) {}
bool Resident::WanderingFullState::Simulate(Simulation&, Simulated&, Session&) { return false; }

uint64_t Resident::WanderingFullState::CalculateRemainingFullnessTime(
    const ResidentEntity& resident, uint64_t now) {
    return resident.HungryAt() - now;
}

}  // namespace town
