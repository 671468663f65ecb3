/*
 * Describes the life of a building as data: one table ties each state name to its state object,
 * the other says which command leads from which state to which. Both go to KindTables::Make along
 * with the caller's action table and state machine. Construction runs from placing through
 * erecting to the inactive building, and a click activates it. From the active state it moves on
 * to rent, crafting, the task feed or an upgrade. A building back from the inventory joins at the
 * same active state by way of replacing and reactivating.
 */
#include "world/behaviours/BuildingStateSetup.h"

#include "world/behaviours/BuildingActivationStates.h"
#include "world/behaviours/BuildingConstructionStates.h"
#include "world/behaviours/BuildingCraftingStates.h"
#include "world/behaviours/BuildingTaskFeedStates.h"
#include "world/behaviours/BuildingReflectingState.h"
#include "world/behaviours/BuildingRentStates.h"
#include "world/behaviours/BuildingReplacingStates.h"
#include "world/behaviours/BuildingUpgradingState.h"
#include "world/behaviours/BuildingVisitStates.h"
#include "world/behaviours/KindTables.h"
#include "world/simulation/BuildingAction.h"

namespace town {

// The names used in the transitions all appear in the first table, and a state and command pair
// occurs only once; keep both true when adding rows. No row leads to PLACING or REPLACING, so a
// building has to be put into them from outside the table. REFLECTING is the crossroads after
// REQUESTING_INTERFACE and TASK_FEED_COLLECTING, with rows to active, rent, crafting, the task
// feed and upgrading. UPGRADE is listed for INACTIVE, ACTIVE, REFLECTING, PRODUCING and PRODUCED
// but for no crafting state, and UPGRADE_COMPLETE ends in ACTIVE wherever the upgrade began.
void BuildingStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                                  bool friendMode) {
    using B = Simulated::Building;
    using A = BuildingAction;

    // Friend mode swaps the object behind a name, not the name, so the transitions below serve
    // both modes unchanged. PRIME_ERECTING still moves to ERECTING on COMPLETE, whichever object
    // stands behind it. The explicit conversions give both branches of the conditional one type,
    // which it needs when the state members are pointers to different classes.
    const StateActionPtr primeErecting =
        friendMode ? StateActionPtr(B::PrimeErectingFriend) : StateActionPtr(B::PrimeErecting);
    // The second and last state that differs by mode; the other names get the same objects in
    // both. Those objects are the shared members of Simulated::Building and are not created per
    // call, so anything that belongs to a single building has to live in its Simulated or its
    // entities, not in the state. A further state for friend mode would be chosen here in the same
    // way and entered under its usual name.
    const StateActionPtr inactive =
        friendMode ? StateActionPtr(B::FriendParkInactive) : StateActionPtr(B::Inactive);
    // clang-format off
    const KindTables::NamedState named[] = {
        {A::PLACING,              B::Placing},
        {A::ERECTING,             B::Erecting},
        {A::RUSHINGBUILD,         B::RushingBuild},
        {A::PRIME_ERECTING,       primeErecting},
        {A::INACTIVE,             inactive},
        {A::ACTIVATING,           B::Activating},
        {A::ACTIVE,               B::Active},
        {A::REQUESTING_INTERFACE, B::RequestingInterface},
        {A::REFLECTING,           B::Reflecting},
        {A::PRODUCING,            B::Producing},
        {A::PRODUCED,             B::Produced},
        {A::RUSHINGPRODUCT,       B::RushingProduct},
        {A::CRAFTING,             B::Crafting},
        {A::CRAFTCYCLING,         B::CraftCycling},
        {A::CRAFTCOLLECT,         B::CraftingCollect},
        {A::CRAFTED,              B::Crafted},
        {A::RUSHINGCRAFT,         B::RushingCraft},
        {A::REPLACING,            B::Replacing},
        {A::REACTIVATING,         B::Reactivating},
        {A::TASK_FEED,            B::TaskFeed},
        {A::TASK_FEED_COLLECTING, B::TaskFeedCollecting},
        {A::UPGRADING,            B::Upgrading},
    };
    // clang-format on
    using T = Command::TYPE;
    // clang-format off
    const KindTables::Transition transitions[] = {
        {A::PLACING,              T::EMPLOY,           A::PRIME_ERECTING},
        {A::PRIME_ERECTING,       T::COMPLETE,         A::ERECTING},
        {A::ERECTING,             T::COMPLETE,         A::INACTIVE},
        {A::ERECTING,             T::RUSH,             A::RUSHINGBUILD},
        {A::RUSHINGBUILD,         T::COMPLETE,         A::INACTIVE},
        {A::INACTIVE,             T::CLICKED,          A::ACTIVATING},
        {A::ACTIVATING,           T::COMPLETE,         A::ACTIVE},
        {A::REFLECTING,           T::ACTIVATE,         A::ACTIVE},
        {A::REFLECTING,           T::PRODUCE,          A::PRODUCING},
        {A::REFLECTING,           T::CRAFT,            A::CRAFTING},
        {A::REFLECTING,           T::ADVANCE,          A::CRAFTCYCLING},
        {A::REFLECTING,           T::CRAFTED,          A::CRAFTCYCLING},
        {A::REFLECTING,           T::BONUS_REWARD,     A::TASK_FEED},
        {A::ACTIVE,               T::PRODUCE,          A::PRODUCING},
        {A::ACTIVE,               T::CRAFT,            A::CRAFTING},
        {A::ACTIVE,               T::DELEGATE_CLICK,   A::REQUESTING_INTERFACE},
        {A::ACTIVE,               T::HUBCRAFT,         A::ACTIVE},
        {A::ACTIVE,               T::BONUS_REWARD,     A::TASK_FEED},
        {A::INACTIVE,             T::UPGRADE,          A::UPGRADING},
        {A::ACTIVE,               T::UPGRADE,          A::UPGRADING},
        {A::REFLECTING,           T::UPGRADE,          A::UPGRADING},
        {A::PRODUCING,            T::UPGRADE,          A::UPGRADING},
        {A::PRODUCED,             T::UPGRADE,          A::UPGRADING},
        {A::UPGRADING,            T::UPGRADE_COMPLETE, A::ACTIVE},
        {A::REQUESTING_INTERFACE, T::COMPLETE,         A::REFLECTING},
        {A::PRODUCING,            T::COMPLETE,         A::PRODUCED},
        {A::PRODUCING,            T::RUSH,             A::RUSHINGPRODUCT},
        {A::PRODUCING,            T::BONUS_REWARD,     A::TASK_FEED},
        {A::PRODUCED,             T::CLICKED,          A::PRODUCING},
        {A::RUSHINGPRODUCT,       T::COMPLETE,         A::PRODUCED},
        {A::CRAFTING,             T::CRAFTED,          A::CRAFTCYCLING},
        {A::CRAFTING,             T::CRAFT,            A::CRAFTING},
        {A::CRAFTING,             T::RUSH,             A::RUSHINGCRAFT},
        {A::CRAFTING,             T::DELEGATE_CLICK,   A::REQUESTING_INTERFACE},
        {A::CRAFTING,             T::BONUS_REWARD,     A::TASK_FEED},
        {A::CRAFTCYCLING,         T::COMPLETE,         A::CRAFTED},
        {A::CRAFTCYCLING,         T::CRAFTED,          A::CRAFTCYCLING},
        {A::CRAFTCYCLING,         T::CRAFT,            A::CRAFTCYCLING},
        {A::CRAFTCYCLING,         T::CLICKED,          A::CRAFTCOLLECT},
        {A::CRAFTCYCLING,         T::RUSH,             A::RUSHINGCRAFT},
        {A::CRAFTCOLLECT,         T::COMPLETE,         A::CRAFTING},
        {A::CRAFTCOLLECT,         T::CRAFTED,          A::CRAFTCYCLING},
        {A::CRAFTED,              T::CLICKED,          A::ACTIVE},
        {A::CRAFTED,              T::CRAFT,            A::CRAFTCYCLING},
        {A::RUSHINGCRAFT,         T::CRAFTED,          A::CRAFTCYCLING},
        {A::TASK_FEED,            T::CLICKED,          A::TASK_FEED_COLLECTING},
        {A::TASK_FEED_COLLECTING, T::COMPLETE,         A::REFLECTING},
        {A::REPLACING,            T::COMPLETE,         A::REACTIVATING},
        {A::REACTIVATING,         T::COMPLETE,         A::ACTIVE},
    };
    // clang-format on
    KindTables::Make(named, transitions, friendMode, actions, machine);
}

}  // namespace town
