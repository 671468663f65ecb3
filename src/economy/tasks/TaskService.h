// What is asked of the game's tasks: the world behaviours (the building states, the resident
// states) and the quest conditions ask, the economy's task manager answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamestate/Identity.h"

namespace town {

class Simulated;
class Simulation;

// Service: a world's Simulation::services->tasks, a game's services.tasks (the game a condition
// is examined in). Without the service (a bare world) there is no task: no display state, no
// active task, no match-bonus source, no task definition and no resident is seen in a task.
class TaskService {
  public:
    virtual ~TaskService() = default;

    // The display state of a task standing at the building, which then remembers returnState;
    // none when no such task shows one.
    virtual std::optional<std::string> TaskDisplayState(const Identity& building,
                                                        const std::string& returnState) = 0;
    // Whether an active task is there for the did (and identity, when given).
    virtual bool HasActiveTasks(int32_t did, const std::optional<Identity>& id,
                                bool includeReadyToCollect) const = 0;
    // The sources of a match bonus for the building in the world, in the task manager's order.
    virtual std::vector<int32_t> MatchBonusSourcesForTarget(Simulation& world,
                                                            const Identity& building) const = 0;
    // Each answers none, or 0, while the game has no task manager.
    // The name of the task definition with the did; none when the task manager has none.
    virtual std::optional<std::string> TaskName(int32_t did) const = 0;
    // Seconds left of the active task with the did; none when no such task is active.
    virtual std::optional<uint64_t> ActiveTaskTimeLeft(int32_t did) const = 0;
    // The active tasks of a world object of the did, those whose time is up included.
    virtual size_t ActiveTaskCountForSimulated(int32_t simulatedDid) const = 0;
    // The kind of the first active task (ready-to-collect ones included) of the resident, as the
    // task manager numbers them; none without one.
    virtual std::optional<int32_t> FirstActiveTaskType(int32_t did, const Identity& id) const = 0;
    // Whether the task manager sees the resident in a task (any tasking state but none).
    virtual bool InTask(Simulation& simulation, Simulated& resident) const = 0;
};

}  // namespace town
