/*
 * Builds the name-to-state table and the state machine of residents, once for the player's own
 * town and once for a visited friend's. AllStates is the only place that ties a name to a state
 * object; the transition lists and the friend list refer to states by name alone. Both public
 * methods choose a set of names and a transition list and hand them to Build, which fills the
 * table through StateNamed and then wires the machine from that table. A new state therefore needs
 * an entry in AllStates before a transition may name it, and one in kFriendStates too if the
 * friend variant is to have it.
 */
#include "world/behaviours/UnitStateSetup.h"

#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "world/behaviours/ResidentBonusStates.h"
#include "world/behaviours/ResidentFeedingStates.h"
#include "world/behaviours/ResidentHomeStates.h"
#include "world/behaviours/ResidentIdleStates.h"
#include "world/behaviours/ResidentTaskCollectStates.h"
#include "world/behaviours/ResidentTaskEnterStates.h"
#include "world/behaviours/ResidentTaskStates.h"
#include "world/behaviours/ResidentWishStates.h"

namespace town {

namespace {

using R = Simulated::Resident;
using T = Command::TYPE;
using Named = std::pair<const char*, StateActionPtr>;
using Transition = std::tuple<const char*, T, const char*>;

// Every resident state by its table name, in the normal table's order.
std::span<const Named> AllStates() {
    // clang-format off
    static const Named states[] = {
        {"idle",                     R::Idle},
        {"idle_full",                R::IdleFull},
        {"idle_wishing",             R::IdleWishing},
        {"start_wander",             R::StartingWanderCycle},
        {"moving",                   R::Moving},
        {"residing",                 R::Residing},
        {"wander_full",              R::WanderingFull},
        {"wander_hungry",            R::WanderingHungry},
        {"wishing",                  R::WishingForFood},
        {"tempted",                  R::Tempted},
        {"not_tempted",              R::NotTempted},
        {"wait_delivery",            R::WaitingForDelivery},
        {"try_eat",                  R::TryEat},
        {"eat",                      R::Eating},
        {"try_spin",                 R::TryBonusSpin},
        {"wait_bonus",               R::WaitingForCollectBonus},
        {"cheer_bonus",              R::CheeringAfterBonus},
        {"rush_full",                R::RushingFullness},
        {"cheer_reward",             R::Cheering},
        {"go_home",                  R::GoHome},
        {"store_resident",           R::StoreResident},
        {"requesting_interface",     R::RequestingInterface},
        {"reflecting",               R::Reflecting},
        {"task_delegating",          R::TaskDelegating},
        {"task_idle",                R::TaskIdle},
        {"task_wander",              R::TaskWander},
        {"task_moving",              R::TaskMoving},
        {"task_enter",               R::TaskEnter},
        {"task_enter_feed",          R::TaskEnterFeed},
        {"task_stand",               R::TaskStand},
        {"task_collect_reward",      R::TaskCollectReward},
        {"task_cheer_after_collect", R::TaskCheerAfterCollect},
    };
    // clang-format on
    return states;
}

// clang-format off
const Transition kTransitions[] = {
    {"idle",                     T::MOVE,           "moving"},
    {"idle",                     T::WANDER,         "start_wander"},
    {"idle",                     T::GO_HOME,        "go_home"},
    {"idle",                     T::CLICKED,        "requesting_interface"},
    {"idle_full",                T::RESUME_FULL,    "wander_full"},
    {"idle_full",                T::CLICKED,        "requesting_interface"},
    {"idle_full",                T::EXPAND,         "requesting_interface"},
    {"idle_full",                T::TEMPT,          "not_tempted"},
    {"idle_full",                T::HUNGER,         "wander_hungry"},
    {"idle_full",                T::COMPLETE,       "wander_full"},
    {"idle_full",                T::GO_HOME,        "go_home"},
    {"idle_full",                T::RUSH,           "rush_full"},
    {"idle_full",                T::TASK,           "task_delegating"},
    {"idle_wishing",             T::RESUME_WISHING, "wishing"},
    {"idle_wishing",             T::ABORT,          "wander_hungry"},
    {"idle_wishing",             T::CLICKED,        "requesting_interface"},
    {"idle_wishing",             T::TEMPT,          "tempted"},
    {"idle_wishing",             T::GO_HOME,        "go_home"},
    {"idle_wishing",             T::TASK,           "task_delegating"},
    {"idle_wishing",             T::FEED,           "try_eat"},
    {"moving",                   T::RESIDE,         "residing"},
    {"moving",                   T::CLICKED,        "requesting_interface"},
    {"residing",                 T::COMPLETE,       "wander_full"},
    {"residing",                 T::CLICKED,        "requesting_interface"},
    {"start_wander",             T::WANDER,         "wander_full"},
    {"start_wander",             T::TASK,           "task_delegating"},
    {"wander_full",              T::COMPLETE,       "wander_full"},
    {"wander_full",              T::TEMPT,          "not_tempted"},
    {"wander_full",              T::HUNGER,         "wander_hungry"},
    {"wander_full",              T::CLICKED,        "requesting_interface"},
    {"wander_full",              T::EXPAND,         "requesting_interface"},
    {"wander_full",              T::IDLE_PAUSE,     "idle_full"},
    {"wander_full",              T::GO_HOME,        "go_home"},
    {"wander_full",              T::RUSH,           "rush_full"},
    {"wander_full",              T::TASK,           "task_delegating"},
    {"rush_full",                T::COMPLETE,       "reflecting"},
    {"not_tempted",              T::COMPLETE,       "start_wander"},
    {"wander_hungry",            T::COMPLETE,       "wander_hungry"},
    {"wander_hungry",            T::WISH,           "wishing"},
    {"wander_hungry",            T::FEED,           "try_eat"},
    {"wander_hungry",            T::TASK,           "task_delegating"},
    {"wander_hungry",            T::CLICKED,        "requesting_interface"},
    {"wishing",                  T::ABORT,          "wander_hungry"},
    {"wishing",                  T::CLICKED,        "requesting_interface"},
    {"wishing",                  T::TEMPT,          "tempted"},
    {"wishing",                  T::IDLE_PAUSE,     "idle_wishing"},
    {"wishing",                  T::GO_HOME,        "go_home"},
    {"wishing",                  T::FEED,           "try_eat"},
    {"wishing",                  T::TASK,           "task_delegating"},
    {"tempted",                  T::FEED,           "try_eat"},
    {"tempted",                  T::ABORT,          "wishing"},
    {"try_eat",                  T::COMPLETE,       "eat"},
    {"try_eat",                  T::WISH,           "wishing"},
    {"try_eat",                  T::TASK,           "task_delegating"},
    {"eat",                      T::COMPLETE,       "try_spin"},
    {"try_spin",                 T::ABORT,          "start_wander"},
    {"try_spin",                 T::COMPLETE,       "wait_bonus"},
    {"wait_bonus",               T::CLICKED,        "cheer_bonus"},
    {"cheer_reward",             T::COMPLETE,       "start_wander"},
    {"cheer_bonus",              T::COMPLETE,       "start_wander"},
    {"go_home",                  T::STORE_RESIDENT, "store_resident"},
    {"requesting_interface",     T::COMPLETE,       "reflecting"},
    {"reflecting",               T::RESUME_FULL,    "wander_full"},
    {"reflecting",               T::RESUME_WISHING, "wander_hungry"},
    {"reflecting",               T::TASK,           "task_delegating"},
    {"task_delegating",          T::WANDER,         "task_wander"},
    {"task_delegating",          T::MOVE,           "task_moving"},
    {"task_delegating",          T::ENTER,          "task_enter_feed"},
    {"task_delegating",          T::RUSH_TASK,      "task_collect_reward"},
    {"task_delegating",          T::COMPLETE,       "task_collect_reward"},
    {"task_delegating",          T::ABORT,          "reflecting"},
    {"task_idle",                T::RUSH_TASK,      "task_collect_reward"},
    {"task_idle",                T::COMPLETE,       "task_collect_reward"},
    {"task_idle",                T::CLICKED,        "requesting_interface"},
    {"task_idle",                T::RUSH,           "rush_full"},
    {"task_idle",                T::FEED,           "try_eat"},
    {"task_idle",                T::ABORT,          "task_wander"},
    {"task_wander",              T::RUSH_TASK,      "task_collect_reward"},
    {"task_wander",              T::COMPLETE,       "task_collect_reward"},
    {"task_wander",              T::CLICKED,        "requesting_interface"},
    {"task_wander",              T::RUSH,           "rush_full"},
    {"task_wander",              T::FEED,           "try_eat"},
    {"task_wander",              T::IDLE_PAUSE,     "task_idle"},
    {"task_moving",              T::RUSH_TASK,      "task_collect_reward"},
    {"task_moving",              T::ENTER,          "task_enter"},
    {"task_moving",              T::STAND,          "task_stand"},
    {"task_moving",              T::CLICKED,        "requesting_interface"},
    {"task_moving",              T::RUSH,           "rush_full"},
    {"task_moving",              T::FEED,           "try_eat"},
    {"task_enter",               T::RUSH_TASK,      "task_collect_reward"},
    {"task_enter",               T::COMPLETE,       "task_collect_reward"},
    {"task_enter",               T::RUSH,           "rush_full"},
    {"task_enter",               T::FEED,           "task_enter_feed"},
    {"task_enter_feed",          T::TASK,           "task_enter"},
    {"task_stand",               T::RUSH_TASK,      "task_collect_reward"},
    {"task_stand",               T::COMPLETE,       "task_collect_reward"},
    {"task_stand",               T::CLICKED,        "requesting_interface"},
    {"task_stand",               T::RUSH,           "rush_full"},
    {"task_stand",               T::FEED,           "try_eat"},
    {"task_collect_reward",      T::CLICKED,        "task_cheer_after_collect"},
    {"task_cheer_after_collect", T::COMPLETE,       "reflecting"},
};

// The states of a visited friend's town, in its order.
const char* const kFriendStates[] = {
    "idle", "idle_full", "idle_wishing", "start_wander", "moving", "residing", "wander_full",
    "wander_hungry", "wishing", "tempted", "not_tempted", "wait_delivery", "try_eat", "eat",
    "try_spin", "wait_bonus", "cheer_bonus", "cheer_reward", "go_home", "store_resident",
};

// Nineteen of these rows also stand in kTransitions. The two that differ are CLICKED and EXPAND on
// wander_full, which lead back to wander_full instead of to requesting_interface, a state the
// friend list leaves out. Both names in a row must be in kFriendStates, since Build looks them up
// in the table made from that list. One round is wander_full, TEMPT to not_tempted, COMPLETE to
// start_wander, WANDER back to wander_full. With no HUNGER row, nothing here leads a resident into
// wander_hungry or on to the wishing and eating states.
const Transition kFriendTransitions[] = {
    {"idle",         T::MOVE,           "moving"},
    {"idle",         T::WANDER,         "start_wander"},
    {"idle",         T::GO_HOME,        "go_home"},
    {"idle_full",    T::RESUME_FULL,    "wander_full"},
    {"idle_full",    T::TEMPT,          "not_tempted"},
    {"idle_full",    T::COMPLETE,       "wander_full"},
    {"idle_full",    T::GO_HOME,        "go_home"},
    {"moving",       T::RESIDE,         "residing"},
    {"residing",     T::COMPLETE,       "wander_full"},
    {"start_wander", T::WANDER,         "wander_full"},
    {"wander_full",  T::COMPLETE,       "wander_full"},
    {"wander_full",  T::TEMPT,          "not_tempted"},
    {"wander_full",  T::CLICKED,        "wander_full"},
    {"wander_full",  T::EXPAND,         "wander_full"},
    {"wander_full",  T::IDLE_PAUSE,     "idle_full"},
    {"wander_full",  T::GO_HOME,        "go_home"},
    {"not_tempted",  T::COMPLETE,       "start_wander"},
    {"wait_bonus",   T::CLICKED,        "cheer_bonus"},
    {"cheer_reward", T::COMPLETE,       "start_wander"},
    {"cheer_bonus",  T::COMPLETE,       "start_wander"},
    {"go_home",      T::STORE_RESIDENT, "store_resident"},
};
// clang-format on

StateActionPtr StateNamed(const char* name) {
    // Compares the characters, not the pointers, because equal string literals in AllStates and
    // kFriendStates need not share an address. The scan is linear: for the own town the nth name
    // matches at the nth entry, so 32 names take 1 + 2 + ... + 32 = 528 comparisons. The first
    // call to AllStates, here or in Generate, copies the state pointers into its static array, so
    // it must come after the state objects of Simulated::Resident have been constructed.
    for (const auto& [stateName, state] : AllStates())
        if (std::string_view(stateName) == name) return state;
    // Reached only for a name that AllStates lacks, which is true of no name passed in at present.
    // Build does not test for it: a misspelt name in kFriendStates would put a null state into the
    // table and pass null on to AddState.
    return nullptr;
}

// A new table of the named states and a new machine holding them and the transitions.
template <class Names>
void Build(const Names& names, std::span<const Transition> transitions,
           StateActionTablePtr& actions, StateActionMachinePtr& machine) {
    // Both objects are filled as locals and handed over at the end, so an exception on the way,
    // such as a failed allocation, leaves the caller's table and machine as they were.
    auto table = std::make_shared<StateActionTable>();
    auto states = std::make_shared<StateActionMachine>();
    // Names is a template parameter because the two callers pass different containers, a vector
    // for the own town and a plain array for the friend's.
    for (const char* name : names) table->emplace(name, StateNamed(name));
    // Goes through the finished table, not the names, so the machine gets the same states that the
    // table holds. They are all added before the first transition, so both ends of a row are
    // already in the machine whatever the order of the rows. The machine is given raw pointers;
    // the table shares ownership of the objects, and so does the static array in AllStates, which
    // keeps them alive after a table is released.
    for (const auto& [name, state] : *table) states->AddState(state.get());
    // Turns the two names of a row into the objects held by the table: "eat", COMPLETE, "try_spin"
    // becomes Eating, COMPLETE, TryBonusSpin. The lookup uses at, which fails on an unknown name
    // instead of quietly inserting an empty entry. A row may lead from a state to itself, as
    // COMPLETE does on wander_hungry.
    for (const auto& [from, command, to] : transitions)
        states->AddTransition(table->at(from).get(), command, table->at(to).get());
    // Only pointer moves remain from here on, so the caller ends up with a table and a machine
    // that belong together. Another holder of the old table keeps it unchanged.
    actions = std::move(table);
    machine = std::move(states);
}

}  // namespace

// Takes its names from AllStates itself, so a state added there appears in the own town's table
// without a second list to keep in step.
void UnitStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine) {
    std::vector<const char*> names;
    // Only the name is kept; Build finds the state again through StateNamed, so both variants are
    // built the same way. Copying the bare pointers is enough because they point to string
    // literals, which last as long as the program.
    for (const auto& [name, state] : AllStates()) names.push_back(name);
    // With these rows the feeding round is closed: from wander_hungry, WISH leads to wishing, FEED
    // to try_eat, COMPLETE to eat and COMPLETE again to try_spin. There ABORT goes straight to
    // start_wander, while COMPLETE goes to wait_bonus, then CLICKED to cheer_bonus and COMPLETE to
    // start_wander. WANDER then gives wander_full, and HUNGER starts the round again.
    Build(names, kTransitions, actions, machine);
}

// Works from a hand-kept subset of AllStates, so a new state stays out of the friend variant until
// kFriendStates lists it. The state objects are the ones the own town uses; only the table, the
// machine and the rows differ.
void UnitStateSetup::GenerateFriendsStates(StateActionTablePtr& actions,
                                           StateActionMachinePtr& machine) {
    // Some listed names, such as tempted and wait_delivery, occur in no friend transition; they
    // are still entered in the table and added to the machine.
    Build(kFriendStates, kFriendTransitions, actions, machine);
}

}  // namespace town
