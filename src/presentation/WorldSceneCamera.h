// The scene camera the world camera controller drives: put into the scene by the host (and the
// test town) before the session is made, which takes it as the scene's main camera.
#pragma once

#include <cstdint>

#include "platform/engine/SceneObject.h"

namespace town {

namespace platform {
class Camera;
}

class WorldSceneCamera {
  public:
    // The off-screen character camera's layer and the layer its subjects wait on: the world
    // camera draws neither.
    static constexpr int32_t kRenderTextureCameraLayer = 21;
    static constexpr int32_t kRenderTextureStagingLayer = 22;
    static constexpr const char* kObjectName = "WorldCamera";

    // An orthographic camera marked main, drawn before the GUI's, that culls the two render
    // texture layers and the GUI layer; in the current scene. Placed and sized by the
    // controller that takes it.
    static platform::SceneObjectPtr Make();
    // The camera marked main that is active and enabled; null when no camera is marked (the
    // GUI's camera is never taken for the world's).
    static platform::Camera* MarkedMain();
};

}  // namespace town
