// Makes WAIT_AS_TASK_TARGET commands, due now: the receiver waits as a task's target.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class WaitAsTaskTargetCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::WAIT_AS_TASK_TARGET, sender, receiver);
    }
};

}  // namespace town
