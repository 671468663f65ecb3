// The resident behaviour: the shared resident state objects, putting a resident into the world
// beside its residence, its content checks, the hunger timer, the wish choice and the
// display-state modifier.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "content/CdfDictionary.h"
#include "content/Reward.h"
#include "gamestate/Identity.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/Entity.h"

namespace town {

class ResidentEntity;

// A static class: every resident shares one object of each state (the states keep their
// per-resident data in the entity and the object's variables; "requesting_interface" keeps a
// run-time flag per world object). UnitStateSetup maps the state names onto them.
class Simulated::Resident {
  public:
    Resident() = delete;

    // Idling, wandering and moving (ResidentIdleStates.h).
    class IdleState;
    class IdleFullState;
    class IdleWishingState;
    class StartingWanderCycleState;
    class MovingState;
    class ResidingState;
    class WanderingFullState;
    // Hunger, wishes and rushing fullness (ResidentWishStates.h).
    class WanderingHungryState;
    class WishingForSomething;
    class WishingForFoodState;
    class RushingFullnessState;
    // Temptation, feeding and eating (ResidentFeedingStates.h).
    class TemptedState;
    class NotTemptedState;
    class WaitingForDeliveryState;
    class TryEatState;
    class EatingState;
    // Match bonus and cheering (ResidentBonusStates.h).
    class TryBonusSpinState;
    class WaitingForCollectBonusState;
    class CheeringState;
    class CheeringAfterBonusState;
    // Going home, interface requests, reflecting, timed animations (ResidentHomeStates.h).
    class TransitionallyAnimating;
    class GoHomeState;
    class StoreResidentState;
    class RequestingInterfaceState;
    class ReflectingState;
    // Tasks (ResidentTaskUpdateState.h, ResidentTaskStates.h, ResidentTaskEnterStates.h,
    // ResidentTaskCollectStates.h).
    class TaskUpdateState;
    class TaskDelegatingState;
    class TaskIdleState;
    class TaskWanderState;
    class TaskMovingState;
    class TaskEnterState;
    class TaskEnterFeedState;
    class TaskStandState;
    class TaskCollectRewardState;
    class TaskCheerAfterCollectState;

    // The shared state objects, one each for the whole program.
    static const std::shared_ptr<IdleState> Idle;
    static const std::shared_ptr<IdleFullState> IdleFull;
    static const std::shared_ptr<IdleWishingState> IdleWishing;
    static const std::shared_ptr<StartingWanderCycleState> StartingWanderCycle;
    static const std::shared_ptr<MovingState> Moving;
    static const std::shared_ptr<ResidingState> Residing;
    static const std::shared_ptr<WanderingFullState> WanderingFull;
    static const std::shared_ptr<WanderingHungryState> WanderingHungry;
    static const std::shared_ptr<WishingForFoodState> WishingForFood;
    static const std::shared_ptr<TemptedState> Tempted;
    static const std::shared_ptr<NotTemptedState> NotTempted;
    static const std::shared_ptr<WaitingForDeliveryState> WaitingForDelivery;
    static const std::shared_ptr<TryEatState> TryEat;
    static const std::shared_ptr<EatingState> Eating;
    static const std::shared_ptr<TryBonusSpinState> TryBonusSpin;
    static const std::shared_ptr<WaitingForCollectBonusState> WaitingForCollectBonus;
    static const std::shared_ptr<CheeringAfterBonusState> CheeringAfterBonus;
    static const std::shared_ptr<RushingFullnessState> RushingFullness;
    static const std::shared_ptr<CheeringState> Cheering;
    static const std::shared_ptr<GoHomeState> GoHome;
    static const std::shared_ptr<StoreResidentState> StoreResident;
    static const std::shared_ptr<RequestingInterfaceState> RequestingInterface;
    static const std::shared_ptr<ReflectingState> Reflecting;
    static const std::shared_ptr<TaskDelegatingState> TaskDelegating;
    static const std::shared_ptr<TaskIdleState> TaskIdle;
    static const std::shared_ptr<TaskWanderState> TaskWander;
    static const std::shared_ptr<TaskMovingState> TaskMoving;
    static const std::shared_ptr<TaskEnterState> TaskEnter;
    static const std::shared_ptr<TaskEnterFeedState> TaskEnterFeed;
    static const std::shared_ptr<TaskStandState> TaskStand;
    static const std::shared_ptr<TaskCollectRewardState> TaskCollectReward;
    static const std::shared_ptr<TaskCheerAfterCollectState> TaskCheerAfterCollect;

    // The resident whose wishes are never made twice running.
    static constexpr int32_t JERKY_RESOURCE_ID = 9100;
    // The display-state modifier shown while it is wished for.
    static constexpr const char* JERKY_MODIFIER = "jerky{0}";

    // The resident of the entity in the world at its residence's point of interest, managed by
    // the crowd manager, in the start state its tasks and match bonus choose; null (and nothing
    // made, logged or swarmed) when the residence is not in the world. utcNow is the caller's
    // reading of the clock (UTC epoch seconds): without a fullness length the resident is full
    // until nextHungerTime, 0 s when that is not later.
    static std::shared_ptr<Simulated> Load(
        const EntityPtr& residentEntity, const Identity& residence,
        std::optional<uint64_t> wishExpiresAt, std::optional<int32_t> wishId,
        std::optional<int32_t> previousWishId, uint64_t nextHungerTime,
        std::optional<uint64_t> fullnessLength, const RewardPtr& matchBonus, Simulation& simulation,
        uint64_t utcNow);
    // Warns about the resident's wish tables (its own and its costumes') that are missing or
    // hold goods no bonus paytable pays for.
    static void SanityChecks(ResidentEntity& resident, Simulation& simulation);
    // A wish table: resource id -> weight.
    using WishTablePtr = CdfDictionary<int32_t>::Ptr;

    // One table's check; costume is null for the resident's own table.
    static void WishTableSanityCheck(ResidentEntity& resident, Simulation& simulation,
                                     const WishTablePtr& wishTable, int32_t wishTableDid,
                                     const CostumeManager::Costume* costume);
    // A new fullness period: HungryAt := now + FullnessLength and a HUNGER to itself due then.
    static void StartHungerTimer(ResidentEntity& resident, Simulation& simulation);
    // Takes the display-state modifier off the shown state (nothing without one).
    static void RefreshModifiedDisplayState(Simulated& simulated);
    // A new wish drawn from the resident's (or its costume's) wish table; none when it has no
    // table.
    static std::optional<int32_t> GenerateHungerResourceID(Simulation& simulation,
                                                           ResidentEntity* resident);
};

}  // namespace town
