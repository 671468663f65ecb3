// Makes ENTER commands, due now: a resident enters a building for its task.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class EnterCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::ENTER, sender, receiver);
    }
};

}  // namespace town
