// Makes EMPLOY commands, due now: a building under construction or upgrade takes its worker.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class EmployCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver,
                             const Identity& employee) {
        auto command = std::make_shared<Command>(Command::TYPE::EMPLOY, sender, receiver);
        command->SetItem("employee", Value::FromObject(std::make_shared<Identity>(employee)));
        return command;
    }
};

}  // namespace town
