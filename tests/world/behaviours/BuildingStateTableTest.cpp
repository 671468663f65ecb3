// The building and worker tables: names in order around the shared state objects, the
// transitions, and the visited-town variant that takes no command at all.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "world/behaviours/BuildingConstructionStates.h"
#include "world/behaviours/BuildingReplacingStates.h"
#include "world/behaviours/BuildingStateSetup.h"
#include "world/behaviours/BuildingTaskFeedStates.h"
#include "world/behaviours/BuildingVisitStates.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/behaviours/StateTableRows.h"
#include "world/behaviours/WorkerStateSetup.h"

namespace town {
namespace {

using T = Command::TYPE;

using test::Names;
using test::Transitions;

// Pins the home-town table through its names, its shared state objects, the number of transitions
// and a sample of the rows. A state or transition added to the setup has to be reflected here.
TEST(BuildingStateTableTest, TwentyTwoNamesAndFortyNineTransitions) {
    StateActionTablePtr actions;
    StateActionMachinePtr machine;
    BuildingStateSetup::Generate(actions, machine, false);
    const std::vector<std::string> names = {"placing",
                                            "erecting",
                                            "rushingbuild",
                                            "prime_erecting",
                                            "inactive",
                                            "activating",
                                            "active",
                                            "requesting_interface",
                                            "reflecting",
                                            "producing",
                                            "produced",
                                            "rushingproduct",
                                            "crafting",
                                            "craftcycling",
                                            "craftcollect",
                                            "crafted",
                                            "rushingcraft",
                                            "replacing",
                                            "reactiving",
                                            "task_feed",
                                            "task_feed_collecting",
                                            "upgrading"};
    // The vectors are compared element by element, so moving a name to another place fails just as
    // a missing one does.
    EXPECT_EQ(Names(*actions), names);
    std::set<const Simulated::StateAction*> distinct;
    for (const auto& [name, state] : *actions) distinct.insert(state.get());
    // As many different objects as names means that no two names share a state. Finding a
    // building's state name by comparing pointers relies on this.
    EXPECT_EQ(distinct.size(), 22u);
    EXPECT_EQ(actions->at("placing"), StateActionPtr(Simulated::Building::Placing));
    // The table's name and the state object's name differ here: "reactiving" is the key for
    // Reactivating, so lookups by name must use the table's spelling.
    EXPECT_EQ(actions->at("reactiving"), StateActionPtr(Simulated::Building::Reactivating));

    const auto transitions = Transitions(*actions, *machine);
    // The rows are (from, command, to) triples, and 18 of the 49 are spelled out below. The count
    // catches an added or dropped row, while a change to an unlisted row that keeps the total
    // would pass. "reflecting" has seven commands for its six targets, because ADVANCE and CRAFTED
    // both lead to "craftcycling".
    EXPECT_EQ(transitions.size(), 49u);
    // The routing state's six ways out, the self-transitions and the two ends of construction.
    for (const auto& row : std::vector<std::tuple<std::string, T, std::string>>{
             {"placing", T::EMPLOY, "prime_erecting"},
             {"erecting", T::RUSH, "rushingbuild"},
             {"rushingbuild", T::COMPLETE, "inactive"},
             {"inactive", T::CLICKED, "activating"},
             {"reflecting", T::ACTIVATE, "active"},
             {"reflecting", T::PRODUCE, "producing"},
             {"reflecting", T::CRAFT, "crafting"},
             {"reflecting", T::ADVANCE, "craftcycling"},
             {"reflecting", T::CRAFTED, "craftcycling"},
             {"reflecting", T::BONUS_REWARD, "task_feed"},
             {"reflecting", T::UPGRADE, "upgrading"},
             {"active", T::HUBCRAFT, "active"},
             {"crafting", T::CRAFT, "crafting"},
             {"craftcycling", T::CRAFTED, "craftcycling"},
             {"produced", T::CLICKED, "producing"},
             {"task_feed_collecting", T::COMPLETE, "reflecting"},
             {"replacing", T::COMPLETE, "reactiving"},
             {"reactiving", T::COMPLETE, "active"}})
        EXPECT_TRUE(transitions.contains(row)) << std::get<0>(row) << " -> " << std::get<2>(row);
    // Loaded buildings under construction or upgrade drop their EMPLOY.
    EXPECT_FALSE(transitions.contains({"prime_erecting", T::EMPLOY, "prime_erecting"}));
}

// Generates both variants and compares them, so the visited town is checked against the current
// home table instead of a second list of names.
TEST(BuildingStateTableTest, AVisitedTownHasTheTwoVisitStatesAndNoTransitions) {
    StateActionTablePtr home;
    StateActionMachinePtr homeMachine;
    BuildingStateSetup::Generate(home, homeMachine, false);
    StateActionTablePtr visit;
    StateActionMachinePtr machine;
    // The last argument selects the variant: true is the visited town, false the home town above.
    BuildingStateSetup::Generate(visit, machine, true);
    // Same names in the same order, so code that looks up a state by name works with either table.
    EXPECT_EQ(Names(*visit), Names(*home));
    EXPECT_EQ(visit->at("prime_erecting"),
              StateActionPtr(Simulated::Building::PrimeErectingFriend));
    EXPECT_EQ(visit->at("inactive"), StateActionPtr(Simulated::Building::FriendParkInactive));
    for (const auto& [name, state] : *visit) {
        // These two were checked above against their visit versions and would differ from the home
        // table.
        if (name == "prime_erecting" || name == "inactive") continue;
        // Pointer equality: the other 20 names lead to the very same state objects in both tables.
        // A change to one of those states therefore affects home and visited towns alike.
        EXPECT_EQ(state, home->at(name)) << name;
    }
    EXPECT_TRUE(Transitions(*visit, *machine).empty());
    // The machine still knows all 22 states although none has a way out, so the missing
    // transitions are not the result of an empty machine.
    EXPECT_EQ(machine->States().size(), 22u);
}

// Small enough to pin completely, names and rows alike.
TEST(BuildingStateTableTest, WorkersHaveFourStatesAndTenTransitions) {
    StateActionTablePtr actions;
    StateActionMachinePtr machine;
    WorkerStateSetup::Generate(actions, machine);
    EXPECT_EQ(Names(*actions),
              (std::vector<std::string>{"idle", "moving", "erecting", "returning"}));
    const auto transitions = Transitions(*actions, *machine);
    // The whole set is compared, so an extra row fails as well as a missing one. "returning"
    // accepts COMPLETE alone, which means a worker on the way back has to reach "idle" before MOVE
    // or ERECT leads anywhere. ERECT during "erecting" leads back into the same state.
    EXPECT_EQ(transitions, (std::set<std::tuple<std::string, T, std::string>>{
                               {"idle", T::MOVE, "moving"},
                               {"idle", T::RETURN, "returning"},
                               {"idle", T::ERECT, "erecting"},
                               {"moving", T::ERECT, "erecting"},
                               {"moving", T::COMPLETE, "idle"},
                               {"moving", T::RETURN, "returning"},
                               {"returning", T::COMPLETE, "idle"},
                               {"erecting", T::ERECT, "erecting"},
                               {"erecting", T::COMPLETE, "idle"},
                               {"erecting", T::RETURN, "returning"}}));
}

}  // namespace
}  // namespace town
