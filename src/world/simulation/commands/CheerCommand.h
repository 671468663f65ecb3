// Makes CHEER commands, due now: a tapped wanderer cheers instead of fleeing.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class CheerCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::CHEER, sender, receiver);
    }
};

}  // namespace town
