// Makes STAND commands, due now: a resident stands at its task target.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class StandCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::STAND, sender, receiver);
    }
};

}  // namespace town
