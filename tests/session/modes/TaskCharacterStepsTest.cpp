// The task characters a building's window lists: only residents whose running task targets that
// building and still has time left.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "gamestate/Game.h"
#include "session/modes/TaskCharacterSteps.h"
#include "support/RunningTask.h"
#include "world/behaviours/BehaviourFixture.h"

namespace town::test {
namespace {

class TaskCharacterStepsTest : public BehaviourFixture {
  protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        // The tests need a task manager in the game. It is dropped again before the base fixture
        // is torn down.
        game_.taskManager = std::make_shared<TaskManager>();
    }
    void TearDown() override {
        game_.taskManager.reset();
        BehaviourFixture::TearDown();
    }
    // A running task of the source at the target, due in left seconds (0: due now).
    void TaskOf(int32_t taskDid, int32_t source, const std::string& target, int64_t left) {
        // Every task starts at kNow - 10 and is due at kNow + left, so with left = 5 it has run
        // for 10 seconds and has 5 to go. The sum is taken in signed numbers before it becomes an
        // unsigned time.
        AddRunningTask(game_, taskDid, source, kNow - 10,
                       static_cast<uint64_t>(static_cast<int64_t>(kNow) + left), target);
    }
};

TEST_F(TaskCharacterStepsTest, OnlyResidentsStillWorkingAtTheBuildingAreListed) {
    struct Running {
        int32_t did;
        int32_t source;
        const char* target;
        int64_t left;
    };
    struct Case {
        const char* name;
        std::vector<Running> tasks;
        std::vector<int32_t> listed;
    };
    // In the second case 202 comes before 201 because its task was added first, although its id is
    // higher and it has more time left. In the third a task due exactly at kNow already counts as
    // over.
    const Case cases[] = {
        {"nobody at work", {}, {}},
        {"two at work, in start order",
         {{500, 202, "stall", 300}, {501, 201, "stall", 5}},
         {202, 201}},
        {"a task whose time is up", {{500, 201, "stall", 0}, {501, 202, "stall", 300}}, {202}},
        {"a task at another building", {{500, 201, "bakery", 300}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case, so that no task of the case before is listed.
        game_.taskManager = std::make_shared<TaskManager>();
        for (const Running& t : c.tasks) TaskOf(t.did, t.source, t.target, t.left);
        EXPECT_EQ(TaskCharacterSteps::TaskCharactersOf(game_, Identity("stall")), c.listed);
    }
    // A game without a task manager gives an empty list and not an error.
    game_.taskManager.reset();
    EXPECT_TRUE(TaskCharacterSteps::TaskCharactersOf(game_, Identity("stall")).empty());
}

}  // namespace
}  // namespace town::test
