// The play mode: so far only its class-level floating amount label.
#pragma once

#include <cstdint>

#include "platform/engine/Vector2.h"
#include "session/Session.h"

namespace town {

class Session::Playing {
  public:
    // A floating "+amount" label at a screen point (origin top left), sliding up and fading.
    // Shows nothing yet: the sliding label widget arrives with the play mode.
    static void DisappearingResourceAmount(platform::Vector2 screenPosition, int32_t amount);
};

}  // namespace town
