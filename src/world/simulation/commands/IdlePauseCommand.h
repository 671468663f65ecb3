// Makes IDLE_PAUSE commands, due now: a wandering character pauses.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class IdlePauseCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::IDLE_PAUSE, sender, receiver);
    }
};

}  // namespace town
