// A circle hit shape, its radius in world units.
#pragma once

#include <cstdint>

#include "gui/toolkit/ZN2DBody.h"

namespace town {

class ZN2DCircle : public ZN2DBody {
  public:
    float radius = 0.5f;

    std::shared_ptr<platform::PhysicsBody> GetBody(platform::PhysicsWorld& w) override;
};

}  // namespace town
