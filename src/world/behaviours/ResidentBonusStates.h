// The resident states of the match bonus and cheering: "try_spin", "wait_bonus", "cheer_bonus"
// and "cheer_reward".
#pragma once

#include <optional>
#include <string>

#include "world/behaviours/ResidentTransitionallyAnimating.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/SimulatedStateActionDefault.h"

namespace town {

// After eating: on to "wait_bonus" with a match bonus, else back to wandering.
class Simulated::Resident::TryBonusSpinState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
};

// Stands with "bonus_ready" until tapped; leaving collects the bonus.
class Simulated::Resident::WaitingForCollectBonusState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // Collects the bonus, then starts the new fullness period.
    void Leave(Simulation& simulation, Simulated& simulated) override;

    // Drops the bonus into the world and records "cmb" with its pickup; seasonal-games
    // currency in it is reported to the backend. Without drop results the bonus is lost.
    static void CollectAndRecordRewards(Simulation& simulation, Simulated& simulated);
};

// Cheering for 2 s with no thought.
class Simulated::Resident::CheeringState : public Simulated::Resident::TransitionallyAnimating {
  public:
    std::string DisplayStateName() const override { return "cheer"; }
    std::optional<std::string> DisplayThoughtStateName() const override { return std::nullopt; }
    std::optional<std::string> GetDisplayThoughtMaterial(Simulation&, Simulated&) override {
        return std::nullopt;
    }
    int32_t AnimationLength() const override { return 2; }
};

// Cheering over a collected bonus.
class Simulated::Resident::CheeringAfterBonusState : public Simulated::Resident::CheeringState {
  public:
    std::optional<std::string> DisplayThoughtStateName() const override { return "bonus_collect"; }
};

}  // namespace town
