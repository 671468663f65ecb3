// Makes CLICKED commands, due now: the player tapped the object, or an object taps itself.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class ClickedCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::CLICKED, sender, receiver);
    }
};

}  // namespace town
