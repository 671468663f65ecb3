#include "world/behaviours/ResidentBonusStates.h"

#include <memory>

namespace town {

using Resident = Simulated::Resident;

const std::shared_ptr<Resident::TryBonusSpinState> Resident::TryBonusSpin =
    std::make_shared<TryBonusSpinState>();
const std::shared_ptr<Resident::WaitingForCollectBonusState> Resident::WaitingForCollectBonus =
    std::make_shared<WaitingForCollectBonusState>();
const std::shared_ptr<Resident::CheeringAfterBonusState> Resident::CheeringAfterBonus =
    std::make_shared<CheeringAfterBonusState>();
const std::shared_ptr<Resident::CheeringState> Resident::Cheering =
    std::make_shared<CheeringState>();

void Resident::TryBonusSpinState::Enter(Simulation&, Simulated&) {}

void Resident::WaitingForCollectBonusState::Enter(Simulation&, Simulated&) {}
void Resident::WaitingForCollectBonusState::Leave(Simulation&, Simulated&) {}

}  // namespace town
