// Makes RUSH_TASK commands, due now: the player rushes a resident's task.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class RushTaskCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::RUSH_TASK, sender, receiver);
    }
};

}  // namespace town
