// Residents carrying out tasks on TestTown with the task fixtures: delegation, wandering and
// idling by the task's rounded times, the walk to the target with its held clock, standing and
// activating, rushes, and the collection of the reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Blueprint.h"
#include "platform/engine/Vector2.h"
#include "support/StateSprite.h"
#include "world/behaviours/ResidentTaskAccess.h"
#include "world/behaviours/ResidentTaskFixture.h"
#include "world/behaviours/ResidentTaskStates.h"
#include "world/grid/TerrainPathing.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

using T = Command::TYPE;
using States = std::vector<std::string>;

class ResidentTaskTest : public ResidentTaskFixture {
  protected:
    // The House and the Gardener wandering full for a long while.
    std::shared_ptr<Simulated> GardenerAtHome() {
        House();
        auto gardener = Resident(kGardener, "gardener", Now() + 100000);
        Steps(2);
        return gardener;
    }
};

// One wander task from the first TASK to collection.
struct WanderCase {
    int32_t task;
    const char* times;  // wander/idle
    bool idles;         // else it wanders throughout
};

class WanderTaskTest : public ResidentTaskTest, public ::testing::WithParamInterface<WanderCase> {};

TEST_P(WanderTaskTest, WandersOrIdlesThroughoutUntilTheTaskEnds) {
    const WanderCase& c = GetParam();
    auto gardener = GardenerAtHome();
    ASSERT_NE(Start(c.task), nullptr);
    States path = {"wander_full", "task_delegating", "task_wander", "task_collect_reward"};
    if (c.idles) path.insert(path.begin() + 3, "task_idle");
    EXPECT_EQ(RunUntil(*gardener, "task_collect_reward", 70), path);
}

INSTANTIATE_TEST_SUITE_P(Times, WanderTaskTest,
                         ::testing::Values(WanderCase{501, "0/30", true},
                                           WanderCase{502, "30/0", false},
                                           WanderCase{503, "0/0", false},
                                           // 0.5 s rounds to a wait of 0, which never runs out.
                                           WanderCase{504, "0.5/30", false}),
                         [](const auto& info) {
                             return std::string("Task") + std::to_string(info.param.task);
                         });

TEST_F(ResidentTaskTest, WanderAndIdleWaitTheirTimesRoundedHalfToEven) {
    // 2.5 s and 1.5 s both round to waits of 2 s.
    auto gardener = GardenerAtHome();
    ASSERT_NE(Start(kWalkAndRest), nullptr);
    std::vector<std::pair<std::string, uint64_t>> entered;
    for (int i = 0; i < 700 && StateOf(*gardener) != "task_collect_reward"; ++i) {
        Advance(0.1);
        Steps();
        if (entered.empty() || entered.back().first != StateOf(*gardener))
            entered.emplace_back(StateOf(*gardener), Now());
    }
    int wanders = 0, idles = 0;
    for (size_t i = 1; i + 1 < entered.size(); ++i) {
        const std::string& state = entered[i].first;
        if (state != "task_wander" && state != "task_idle") continue;
        (state == "task_wander" ? wanders : idles)++;
        // The check fires 2 epoch seconds after entry; the next state is entered a step later.
        const uint64_t length = entered[i + 1].second - entered[i].second;
        EXPECT_TRUE(length == 2 || length == 3) << state << " " << length;
    }
    EXPECT_GT(wanders, 5);
    EXPECT_GT(idles, 5);
    EXPECT_EQ(entered.back().first, "task_collect_reward");
}

TEST_F(ResidentTaskTest, AWalkMovesBothTaskTimesByItsLengthAndRecordsOneUpdate) {
    auto gardener = GardenerAtHome();
    TaskPtr task = Start(kGuard);
    ASSERT_NE(task, nullptr);
    RunUntil(*gardener, "task_moving", 5);
    ASSERT_EQ(StateOf(*gardener), "task_moving");
    const uint64_t start = task->m_ulStartTime, complete = task->m_ulCompleteTime;
    EXPECT_TRUE(task->m_bMovingToTarget);
    Advance(12);
    records.clear();
    for (int i = 0; i < 2000 && StateOf(*gardener) == "task_moving"; ++i) Steps();
    ASSERT_EQ(StateOf(*gardener), "task_stand");
    EXPECT_EQ(task->m_ulStartTime, start + 12);
    EXPECT_EQ(task->m_ulCompleteTime, complete + 12);
    EXPECT_FALSE(task->m_bMovingToTarget);
    EXPECT_EQ(task->m_ulMovingTimeStart, 0u);
    EXPECT_EQ(Codes(), "tua");
    // Standing on the target's point of interest plus the task's offset (20, -10).
    Simulated* house = World().FindSimulated(Identity("house"));
    EXPECT_EQ(gardener->Position(), house->PointOfInterest() + platform::Vector2(20, -10));
}

TEST_F(ResidentTaskTest, AnActivateTaskShowsItsStateOnTheTargetUntilCollection) {
    // The House drawn by a sprite that has the task's state.
    const std::shared_ptr<Blueprint> print =
        EntityManager::GetBlueprint(EntityType::BUILDING, kHouse, true);
    Value shipped;
    const bool hadDisplay = print->Invariable().TryGetValue("display", shipped);
    print->Invariable().SetItem("display", StateSprite({"default", "knocked"}));
    struct Restore {
        std::shared_ptr<Blueprint> print;
        bool had;
        Value display;
        ~Restore() {
            if (had)
                print->Invariable().SetItem("display", display);
            else
                print->Invariable().Remove("display");
        }
    } restore{print, hadDisplay, shipped};
    auto gardener = GardenerAtHome();
    Simulated* house = World().FindSimulated(Identity("house"));
    const std::optional<std::string> before = house->GetDisplayState();
    TaskPtr task = Start(kKnock);
    ASSERT_NE(task, nullptr);
    RunUntil(*gardener, "task_stand", 60);
    ASSERT_EQ(StateOf(*gardener), "task_stand");
    EXPECT_EQ(house->GetDisplayState(), std::optional<std::string>("knocked"));
    EXPECT_EQ(task->m_sTargetPrevDisplayState, before);
    RunUntil(*gardener, "task_collect_reward", 70);
    ASSERT_EQ(StateOf(*gardener), "task_collect_reward");
    EXPECT_EQ(house->GetDisplayState(), before);
    EXPECT_FALSE(task->m_bAtTarget);
}

TEST_F(ResidentTaskTest, ARushFromEachWorkingStateGoesToCollection) {
    struct Case {
        int32_t task;
        const char* state;
    };
    const Case cases[] = {
        {kStroll, "task_wander"},
        {kIdleAbout, "task_idle"},
        {kGuard, "task_moving"},
        {kGuard, "task_stand"},
    };
    House();
    int n = 0;
    for (const Case& c : cases) {
        auto gardener = Resident(kGardener, "gardener" + std::to_string(n++), Now() + 100000);
        TaskPtr task = Start(c.task);
        ASSERT_NE(task, nullptr) << c.state;
        RunUntil(*gardener, c.state, 10);
        ASSERT_EQ(StateOf(*gardener), c.state);
        // The busy window's rush: the task is due now, then RUSH_TASK.
        task->m_ulCompleteTime = Now();
        Send(*gardener, T::RUSH_TASK);
        Steps(2);
        EXPECT_EQ(StateOf(*gardener), "task_collect_reward") << c.state;
        // Collected, the next case's resident may take a task.
        Send(*gardener, T::CLICKED);
        Steps(2);
        EXPECT_FALSE(Tasks().IsTaskActive(c.task)) << c.state;
        World().RemoveSimulated(*gardener);
    }
    // In delegation: the rush waits behind the TASK that enters it.
    auto gardener = Resident(kGardener, "delegated", Now() + 100000);
    Steps();
    ASSERT_NE(Start(kStroll), nullptr);
    Send(*gardener, T::TASK, gardener->Id());
    Send(*gardener, T::RUSH_TASK);
    EXPECT_EQ(RunUntil(*gardener, "task_collect_reward", 0.3),
              (States{"wander_full", "task_delegating", "task_collect_reward"}));
}

TEST_F(ResidentTaskTest, DelegationWithoutATaskReflectsAndATaskOverLeadsStraightToCollection) {
    auto gardener = GardenerAtHome();
    Send(*gardener, T::TASK, gardener->Id());
    EXPECT_EQ(RunUntil(*gardener, "reflecting", 0.5),
              (States{"wander_full", "task_delegating", "reflecting"}));

    // A saved task whose time ran out while the game was closed.
    TaskPtr task = Start(kGuard);
    ASSERT_NE(task, nullptr);
    task->m_ulCompleteTime = Now();
    script_->Town().Observer().types.clear();
    EXPECT_EQ(RunUntil(*gardener, "task_collect_reward", 1).back(), "task_collect_reward");
    EXPECT_NE(std::find(script_->Town().Observer().types.begin(),
                        script_->Town().Observer().types.end(), "reevaluate"),
              script_->Town().Observer().types.end());
}

TEST_F(ResidentTaskTest, AFailedSearchPutsTheWalkerOnTheTargetAndTheTaskStillEnds) {
    auto gardener = GardenerAtHome();
    TaskPtr task = Start(kGuard);
    ASSERT_NE(task, nullptr);
    RunUntil(*gardener, "task_moving", 5);
    ASSERT_EQ(StateOf(*gardener), "task_moving");
    // A search that fails in its first slice.
    gardener->Variable().SetItem("path", Value());
    gardener->Variable().SetItem(
        "pathing", Value::FromObject(World().CreatePathing(gardener->Position(),
                                                           platform::Vector2(-9000, -9000))));
    EXPECT_EQ(RunUntil(*gardener, "task_stand", 1), (States{"task_moving", "task_stand"}));
    Simulated* house = World().FindSimulated(Identity("house"));
    EXPECT_EQ(gardener->Position(), house->PointOfInterest() + platform::Vector2(20, -10));
    EXPECT_EQ(RunUntil(*gardener, "task_collect_reward", 70).back(), "task_collect_reward");
}

TEST_F(ResidentTaskTest, AMovedTargetReroutesTheWalkerOnceItIsPutDown) {
    auto gardener = GardenerAtHome();
    ASSERT_NE(Start(kGuard), nullptr);
    RunUntil(*gardener, "task_moving", 5);
    ASSERT_EQ(StateOf(*gardener), "task_moving");
    auto resident = gardener->GetEntity<ResidentEntity>();
    const platform::Vector2 first = resident->m_pTaskTargetPosition;
    Simulated* house = World().FindSimulated(Identity("house"));
    bool dragging = true;
    auto saved = ResidentTaskAccess::MovingBuildings;
    ResidentTaskAccess::MovingBuildings = [&dragging](Session&) { return dragging; };
    house->Warp(house->Position() + platform::Vector2(100, 0), World());
    Steps(3);
    EXPECT_EQ(resident->m_pTaskTargetPosition, first);
    dragging = false;
    Steps();
    EXPECT_EQ(resident->m_pTaskTargetPosition, first + platform::Vector2(100, 0));
    ResidentTaskAccess::MovingBuildings = saved;
    // The walk is slow (1.5 units a second) and holds the task's clock.
    EXPECT_EQ(RunUntil(*gardener, "task_stand", 300).back(), "task_stand");
    EXPECT_EQ(gardener->Position(), first + platform::Vector2(100, 0));
}

}  // namespace
}  // namespace town::test
