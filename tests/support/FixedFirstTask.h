// The game's task service with the kind of every resident's first active task set by the test;
// whether a resident is in a task stays the game's.
#pragma once

#include <cstdint>
#include <optional>

#include "economy/tasks/GameTasks.h"

namespace town::test {

class FixedFirstTask : public GameTasks {
  public:
    // The kind is read at each ask, so the test may change it between asks.
    FixedFirstTask(Game& game, const std::optional<int32_t>& kind) : GameTasks(game), kind_(kind) {}

    std::optional<int32_t> FirstActiveTaskType(int32_t, const Identity&) const override {
        return kind_;
    }

  private:
    const std::optional<int32_t>& kind_;
};

}  // namespace town::test
