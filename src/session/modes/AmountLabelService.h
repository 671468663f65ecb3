// The amount label rising from a collected drop: the item drops ask, the play mode answers.
#pragma once

#include <cstdint>

#include "platform/engine/Vector2.h"

namespace town {

// Service: a game's services.amountLabels (the game of the drop's session). Without it no label
// shows.
class AmountLabelService {
  public:
    virtual ~AmountLabelService() = default;

    // Shows the amount at a screen point counted from the top left.
    virtual void ShowAmount(int32_t amount, platform::Vector2 point) = 0;
};

}  // namespace town
