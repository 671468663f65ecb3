// Makes UPGRADE_COMPLETE commands, due now: an upgrade's timer ran out.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class UpgradeCompleteCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver) {
        return std::make_shared<Command>(Command::TYPE::UPGRADE_COMPLETE, sender, receiver);
    }
};

}  // namespace town
