// The debris behaviour: the shared debris state objects and the loading of a saved debris.
#pragma once

#include <cstdint>
#include <memory>

#include "content/Cost.h"
#include "content/Reward.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedRushingSomething.h"
#include "world/simulation/SimulatedStateActionDefault.h"
#include "world/simulation/entities/Entity.h"

namespace town {

// A static class: every debris shares one object of each state; the state table
// (DebrisStateSetup) maps the state names onto them.
class Simulated::Debris {
  public:
    Debris() = delete;

    class UnpurchasedState;
    class InactiveState;
    class ClearingState;
    class ClearingMoreInfoState;
    class PrimingRushState;
    class RushingClearingState;
    class DeletingState;
    class DeletedState;

    static const std::shared_ptr<UnpurchasedState> Unpurchased;
    static const std::shared_ptr<InactiveState> Inactive;
    static const std::shared_ptr<ClearingState> Clearing;
    static const std::shared_ptr<ClearingMoreInfoState> ClearingMoreInfo;
    static const std::shared_ptr<PrimingRushState> PrimingRush;
    static const std::shared_ptr<RushingClearingState> RushingClearing;
    static const std::shared_ptr<DeletingState> Deleting;
    static const std::shared_ptr<DeletedState> Deleted;

    // Puts the debris entity into the world at (x, y) as an obstacle, in "unpurchased" (land not
    // bought), "deleting" (clearing due at utcNow), "clearing" (still running) or "inactive".
    static std::shared_ptr<Simulated> Load(const EntityPtr& debrisEntity, Simulation& simulation,
                                           float x, float y, uint64_t utcNow);
};

// On land not bought yet: inert, selectable only while free object placement is on.
class Simulated::Debris::UnpurchasedState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    static void Setup(Simulation& simulation, Simulated& simulated);
};

// Waiting for the player to pay for clearing: selectable with the "Clear" control.
class Simulated::Debris::InactiveState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    static void Setup(Simulation& simulation, Simulated& simulated);
};

// The clearing timer runs (also "confirming_rush", waiting for the rush answer).
class Simulated::Debris::ClearingState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    static void Setup(Simulation& simulation, Simulated& simulated);
};

// The time left over the bubble and an invisible rush button; closes itself after 8 s at most.
class Simulated::Debris::ClearingMoreInfoState : public Simulated::StateAction {
  public:
    // The longest the view stays open by itself, in seconds.
    static constexpr uint64_t AUTO_CLOSE_SECONDS = 8;

    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    static uint64_t CalculateRemainingTime(Simulated& simulated);
};

// Offers the rush to the play mode, then goes back into the clearing state to wait.
class Simulated::Debris::PrimingRushState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    static void LogRush(Session& session, Simulated& simulated, const CostPtr& cost,
                        bool canAfford);
};

// A confirmed rush: the clearing ends now and "rd" is recorded on the way out.
class Simulated::Debris::RushingClearingState : public Simulated::RushingSomething {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    CostPtr GetRushCost(Simulation& simulation, Simulated& simulated) override;
};

// The clearing is done: the reward waits in the bubble for a tap, which pays it out.
class Simulated::Debris::DeletingState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    static void Setup(Simulation& simulation, Simulated& simulated);
    RewardPtr GetReward(Simulation& simulation, Simulated& simulated);
    void SpawnDrops(Simulation& simulation, Simulated& simulated);
};

// Collected: the object leaves the world at its first step.
class Simulated::Debris::DeletedState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

}  // namespace town
