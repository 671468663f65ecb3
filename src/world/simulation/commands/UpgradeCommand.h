// Makes UPGRADE commands, due now: a building starts an upgrade (sent by its worker).
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class UpgradeCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver,
                             const Identity& building, uint64_t timeBuild) {
        auto command = std::make_shared<Command>(Command::TYPE::UPGRADE, sender, receiver);
        command->SetItem("building", Value::FromObject(std::make_shared<Identity>(building)));
        command->SetItem("time.upgrade", timeBuild);
        return command;
    }
};

}  // namespace town
