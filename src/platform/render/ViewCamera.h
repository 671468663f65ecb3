// A look at everything drawn, for hosts and tests while no game camera exists: an orthographic
// camera along a given direction that frames the bounds of every active renderer.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

// Made in the current scene only when it has no active camera; none otherwise, or when
// nothing is drawn.
SceneObjectPtr MakeViewCamera(Vector3 direction, Vector3 up);

}  // namespace town::platform
