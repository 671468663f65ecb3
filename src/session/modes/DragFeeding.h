// The mode that feeds a resident by dragging a good out of the HUD's goods widget onto it.
#pragma once

#include <cstdint>
#include <functional>

#include "session/SessionState.h"

namespace town {

namespace Quen {
class ZNEvent;
}

class Session::DragFeeding : public Session::State {
  public:
    // What a HUD's goods widget calls when a good is dragged out of it.
    using DragOutHandler = std::function<void(int32_t productId, Quen::ZNEvent& touch)>;

    DragFeeding() : State("Session+DragFeeding") {}

    // The handler a HUD passes to its goods widget: it stores the good and the touch in the
    // session's properties and changes to this mode in a new screen context.
    static DragOutHandler SwitchToFn(Session& session);
    // Runs that handler at once.
    static void SwitchTo(Session& session, int32_t productId, Quen::ZNEvent& triggeringEvent);
};

}  // namespace town
