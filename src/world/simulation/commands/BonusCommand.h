// Makes BONUS commands, due now: a bonus for the object; sender and receiver are the same identity.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class BonusCommand {
  public:
    static CommandPtr Create(const Identity& senderReceiver) {
        return std::make_shared<Command>(Command::TYPE::BONUS, senderReceiver, senderReceiver);
    }
};

}  // namespace town
