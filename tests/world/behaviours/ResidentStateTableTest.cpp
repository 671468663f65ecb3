// The resident state tables: the names in order, the transitions counted over every state and
// command, and the rules the two tables are built to keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/behaviours/UnitStateSetup.h"

namespace town {
namespace {

using T = Command::TYPE;

// Both members must come from the same Generate call, because the machine is asked by state object
// while the tests speak in names, and the table is what translates between them.
struct Tables {
    StateActionTablePtr actions;
    StateActionMachinePtr machine;

    // The names come in the table's own iteration order, which is what lets the tests check a
    // state's position by index.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, state] : *actions) names.push_back(name);
        return names;
    }
    // The state the command leads to from the named state; "" without a transition.
    std::string To(const std::string& from, T command) const {
        // The machine answers with a state object, so the name is found by comparing addresses
        // against the table.
        SimulatedStateAction* next = nullptr;
        if (!machine->Transition(actions->at(from).get(), command, next)) return "";
        for (const auto& [name, state] : *actions)
            if (state.get() == next) return name;
        // "?" stands for a target the table does not hold. It is not empty, so Count still counts
        // the transition, while a comparison with a real name fails.
        return "?";
    }
    int Count(const std::string& from) const {
        int n = 0;
        // Every value from 0 up to TYPE_COUNT is tried as a command. A transition back to the same
        // state counts like any other.
        for (int32_t c = 0; c < Command::TYPE_COUNT; ++c) n += !To(from, T(c)).empty();
        return n;
    }
    int Count() const {
        int n = 0;
        for (const auto& [name, state] : *actions) n += Count(name);
        return n;
    }
    // A state that only leads to itself counts as reached too, since the source is not excluded.
    bool Reached(const std::string& to) const {
        for (const auto& [name, state] : *actions)
            for (int32_t c = 0; c < Command::TYPE_COUNT; ++c)
                if (To(name, T(c)) == to) return true;
        return false;
    }
};

Tables Normal() {
    Tables t;
    UnitStateSetup::Generate(t.actions, t.machine);
    return t;
}

Tables Friend() {
    Tables t;
    UnitStateSetup::GenerateFriendsStates(t.actions, t.machine);
    return t;
}

TEST(ResidentStateTableTest, TheNormalTableHoldsTheThirtyTwoStatesAndTheirTransitions) {
    const Tables t = Normal();
    const std::vector<std::string> names = t.Names();
    ASSERT_EQ(names.size(), 32u);
    EXPECT_EQ(names[0], "idle");
    EXPECT_EQ(names[22], "reflecting");
    EXPECT_EQ(names[23], "task_delegating");
    EXPECT_EQ(names[31], "task_cheer_after_collect");
    // The counts listed per state below add up to this total. The total alone would miss a
    // transition moved from one state to another, and the list catches that.
    EXPECT_EQ(t.Count(), 101);

    // Per source state, as grouped in the table.
    const std::vector<std::pair<std::string, int>> perState = {
        {"idle", 4},
        {"idle_full", 9},
        {"idle_wishing", 7},
        {"moving", 2},
        {"residing", 2},
        {"start_wander", 2},
        {"wander_full", 9},
        {"rush_full", 1},
        {"not_tempted", 1},
        {"wander_hungry", 5},
        {"wishing", 7},
        {"tempted", 2},
        {"try_eat", 3},
        {"eat", 1},
        {"try_spin", 2},
        {"wait_bonus", 1},
        {"cheer_reward", 1},
        {"cheer_bonus", 1},
        {"go_home", 1},
        {"reflecting", 3},
        {"requesting_interface", 1},
        {"task_delegating", 6},
        {"task_idle", 6},
        {"task_wander", 6},
        {"task_moving", 6},
        {"task_enter", 4},
        {"task_enter_feed", 1},
        {"task_stand", 5},
        {"task_collect_reward", 1},
        {"task_cheer_after_collect", 1},
        {"wait_delivery", 0},
        {"store_resident", 0},
    };
    for (const auto& [state, count] : perState) EXPECT_EQ(t.Count(state), count) << state;

    // No command leads to these three from any state, so a resident can only be in them by being
    // put there directly, as EnterInitialState does.
    for (const char* never : {"idle", "wait_delivery", "cheer_reward"})
        EXPECT_FALSE(t.Reached(never)) << never;
    // Sample rows across the groups.
    EXPECT_EQ(t.To("wander_full", T::HUNGER), "wander_hungry");
    EXPECT_EQ(t.To("reflecting", T::RESUME_WISHING), "wander_hungry");
    EXPECT_EQ(t.To("task_delegating", T::ENTER), "task_enter_feed");
    EXPECT_EQ(t.To("task_enter", T::FEED), "task_enter_feed");
    // The empty string means that "moving" has no transition at all for COMPLETE, not that the
    // target is unknown.
    EXPECT_EQ(t.To("moving", T::COMPLETE), "");
}

TEST(ResidentStateTableTest, AVisitedTownHasNoWishesWindowsOrTasks) {
    const Tables t = Friend();
    const std::vector<std::string> names = t.Names();
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "idle");
    EXPECT_EQ(names.back(), "store_resident");
    // Far fewer than the normal table's 101, since whole groups of states are gone and some that
    // stay, like "wander_hungry", lose their transitions.
    EXPECT_EQ(t.Count(), 21);
    for (const char* absent : {"rush_full", "requesting_interface", "reflecting", "task_idle"})
        EXPECT_FALSE(t.actions->contains(absent)) << absent;
    // A hungry resident never wishes; a tap restarts the wander.
    EXPECT_EQ(t.Count("wander_hungry"), 0);
    EXPECT_EQ(t.To("wander_full", T::CLICKED), "wander_full");
    EXPECT_EQ(t.To("wait_bonus", T::CLICKED), "cheer_bonus");
    // The same state objects as the normal table.
    const Tables normal = Normal();
    // The pointers are compared, not the contents: generating either table must reuse the shared
    // state objects, and every name of a visited town must also exist in the normal table.
    for (const auto& [name, state] : *t.actions) EXPECT_EQ(state, normal.actions->at(name)) << name;
}

}  // namespace
}  // namespace town
