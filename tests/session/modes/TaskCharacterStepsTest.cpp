// The task characters a building's window lists: only residents whose running task targets that
// building and still has time left.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "session/modes/TaskCharacterSteps.h"
#include "world/behaviours/BehaviourFixture.h"

namespace town::test {
namespace {

class TaskCharacterStepsTest : public BehaviourFixture {
  protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        game_.taskManager = std::make_shared<TaskManager>();
    }
    void TearDown() override {
        game_.taskManager.reset();
        BehaviourFixture::TearDown();
    }
    // A running task of the source at the target, due in left seconds (0: due now).
    void TaskOf(int32_t taskDid, int32_t source, const std::string& target, int64_t left) {
        DictPtr saved = Json::Parse(R"({"source_did":0,"target_did":-1,
            "partner_did":-1,"micro_event_did":-1,"active_quest_did":-1,"quest_unlock_did":-1,
            "min_level":0,"target_type":"building","source_unit_required_costume":-1,
            "partner_unit_required_costume":-1,"task_type":2,"quest_relock_did":-1,
            "quest_re_unlock_did":-1,"upgrade_building_did":-1,"duration":600,
            "repeatable":true,"paytable_reward_icon":"n/a"})")
                            .AsDictionary();
        saved->Set("did", taskDid);
        saved->Set("source_did", source);
        saved->Set("target_id", target);
        saved->Set("start_time", kNow - 10);
        saved->Set("complete_time", static_cast<uint64_t>(static_cast<int64_t>(kNow) + left));
        game_.taskManager->AddActiveTask(game_, std::make_shared<Task>(nullptr, saved, true), true);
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
        game_.taskManager = std::make_shared<TaskManager>();
        for (const Running& t : c.tasks) TaskOf(t.did, t.source, t.target, t.left);
        EXPECT_EQ(TaskCharacterSteps::TaskCharactersOf(game_, Identity("stall")), c.listed);
    }
    game_.taskManager.reset();
    EXPECT_TRUE(TaskCharacterSteps::TaskCharactersOf(game_, Identity("stall")).empty());
}

}  // namespace
}  // namespace town::test
