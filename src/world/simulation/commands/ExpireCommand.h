// Makes EXPIRE commands, due now: something the receiver waits for expires.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class ExpireCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::EXPIRE, sender, receiver);
    }
};

}  // namespace town
