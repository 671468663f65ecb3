// Makes WISH commands, due now: a resident starts wishing for food.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class WishCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::WISH, sender, receiver);
    }
};

}  // namespace town
