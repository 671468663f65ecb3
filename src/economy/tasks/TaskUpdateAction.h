// The recorded action "tua": a running task's start and complete times moved by a walk.
#pragma once

#include <memory>

#include "economy/tasks/Task.h"
#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// Names no world object; raises the null trigger; not caused by the player as such.
class TaskUpdateAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "tua";

    explicit TaskUpdateAction(TaskPtr task);

    // "task_invariable" (required).
    static std::shared_ptr<TaskUpdateAction> FromDict(const DictPtr& data);
    // The envelope and "task_invariable".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // The running task of the did takes the recorded times; no running task, no change.
    void Apply(Game& game, uint64_t utcNow) override;
    // The first farm "tasks_v2" entry of the did takes the recorded times; none, no change.
    void Confirm(const DictPtr& gameState) override;

    const TaskPtr& GetTask() const { return m_pTask; }

  private:
    TaskPtr m_pTask;
};

}  // namespace town
