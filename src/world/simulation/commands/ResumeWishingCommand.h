// Makes RESUME_WISHING commands, due now: a paused wishing resident goes on.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class ResumeWishingCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::RESUME_WISHING, sender, receiver);
    }
};

}  // namespace town
