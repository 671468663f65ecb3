// Makes EXPAND commands, due now: the receiver expands.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class ExpandCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::EXPAND, sender, receiver);
    }
};

}  // namespace town
