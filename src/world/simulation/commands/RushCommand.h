// Makes RUSH commands, due now: the player pays to finish the target's timer now; sender and
// receiver are both the target.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class RushCommand {
  public:
    static CommandPtr Create(const Identity& target) {
        return std::make_shared<Command>(Command::TYPE::RUSH, target, target);
    }
    static CommandPtr Create(const Identity& target, int32_t slotId) {
        auto command = std::make_shared<Command>(Command::TYPE::RUSH, target, target);
        command->SetItem(Command::SLOT_ID, slotId);
        return command;
    }
};

}  // namespace town
