// The recorded action "tca": a resident collected its finished task's reward.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/Reward.h"
#include "economy/tasks/Task.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Targets the resident; not caused by the player as such. Its pickup trigger is "TaskPickup".
class TaskCompleteAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "tca";
    static constexpr const char* PICKUP_TRIGGERTYPE = "TaskPickup";

    TaskCompleteAction(Identity residentId, TaskPtr task, RewardPtr reward,
                       int32_t taskCompletionCount);

    // "target", "task_invariable" and "reward" (required), "task_completion_count" (0 when
    // absent) and the drop data.
    static std::shared_ptr<TaskCompleteAction> FromDict(const DictPtr& data);
    // The envelope, "task_invariable", "reward", "task_completion_count", the drop data.
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    std::string TriggerTypeName() const override { return "TaskCompleteAction"; }
    // The object keys, the reward's trigger data and "task_id".
    void AddMoreDataToTrigger(DictPtr& data) override;
    // The task leaves the task manager, the reward goes to the live game, the pickup is
    // registered and the completion count set.
    void Apply(Game& game, uint64_t utcNow) override;
    // The first farm "tasks_v2" entry of the did goes, "task_completion_counts" takes the
    // count, the reward and the pickup are saved.
    void Confirm(const DictPtr& gameState) override;

    const TaskPtr& GetTask() const { return m_pTask; }
    const RewardPtr& GetReward() const { return m_pReward; }
    int32_t TaskCompletionCount() const { return m_nTaskCompletionCount; }

  private:
    TaskPtr m_pTask;
    RewardPtr m_pReward;
    int32_t m_nTaskCompletionCount = 0;
};

}  // namespace town
