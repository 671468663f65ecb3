// A half-line from an origin along a unit direction: picking and mesh ray casts.
#pragma once

#include "platform/engine/Vector3.h"

namespace town::platform {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward;

    Ray() = default;
    // The direction is normalised.
    Ray(Vector3 origin_, Vector3 direction_)
        : origin(origin_), direction(direction_.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace town::platform
