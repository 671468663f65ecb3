// The host's look at the town until the world camera comes with the session: an orthographic
// camera along the world camera's direction that frames everything drawn.
#pragma once

#include "platform/engine/SceneObject.h"

namespace town {

// Made only when the scene has no active camera; none otherwise (or when nothing is drawn).
platform::SceneObjectPtr MakeHostViewCamera();

}  // namespace town
