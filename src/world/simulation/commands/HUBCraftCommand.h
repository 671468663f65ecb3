// Makes HUBCRAFT commands, due now: an annex tells its hub that it starts (true) or stops (false)
// crafting.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class HUBCraftCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver, bool start) {
        auto command = std::make_shared<Command>(Command::TYPE::HUBCRAFT, sender, receiver);
        command->SetItem("start", start);
        return command;
    }
};

}  // namespace town
