// Residents carrying out tasks on TestTown with the task fixtures: delegation, wandering and
// idling by the task's rounded times, the walk to the target with its held clock, standing and
// activating, rushes, and the collection of the reward.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "world/behaviours/ResidentTaskFixture.h"
#include "world/behaviours/ResidentTaskStates.h"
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

}  // namespace
}  // namespace town::test
