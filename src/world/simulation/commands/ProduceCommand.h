// Makes PRODUCE commands, due now: a building starts its next rent cycle.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class ProduceCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::PRODUCE, sender, receiver);
    }
};

}  // namespace town
