// Makes MOVE commands, due now: a placed or moved building takes its place, or a resident walks to
// a point.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Vector2.h"
#include "world/simulation/commands/Command.h"

namespace town {

class MoveCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver,
                             const platform::Vector2& position, bool flip) {
        auto command = std::make_shared<Command>(Command::TYPE::MOVE, sender, receiver);
        command->SetItem("position",
                         Value::FromObject(std::make_shared<platform::Vector2>(position)));
        command->SetItem("flip", flip);
        return command;
    }
};

}  // namespace town
