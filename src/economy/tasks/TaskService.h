// What is asked of the game's tasks: the quest conditions ask, the economy's task manager answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace town {

// Service: a game's services.tasks (the game a condition is examined in). Without the service no
// task is defined or active.
class TaskService {
  public:
    virtual ~TaskService() = default;

    // Each answers none, or 0, while the game has no task manager.
    // The name of the task definition with the did; none when the task manager has none.
    virtual std::optional<std::string> TaskName(int32_t did) const = 0;
    // Seconds left of the active task with the did; none when no such task is active.
    virtual std::optional<uint64_t> ActiveTaskTimeLeft(int32_t did) const = 0;
    // The active tasks of a world object of the did, those whose time is up included.
    virtual size_t ActiveTaskCountForSimulated(int32_t simulatedDid) const = 0;
};

}  // namespace town
