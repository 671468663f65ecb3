// Makes SPAWN commands, due now: a hidden wanderer comes back, or a building is told of the worker
// made at it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "world/simulation/commands/Command.h"

namespace town {

class SpawnCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver,
                             const std::string& blueprint) {
        auto command = std::make_shared<Command>(Command::TYPE::SPAWN, sender, receiver);
        command->SetItem("blueprint", blueprint);
        return command;
    }
};

}  // namespace town
