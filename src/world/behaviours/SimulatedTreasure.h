// The treasure behaviour: the shared chest state objects and the loading of a chest.
#pragma once

#include <cstdint>
#include <memory>

#include "content/Reward.h"
#include "economy/rewards/RewardDropService.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedAnimated.h"
#include "world/simulation/SimulatedStateAction.h"
#include "world/simulation/SimulatedStateActionDefault.h"
#include "world/simulation/entities/Entity.h"

namespace town {

// A static class: every chest shares one object of each state; the table (TreasureStateSetup)
// maps the state names onto them, the friend variants in a visited town.
class Simulated::Treasure {
  public:
    Treasure() = delete;

    class BuriedState;
    class BuriedStateFriend;
    class UncoveringState;
    class ClaimingState;
    class ClaimingStateFriend;
    class DeletingState;

    static const std::shared_ptr<BuriedState> Buried;
    static const std::shared_ptr<UncoveringState> Uncovering;
    static const std::shared_ptr<ClaimingState> Claiming;
    static const std::shared_ptr<DeletingState> Deleting;
    static const std::shared_ptr<ClaimingStateFriend> Claiming_Friend;
    static const std::shared_ptr<BuriedStateFriend> Buried_Friend;

    // Puts the chest entity into the world at position, visible and on the terrain, in
    // "claiming" (uncovered by utcNow), "uncovering" (a later completion time) or "buried".
    static std::shared_ptr<Simulated> Load(const EntityPtr& treasureEntity, Simulation& simulation,
                                           const platform::Vector2& position, uint64_t utcNow);
};

// Sparkling in the ground until tapped; leaving records the dig at home.
class Simulated::Treasure::BuriedState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

  protected:
    // The sparkles withdrawn.
    static void StopSparkles(Simulation& simulation, Simulated& simulated);
};

// The same in a friend's town, where the dig is not recorded.
class Simulated::Treasure::BuriedStateFriend : public Simulated::Treasure::BuriedState {
  public:
    void Leave(Simulation& simulation, Simulated& simulated) override;
};

// Rising out of the ground while the uncover time runs.
class Simulated::Treasure::UncoveringState : public Simulated::StateAction,
                                             public Simulated::Animated {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    // The drawing's offset this frame: up x (share of the uncover time left x height x -0.5),
    // with the mask at that share; counts the raising time down by the frame's duration.
    platform::Vector3 Animate(Simulation& simulation, Simulated& simulated) override;

    // The picture with raisingTimeRemaining of clearTime seconds left: the mask percentage and
    // the distance along the display's up vector (negative: sunk).
    struct RiseFrame {
        float mask;
        float offset;
    };
    static RiseFrame RiseAt(float raisingTimeRemaining, uint64_t clearTime, float height);
};

// Uncovered: a tap claims it; leaving drops the reward.
class Simulated::Treasure::ClaimingState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

  protected:
    // A roll of the chest's clearing reward; an empty reward when none comes out.
    static RewardPtr RollReward(Simulation& simulation, Simulated& simulated);
    // The reward's drops at the chest, height 20; none logged with errorText.
    static RewardDropService::DropIds SpawnDrops(Simulation& simulation, Simulated& simulated,
                                                 const RewardPtr& reward, const char* errorText);
};

// The claim in a friend's town: the reward is tallied for the home town instead of recorded.
class Simulated::Treasure::ClaimingStateFriend : public Simulated::Treasure::ClaimingState {
  public:
    void Leave(Simulation& simulation, Simulated& simulated) override;
};

// Claimed: the world removes the chest at its first step.
class Simulated::Treasure::DeletingState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

}  // namespace town
