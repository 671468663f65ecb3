// The kinds' state setups: every call makes a new table and machine around the kind's one
// shared start state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "world/behaviours/AnnexStateSetup.h"
#include "world/behaviours/BuildingStateSetup.h"
#include "world/behaviours/DebrisStateSetup.h"
#include "world/behaviours/LandmarkStateSetup.h"
#include "world/behaviours/TreasureStateSetup.h"
#include "world/behaviours/UnitStateSetup.h"
#include "world/behaviours/WandererStateSetup.h"
#include "world/behaviours/WorkerStateSetup.h"

namespace town {
namespace {

using Generator = std::function<void(StateActionTablePtr&, StateActionMachinePtr&)>;

TEST(StateSetupTest, EachCallMakesNewTablesAroundTheSharedStartState) {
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
        ASSERT_EQ(firstActions->size(), 1u);
        const StateActionPtr& start = firstActions->at(c.start);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(firstMachine->States(), (std::vector<Simulated::StateAction*>{start.get()}));

        StateActionTablePtr actions = firstActions;
        StateActionMachinePtr machine = firstMachine;
        c.setup(actions, machine);
        EXPECT_NE(actions, firstActions);
        EXPECT_NE(machine, firstMachine);
        EXPECT_EQ(actions->at(c.start), start);
        // The start state does nothing yet and never ends the object.
        EXPECT_EQ(start->ToString(), std::string("KindStartState(") + c.start + ")");
    }
}

}  // namespace
}  // namespace town
