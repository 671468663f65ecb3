// Makes TEMPT commands, due now: the player holds food over a resident.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "world/simulation/commands/Command.h"

namespace town {

class TemptCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver,
                             std::optional<int32_t> productId) {
        auto command = std::make_shared<Command>(Command::TYPE::TEMPT, sender, receiver);
        command->SetItem(Command::PRODUCT_ID, productId ? Value(*productId) : Value());
        return command;
    }
};

}  // namespace town
