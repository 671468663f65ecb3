// The game's tasks: the world behaviours ask, the economy's task manager answers.
#pragma once

#include <cstdint>
#include <optional>

#include "gamestate/Identity.h"

namespace town {

class Simulated;
class Simulation;

// Service: a world's Simulation::services->tasks. Without the service (a bare world) no task is
// seen.
class TaskService {
  public:
    virtual ~TaskService() = default;

    // The kind of the first active task (ready-to-collect ones included) of the resident, as the
    // task manager numbers them; none without one.
    virtual std::optional<int32_t> FirstActiveTaskType(int32_t did, const Identity& id) const = 0;
    // Whether the task manager sees the resident in a task (any tasking state but none).
    virtual bool InTask(Simulation& simulation, Simulated& resident) const = 0;
};

}  // namespace town
