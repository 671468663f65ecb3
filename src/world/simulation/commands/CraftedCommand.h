// Makes CRAFTED commands, due now: a crafting slot finished.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class CraftedCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver, int32_t slotId) {
        auto command = std::make_shared<Command>(Command::TYPE::CRAFTED, sender, receiver);
        command->SetItem(Command::SLOT_ID, slotId);
        return command;
    }
};

}  // namespace town
