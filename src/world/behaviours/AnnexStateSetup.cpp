/*
 * Describes an annex's life in two tables, one pairing each action with its state object, the
 * other saying which command leads from state to state, and hands both to KindTables::Make. An
 * annex rises from placing through erecting, inactive and activating to active, and no transition
 * leads back into those first four. From active, a click relays it and completion brings it to
 * reflecting, where the next command picks what follows: active, crafting, craft cycling or the
 * task feed.
 */
#include "world/behaviours/AnnexStateSetup.h"

#include "world/behaviours/BuildingActivationStates.h"
#include "world/behaviours/BuildingConstructionStates.h"
#include "world/behaviours/BuildingCraftingStates.h"
#include "world/behaviours/BuildingTaskFeedStates.h"
#include "world/behaviours/BuildingReflectingState.h"
#include "world/behaviours/KindTables.h"
#include "world/behaviours/SimulatedAnnex.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/BuildingAction.h"

namespace town {

// A craft begun while active goes to SHUNTEDCRAFTING, on CRAFTED to SHUNTEDCRAFTCYCLING, on
// COMPLETE to CRAFTED, and a click then returns it to ACTIVE. RUSH takes a detour through
// RUSHINGCRAFT, which rejoins at cycling. A click during cycling collects instead, and
// CRAFTCOLLECT goes back to SHUNTEDCRAFTING, not to ACTIVE. The task feed ends in REFLECTING, so
// the next state is chosen anew. Every action used in a transition has its row in the named table;
// keep it so when adding a state.
void AnnexStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                               bool friendMode) {
    using B = Simulated::Building;
    using X = Simulated::Annex;
    using A = BuildingAction;
    // clang-format off
    const KindTables::NamedState named[] = {
        {A::PLACING,              B::Placing},
        {A::ERECTING,             B::Erecting},
        {A::INACTIVE,             B::Inactive},
        {A::ACTIVATING,           B::Activating},
        {A::ACTIVE,               X::Active},
        {A::REFLECTING,           B::Reflecting},
        {A::RELAYING,             X::Relaying},
        {A::SHUNTEDCRAFTING,      X::ShuntedCrafting},
        {A::SHUNTEDCRAFTCYCLING,  X::ShuntedCraftCycling},
        {A::CRAFTCOLLECT,         B::CraftingCollect},
        {A::CRAFTED,              B::Crafted},
        {A::RUSHINGCRAFT,         B::RushingCraft},
        {A::TASK_FEED,            B::TaskFeed},
        {A::TASK_FEED_COLLECTING, B::TaskFeedCollecting},
    };
    // clang-format on
    using T = Command::TYPE;
    // clang-format off
    const KindTables::Transition transitions[] = {
        {A::PLACING,              T::EMPLOY,       A::ERECTING},
        {A::ERECTING,             T::COMPLETE,     A::INACTIVE},
        {A::INACTIVE,             T::CLICKED,      A::ACTIVATING},
        {A::ACTIVATING,           T::COMPLETE,     A::ACTIVE},
        {A::RELAYING,             T::COMPLETE,     A::REFLECTING},
        {A::REFLECTING,           T::ACTIVATE,     A::ACTIVE},
        {A::REFLECTING,           T::CRAFT,        A::SHUNTEDCRAFTING},
        {A::REFLECTING,           T::ADVANCE,      A::SHUNTEDCRAFTCYCLING},
        {A::REFLECTING,           T::CRAFTED,      A::SHUNTEDCRAFTCYCLING},
        {A::REFLECTING,           T::BONUS_REWARD, A::TASK_FEED},
        {A::ACTIVE,               T::CLICKED,      A::RELAYING},
        {A::ACTIVE,               T::CRAFT,        A::SHUNTEDCRAFTING},
        {A::ACTIVE,               T::BONUS_REWARD, A::TASK_FEED},
        {A::SHUNTEDCRAFTING,      T::CRAFTED,      A::SHUNTEDCRAFTCYCLING},
        {A::SHUNTEDCRAFTING,      T::CLICKED,      A::RELAYING},
        {A::SHUNTEDCRAFTING,      T::RUSH,         A::RUSHINGCRAFT},
        {A::SHUNTEDCRAFTING,      T::BONUS_REWARD, A::TASK_FEED},
        {A::RUSHINGCRAFT,         T::CRAFTED,      A::SHUNTEDCRAFTCYCLING},
        {A::SHUNTEDCRAFTCYCLING,  T::COMPLETE,     A::CRAFTED},
        {A::SHUNTEDCRAFTCYCLING,  T::CRAFTED,      A::SHUNTEDCRAFTCYCLING},
        {A::SHUNTEDCRAFTCYCLING,  T::CLICKED,      A::CRAFTCOLLECT},
        {A::SHUNTEDCRAFTCYCLING,  T::RUSH,         A::RUSHINGCRAFT},
        {A::CRAFTCOLLECT,         T::COMPLETE,     A::SHUNTEDCRAFTING},
        {A::CRAFTED,              T::CLICKED,      A::ACTIVE},
        {A::CRAFTED,              T::CRAFT,        A::SHUNTEDCRAFTCYCLING},
        {A::TASK_FEED,            T::CLICKED,      A::TASK_FEED_COLLECTING},
        {A::TASK_FEED_COLLECTING, T::COMPLETE,     A::REFLECTING},
    };
    // clang-format on
    KindTables::Make(named, transitions, friendMode, actions, machine);
}

}  // namespace town
