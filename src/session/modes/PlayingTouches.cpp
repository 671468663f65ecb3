// The play mode's touches on the world: a tap queues a click, a drag pans, a long press picks a
// building up.
#include "session/SessionSessionProperties.h"
#include "session/modes/Playing.h"

namespace town {

void Session::Playing::HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
    (void)evt;
    CleanupTouchingSim(session);
    CleanupTouchingBubble(session);
}

}  // namespace town
