// Makes ACTIVATE commands, due now: a building activates.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class ActivateCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::ACTIVATE, sender, receiver);
    }
};

}  // namespace town
