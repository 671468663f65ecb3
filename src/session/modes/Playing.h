// The play mode: so far a state with no behaviour of its own, and its floating amount label.
#pragma once

#include <cstdint>

#include "platform/engine/Vector2.h"
#include "session/SessionState.h"

namespace town {

class Session::Playing : public Session::State {
  public:
    Playing() : Playing("Session+Playing") {}

    // A floating "+amount" label at a screen point (origin top left), sliding up and fading.
    // Shows nothing yet: the sliding label widget arrives with the play mode.
    static void DisappearingResourceAmount(platform::Vector2 screenPosition, int32_t amount);

  protected:
    // The modes built on the play mode name their own class.
    explicit Playing(const char* textForm) : State(textForm) {}
};

}  // namespace town
