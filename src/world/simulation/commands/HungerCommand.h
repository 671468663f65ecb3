// Makes HUNGER commands, due now: a resident becomes hungry.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class HungerCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::HUNGER, sender, receiver);
    }
};

}  // namespace town
