// Points the start-up splash's canvas at the camera above it, whenever the splash is enabled.
#pragma once

#include <memory>

#include "platform/engine/Component.h"

namespace town {

namespace platform {
class Canvas;
}

class FitSplashToGUICamera : public platform::Component {
  public:
    // World units in front of the camera at which the splash lies.
    static constexpr float kPlaneDistance = 10.0f;

    // The canvas on its own object (looked up the first time and kept) takes the first camera
    // found on the object or above it, at the plane distance.
    void OnEnable() override;

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    std::weak_ptr<platform::Canvas> canvas;
    bool lookedUp = false;
};

}  // namespace town
