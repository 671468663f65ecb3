// Makes RESUME_FULL commands, due now: a paused full resident goes on.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class ResumeFullCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::RESUME_FULL, sender, receiver);
    }
};

}  // namespace town
