// Makes ABORT commands, due now: what the receiver does is cancelled.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class AbortCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::ABORT, sender, receiver);
    }
};

}  // namespace town
