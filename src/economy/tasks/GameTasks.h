// The task service answered by a game's task manager.
#pragma once

#include <cstdint>
#include <optional>

#include "economy/tasks/TaskService.h"

namespace town {

class Game;

class GameTasks : public TaskService {
  public:
    explicit GameTasks(Game& game) : game_(game) {}

    std::optional<int32_t> FirstActiveTaskType(int32_t did, const Identity& id) const override;
    bool InTask(Simulation& simulation, Simulated& resident) const override;

  private:
    Game& game_;
};

}  // namespace town
