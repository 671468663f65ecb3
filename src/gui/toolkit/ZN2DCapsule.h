// An upright capsule hit shape: whole height and end radius in world units.
#pragma once

#include <cstdint>

#include "gui/toolkit/ZN2DBody.h"

namespace town {

class ZN2DCapsule : public ZN2DBody {
  public:
    float height = 2.0f;
    float radius = 0.5f;

    std::shared_ptr<platform::PhysicsBody> GetBody(platform::PhysicsWorld& w) override;
};

}  // namespace town
