// The resident states of temptation, feeding and eating: "tempted", "not_tempted",
// "wait_delivery", "try_eat" and "eat".
#pragma once

#include <optional>
#include <string>

#include "world/behaviours/ResidentTransitionallyAnimating.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/SimulatedStateAction.h"
#include "world/simulation/SimulatedStateActionDefault.h"

namespace town {

// Reacts to a good shown to it.
class Simulated::Resident::TemptedState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// A full resident refusing a good: "deny" for 2 s.
class Simulated::Resident::NotTemptedState : public Simulated::Resident::TransitionallyAnimating {
  public:
    std::string DisplayStateName() const override { return "deny"; }
    std::optional<std::string> DisplayThoughtStateName() const override { return std::nullopt; }
    std::optional<std::string> GetDisplayThoughtMaterial(Simulation&, Simulated&) override {
        return std::nullopt;
    }
    int32_t AnimationLength() const override { return 2; }
};

// Waits for a good to be delivered.
class Simulated::Resident::WaitingForDeliveryState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
};

// Takes an offered good when the player has one.
class Simulated::Resident::TryEatState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// Eating for 3 s with the good in the thought bubble.
class Simulated::Resident::EatingState : public Simulated::Resident::TransitionallyAnimating {
  public:
    std::string DisplayStateName() const override { return "eat"; }
    std::optional<std::string> DisplayThoughtStateName() const override { return "hungry"; }
    // The wished good's icon.
    std::optional<std::string> GetDisplayThoughtMaterial(Simulation& simulation,
                                                         Simulated& simulated) override;
    int32_t AnimationLength() const override { return 3; }
};

}  // namespace town
