// A rectangle hit shape sized in GUI pixels (0.01 world units each).
#pragma once

#include <cstdint>

#include "gui/toolkit/ZN2DBody.h"
#include "platform/engine/Vector2.h"

namespace town {

class ZN2DRectangle : public ZN2DBody {
  public:
    platform::Vector2 size{64.0f, 64.0f};

    std::shared_ptr<platform::PhysicsBody> GetBody(platform::PhysicsWorld& w) override;
};

}  // namespace town
