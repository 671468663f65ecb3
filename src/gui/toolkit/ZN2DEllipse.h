// An ellipse hit shape drawn as a polygon of `edges` edges.
#pragma once

#include <cstdint>

#include "gui/toolkit/ZN2DBody.h"
#include "platform/engine/Vector2.h"

namespace town {

class ZN2DEllipse : public ZN2DBody {
  public:
    platform::Vector2 size{2.0f, 1.0f};
    int32_t edges = 16;

    std::shared_ptr<platform::PhysicsBody> GetBody(platform::PhysicsWorld& w) override;
};

}  // namespace town
