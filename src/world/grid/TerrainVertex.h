// One vertex of a terrain sector mesh: a ground position and its texture coordinates.
#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

struct TerrainVertex {
    platform::Vector3 position;
    platform::Vector2 texcoord;
};

}  // namespace town
