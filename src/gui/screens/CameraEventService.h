// The world camera's share of the touches the GUI did not consume: the GUI builder asks, the
// presentation's camera answers.
#pragma once

namespace town {

class KXGUIEvent;
class Session;

// Service: registry (ServiceRegistry<CameraEventService>), the GUI builder's final listener holds
// a session, never a game. Without the service the camera gets no touches.
class CameraEventService {
  public:
    virtual ~CameraEventService() = default;

    // Hands the event to the session's camera; nothing without one.
    virtual void HandleGuiEvent(Session& session, KXGUIEvent& event) = 0;
};

}  // namespace town
