// Makes DELEGATE_CLICK commands, due now: an annex passes a tap on to its hub.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class DelegateClickCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::DELEGATE_CLICK, sender, receiver);
    }
};

}  // namespace town
