// Makes GO_HOME commands, due now: a resident walks home.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Vector2.h"
#include "world/simulation/commands/Command.h"

namespace town {

class GoHomeCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver,
                             const platform::Vector2& position) {
        auto command = std::make_shared<Command>(Command::TYPE::GO_HOME, sender, receiver);
        // An item holds an object through a shared pointer, so the position is copied into a new
        // Vector2. The key is "home_position", not the "position" that MoveCommand uses, and no
        // flip is sent.
        command->SetItem("home_position",
                         Value::FromObject(std::make_shared<platform::Vector2>(position)));
        return command;
    }
};

}  // namespace town
