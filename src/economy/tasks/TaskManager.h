// The resident tasks and their running instances.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "economy/tasks/Task.h"
#include "gamestate/Identity.h"

namespace town {

class Game;
class Simulated;
class Simulation;

// So far the empty task tables (the sheet "Tasks" is read once tasks are built) and the list of
// active tasks, one per source resident did.
class TaskManager {
  public:
    enum class TaskingState : int32_t {
        eNone = 0,
        eSource = 1,
        ePartner = 2,
        eTarget = 3,
        eNotInSim = 4
    };

    TaskManager() = default;

    // Ignored when the task's resident already has an active task.
    void AddActiveTask(Game& game, const TaskPtr& task, bool loading);
    // The active task of that resident did; null when none.
    TaskPtr GetActiveTask(int32_t did) const;
    // The active tasks aimed at the identity or run by the did (tasks whose time is up only
    // when includeReadyToCollect).
    std::vector<TaskPtr> GetActiveTasksForSimulated(int32_t did, const std::optional<Identity>& id,
                                                    bool includeReadyToCollect) const;
    // The target display state of the first running task aimed at the identity; null (and no
    // task) when there is none. Task display states come with task definitions.
    std::optional<std::string> GetActiveDisplayStateForTarget(const Identity& id,
                                                              TaskPtr& task) const;
    // The source dids of the active tasks aimed at the target whose resident holds a match bonus.
    std::vector<int32_t> GetActiveSourcesWithMatchBonusForTarget(Simulation& simulation,
                                                                 const Identity& id) const;
    // The definition of that did; null while the task table is empty.
    TaskDataPtr GetTaskData(int32_t did) const;
    // eNone: no task definitions are loaded yet.
    TaskingState GetTaskingStateForSimulated(Simulation& simulation, int32_t did,
                                             const Identity& id, Simulated* simulated) const;

  private:
    std::vector<TaskPtr> activeTasks;
    std::unordered_map<int32_t, TaskDataPtr> taskData;
};

}  // namespace town
