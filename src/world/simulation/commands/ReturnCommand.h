// Makes RETURN commands, due now: a construction worker goes back when construction or an upgrade
// ends.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class ReturnCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::RETURN, sender, receiver);
    }
};

}  // namespace town
