// A regular polygon hit shape.
#pragma once

#include <cstdint>

#include "gui/toolkit/ZN2DBody.h"

namespace town {

class ZN2DNGon : public ZN2DBody {
  public:
    float size = 1.0f;
    int32_t sides = 5;

    std::shared_ptr<platform::PhysicsBody> GetBody(platform::PhysicsWorld& w) override;
};

}  // namespace town
