// What a camera clears before it draws.
#pragma once

namespace town::platform {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

}  // namespace town::platform
