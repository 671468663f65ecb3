// The type of a billboard rule: turns a visual's scene node to face the camera.
#pragma once

#include <functional>

namespace town {

namespace platform {
class Transform;
}

class IDisplayController;

// Called with the visual's node and the visual itself.
using BillboardDelegate =
    std::function<void(platform::Transform& node, IDisplayController& display)>;

}  // namespace town
