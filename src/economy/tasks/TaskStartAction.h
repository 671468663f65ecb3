// The recorded action "tsa": a resident's task started, saved into farm "tasks_v2".
#pragma once

#include <memory>
#include <string>

#include "economy/tasks/Task.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Names no world object (target the null identity); not caused by the player as such.
class TaskStartAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "tsa";
    static constexpr const char* TRIGGER_TYPE = "TaskStartAction";

    explicit TaskStartAction(TaskPtr task);

    // "task_invariable" (required).
    static std::shared_ptr<TaskStartAction> FromDict(const DictPtr& data);
    // The envelope and "task_invariable".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    std::string TriggerTypeName() const override { return TRIGGER_TYPE; }
    // "TaskStartAction" with the object keys empty ("simulated_id" 0) and "task_id"; needs no
    // world object.
    TriggerPtr CreateTrigger(const DictPtr& data) override;
    // A new task of the game from the saved form goes to the task manager (which keeps the
    // one it has for a busy resident).
    void Apply(Game& game, uint64_t utcNow) override;
    // Appends the saved form to farm "tasks_v2"; a task driving an upgrade records "ugb" for
    // the building of that did in the running game (a line is logged when it is not there).
    void Confirm(const DictPtr& gameState) override;

    const TaskPtr& GetTask() const { return m_pTask; }

  private:
    TaskPtr m_pTask;
};

}  // namespace town
