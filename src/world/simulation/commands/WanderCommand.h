// Makes WANDER commands, due now: a character starts wandering.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class WanderCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::WANDER, sender, receiver);
    }
};

}  // namespace town
