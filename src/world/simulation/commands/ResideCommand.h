// Makes RESIDE commands, due now: a resident is given its residence.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class ResideCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver,
                             const Identity& residence) {
        auto command = std::make_shared<Command>(Command::TYPE::RESIDE, sender, receiver);
        command->SetItem("residence", Value::FromObject(std::make_shared<Identity>(residence)));
        return command;
    }
};

}  // namespace town
