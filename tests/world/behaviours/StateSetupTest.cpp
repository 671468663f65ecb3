// The kinds' state setups: every call makes a new table and machine around the kind's shared
// state objects, with the start state the entity registry looks up by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "world/behaviours/AnnexStateSetup.h"
#include "world/behaviours/BuildingStateSetup.h"
#include "world/behaviours/DebrisStateSetup.h"
#include "world/behaviours/LandmarkStateSetup.h"
#include "world/behaviours/TreasureStateSetup.h"
#include "world/behaviours/UnitStateSetup.h"
#include "world/behaviours/WandererStateSetup.h"
#include "world/behaviours/WorkerStateSetup.h"
#include "world/simulation/Simulated.h"

namespace town {
namespace {

using Generator = std::function<void(StateActionTablePtr&, StateActionMachinePtr&)>;

TEST(StateSetupTest, EachCallMakesNewTablesAroundTheSharedStates) {
    struct Case {
        const char* kind;
        const char* start;
        Generator setup;
    };
    auto withFlag = [](auto generate, bool friendMode) {
        return [generate, friendMode](StateActionTablePtr& a, StateActionMachinePtr& m) {
            generate(a, m, friendMode);
        };
    };
    const Case cases[] = {
        {"building", "placing", withFlag(&BuildingStateSetup::Generate, false)},
        {"building friend", "placing", withFlag(&BuildingStateSetup::Generate, true)},
        {"annex", "placing", withFlag(&AnnexStateSetup::Generate, false)},
        {"debris", "inactive", withFlag(&DebrisStateSetup::Generate, true)},
        {"landmark", "inactive", withFlag(&LandmarkStateSetup::Generate, false)},
        {"treasure", "buried", withFlag(&TreasureStateSetup::Generate, false)},
        {"unit", "idle", &UnitStateSetup::Generate},
        {"unit friend", "idle", &UnitStateSetup::GenerateFriendsStates},
        {"worker", "idle", &WorkerStateSetup::Generate},
        {"wanderer", "hidden", &WandererStateSetup::Generate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        StateActionTablePtr firstActions;
        StateActionMachinePtr firstMachine;
        c.setup(firstActions, firstMachine);
        ASSERT_NE(firstActions, nullptr);
        ASSERT_NE(firstMachine, nullptr);
        // The entity registry looks the start state up by this name.
        ASSERT_TRUE(firstActions->contains(c.start));
        EXPECT_NE(firstActions->at(c.start), nullptr);
        // The machine holds every state of the table once, in the table's order.
        std::vector<Simulated::StateAction*> tableStates;
        for (const auto& [name, state] : *firstActions)
            if (std::find(tableStates.begin(), tableStates.end(), state.get()) == tableStates.end())
                tableStates.push_back(state.get());
        EXPECT_EQ(firstMachine->States(), tableStates);

        // A second call replaces both arguments with new containers around the same states.
        StateActionTablePtr actions = firstActions;
        StateActionMachinePtr machine = firstMachine;
        c.setup(actions, machine);
        ASSERT_NE(actions, nullptr);
        ASSERT_NE(machine, nullptr);
        EXPECT_NE(actions, firstActions);
        EXPECT_NE(machine, firstMachine);
        EXPECT_EQ(*actions, *firstActions);
        EXPECT_EQ(machine->States(), tableStates);
    }
}

}  // namespace
}  // namespace town
