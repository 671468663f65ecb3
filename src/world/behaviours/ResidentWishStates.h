// The resident states of hunger and wishes: "wander_hungry", "wishing" (with its base
// WishingForSomething) and "rush_full".
#pragma once

#include <cstdint>

#include "world/behaviours/SimulatedFollowingPath.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/SimulatedRushingSomething.h"
#include "world/simulation/SimulatedStateAction.h"

namespace town {

// A hungry resident walking until its wish comes.
class Simulated::Resident::WanderingHungryState : public Simulated::StateAction,
                                                  public Simulated::FollowingPath {
  public:
    // While the feature "resident_wishes" is locked a hungry resident tries again this often
    // (seconds) instead of wishing.
    static constexpr uint64_t LOCKED_WISH_RETRY = 60;

    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// Walking with a wish until it is met or expires.
class Simulated::Resident::WishingForSomething : public Simulated::StateAction,
                                                 public Simulated::FollowingPath {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// The food wish.
class Simulated::Resident::WishingForFoodState : public Simulated::Resident::WishingForSomething {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
};

// Ends the fullness period for premium currency.
class Simulated::Resident::RushingFullnessState : public Simulated::RushingSomething {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // Hungry now; records "rh" with the cost of the share left at this moment.
    void Leave(Simulation& simulation, Simulated& simulated) override;
    // Every queued HUNGER from the resident to itself.
    void CancelCurrentCommands(Simulation& simulation, Simulated& simulated) override;
    CostPtr GetRushCost(Simulation& simulation, Simulated& simulated) override;
};

}  // namespace town
