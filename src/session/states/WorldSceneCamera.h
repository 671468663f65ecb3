// The scene camera a loading pipeline hands the world it builds: the one the session's world
// camera drives, shared with the world seen through it; none without one.
#pragma once

#include <memory>

#include "platform/engine/Camera.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"

namespace town {

inline std::shared_ptr<platform::Camera> ViewOfWorld(const Session& session) {
    platform::Camera* camera = session.TheCamera ? session.TheCamera->SceneCamera() : nullptr;
    if (camera == nullptr) return nullptr;
    return std::static_pointer_cast<platform::Camera>(camera->shared_from_this());
}

}  // namespace town
