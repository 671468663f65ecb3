// The name of the world camera's current state, as the host reports it and test scripts name it.
#pragma once

#include <string>

#include "presentation/KXCamera.h"

namespace town {

// "Paused", "AtRest", "Stopping", "Dragging", "ZoomDragging" or "AutoPanning"; "none" when the
// current state is none of the camera's own.
std::string KXCameraStateName(const KXCamera& camera);

}  // namespace town
