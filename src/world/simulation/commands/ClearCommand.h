// Makes CLEAR commands, due now: the player starts clearing debris.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class ClearCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::CLEAR, sender, receiver);
    }
};

}  // namespace town
