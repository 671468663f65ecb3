// Makes PERFORM_TASK commands, due now: the receiver performs a task.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class PerformTaskCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::PERFORM_TASK, sender, receiver);
    }
};

}  // namespace town
