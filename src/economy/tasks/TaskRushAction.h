// The recorded action "tra": a running task finished at once, for its rush cost or for free;
// the building upgrade the task drives finishes with it.
#pragma once

#include <memory>

#include "content/Cost.h"
#include "economy/tasks/Task.h"
#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// Names no world object; raises the null trigger; not caused by the player as such.
class TaskRushAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "tra";

    // A null cost is an empty one.
    TaskRushAction(TaskPtr task, CostPtr cost);

    // "task_invariable" and "cost" (required).
    static std::shared_ptr<TaskRushAction> FromDict(const DictPtr& data);
    // The envelope, "task_invariable", "cost".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // The running task of the did completes at the replay time; the cost is spent.
    void Apply(Game& game, uint64_t utcNow) override;
    // Every farm "tasks_v2" entry of the did with "complete_time" completes now, the cost
    // leaves the saved amounts, and an upgrade the task drives that is running now finishes at
    // once in the world and in the building's saved entry.
    void Confirm(const DictPtr& gameState) override;

    const TaskPtr& GetTask() const { return m_pTask; }
    const CostPtr& GetCost() const { return m_pCost; }

  private:
    // The upgrade of the building of that did finishes now; nothing when it is not upgrading.
    void FinishUpgrade(int32_t buildingDid, const DictPtr& gameState) const;

    TaskPtr m_pTask;
    CostPtr m_pCost;
};

}  // namespace town
