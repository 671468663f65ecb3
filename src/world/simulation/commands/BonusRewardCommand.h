// Makes BONUS_REWARD commands, due now: a building is asked to feed a task source.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class BonusRewardCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver, int32_t sourceID) {
        auto command = std::make_shared<Command>(Command::TYPE::BONUS_REWARD, sender, receiver);
        command->SetItem("source_id", sourceID);
        return command;
    }
};

}  // namespace town
