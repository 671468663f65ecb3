// The camera event service answered by the session's world camera.
#pragma once

#include "gui/screens/CameraEventService.h"

namespace town {

class SessionCameraEvents : public CameraEventService {
  public:
    void HandleGuiEvent(Session& session, KXGUIEvent& event) override;
};

}  // namespace town
