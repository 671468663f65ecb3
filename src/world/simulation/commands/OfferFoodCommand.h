// Makes FEED commands, due now: food is offered to a resident.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/commands/Command.h"

namespace town {

class OfferFoodCommand {
  public:
    static CommandPtr Create(const Identity& sender, const Identity& receiver, int32_t productId) {
        auto command = std::make_shared<Command>(Command::TYPE::FEED, sender, receiver);
        command->SetItem(Command::PRODUCT_ID, productId);
        return command;
    }
};

}  // namespace town
