// Makes PURCHASE commands, due now: the land of debris or a landmark was bought.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class PurchaseCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::PURCHASE, sender, receiver);
    }
};

}  // namespace town
