// A solid arc hit shape: `degrees` wide, turned by `angle`, from the origin.
#pragma once

#include <cstdint>

#include "gui/toolkit/ZN2DBody.h"

namespace town {

class ZN2DSolidArc : public ZN2DBody {
  public:
    float degrees = 15.0f;
    float angle = 45.0f;
    float radius = 0.5f;
    int32_t sides = 8;

    std::shared_ptr<platform::PhysicsBody> GetBody(platform::PhysicsWorld& w) override;
};

}  // namespace town
