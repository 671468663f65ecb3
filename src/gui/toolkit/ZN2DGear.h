// A gear hit shape.
#pragma once

#include <cstdint>

#include "gui/toolkit/ZN2DBody.h"

namespace town {

// The fields are read when GetBody runs, so later changes do not reach a body that already exists.
class ZN2DGear : public ZN2DBody {
  public:
    float radius = 0.5f;
    int32_t teeth = 9;
    float tipPercent = 0.1f;
    float toothHeight = 0.25f;

    std::shared_ptr<platform::PhysicsBody> GetBody(platform::PhysicsWorld& w) override;
};

}  // namespace town
