// Where a ray met a collider, in world space.
#pragma once

#include <cstdint>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

class MeshCollider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    int32_t triangleIndex = -1;
    Vector3 barycentricCoordinate;
    Vector2 textureCoord;
    MeshCollider* collider = nullptr;
};

}  // namespace town::platform
