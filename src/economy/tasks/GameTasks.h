// The task service answered by a game's task manager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "economy/tasks/TaskService.h"

namespace town {

class Game;

class GameTasks : public TaskService {
  public:
    explicit GameTasks(Game& game) : game_(game) {}

    std::optional<std::string> TaskName(int32_t did) const override;
    std::optional<uint64_t> ActiveTaskTimeLeft(int32_t did) const override;
    size_t ActiveTaskCountForSimulated(int32_t simulatedDid) const override;

  private:
    Game& game_;
};

}  // namespace town
