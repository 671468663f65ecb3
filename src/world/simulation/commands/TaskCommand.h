// Makes TASK commands, due now: a resident starts or goes on with its task.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class TaskCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::TASK, sender, receiver);
    }
};

}  // namespace town
