/*
 * Passes a GUI event to the session's camera, or drops it while there is none.
 */
#include "presentation/SessionCameraEvents.h"

#include "presentation/KXCamera.h"
#include "session/Session.h"

namespace town {

void SessionCameraEvents::HandleGuiEvent(Session& session, KXGUIEvent& event) {
    if (session.TheCamera != nullptr) session.TheCamera->HandleGUIEvent(event);
}

}  // namespace town
