// Makes CRAFT commands, due now: a building starts crafting.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class CraftCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::CRAFT, sender, receiver);
    }
};

}  // namespace town
