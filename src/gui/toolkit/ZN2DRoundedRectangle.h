// A rectangle hit shape with rounded corners.
#pragma once

#include <cstdint>

#include "gui/toolkit/ZN2DBody.h"
#include "platform/engine/Vector2.h"

namespace town {

class ZN2DRoundedRectangle : public ZN2DBody {
  public:
    platform::Vector2 size{2.0f, 0.75f};
    float xRadius = 0.2f;
    float yRadius = 0.2f;
    int32_t segments = 2;

    std::shared_ptr<platform::PhysicsBody> GetBody(platform::PhysicsWorld& w) override;
};

}  // namespace town
