// A UI canvas: where its interface is drawn, by which camera and how far in front of it.
#pragma once

#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"

namespace town::platform {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera a screen-space canvas is drawn by; held weakly, none once it is destroyed.
    std::weak_ptr<Camera> worldCamera;
    // World units in front of that camera at which the canvas lies.
    float planeDistance = 100.0f;
};

}  // namespace town::platform
