// Makes COMPLETE commands, due now: a timer ran out or a step finished.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class CompleteCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::COMPLETE, sender, receiver);
    }
};

}  // namespace town
