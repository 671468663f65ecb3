// Makes STORE_RESIDENT commands, due now: a resident who reached home is stored.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class StoreResidentCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::STORE_RESIDENT, sender, receiver);
    }
};

}  // namespace town
