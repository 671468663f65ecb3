// Makes ERECT commands, due now: a worker starts building.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class ErectCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver,
                             const Identity& building, uint64_t timeBuild) {
        auto command = std::make_shared<Command>(Command::TYPE::ERECT, sender, receiver);
        // The command gets its own copy of the building's identity, so the caller's reference need
        // not outlive this call. The duration goes under "time.build", whereas UpgradeCommand
        // files its own under "time.upgrade".
        command->SetItem("building", Value::FromObject(std::make_shared<Identity>(building)));
        command->SetItem("time.build", timeBuild);
        return command;
    }
};

}  // namespace town
