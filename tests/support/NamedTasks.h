// The game's task service naming the task definitions the test supplies, as a town whose task
// manager holds only those; the other questions go to the game's task manager.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "economy/tasks/GameTasks.h"

namespace town::test {

class NamedTasks : public GameTasks {
  public:
    NamedTasks(Game& game, std::map<int32_t, std::string> names)
        : GameTasks(game), names_(std::move(names)) {}

    std::optional<std::string> TaskName(int32_t did) const override {
        const auto found = names_.find(did);
        if (found == names_.end()) return std::nullopt;
        return found->second;
    }

  private:
    std::map<int32_t, std::string> names_;
};

}  // namespace town::test
