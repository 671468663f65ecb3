// Makes FLEE commands, due now: a tapped wanderer flees.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class FleeCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::FLEE, sender, receiver);
    }
};

}  // namespace town
