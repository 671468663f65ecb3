// A look at everything drawn that no camera shows, for hosts and tests while no game camera
// exists: an orthographic camera along a given direction that frames those renderers' bounds.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

// Made in the current scene for the renderers on layers that no live on-screen camera draws
// (a GUI camera over the world leaves the world to it), drawing only those layers; none when
// every drawn thing is already seen or nothing is drawn.
SceneObjectPtr MakeViewCamera(Vector3 direction, Vector3 up);

}  // namespace town::platform
