// Makes ADVANCE commands, due now: a building moves on to its finished crafts.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class AdvanceCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::ADVANCE, sender, receiver);
    }
};

}  // namespace town
