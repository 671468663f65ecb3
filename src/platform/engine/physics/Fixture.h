// One hit shape attached to a physics body, with the density it was made with.
#pragma once

#include <utility>

#include "platform/engine/physics/Shape2D.h"

namespace town::platform {

class PhysicsBody;

class Fixture {
  public:
    Fixture(PhysicsBody* body, Shape2D shape, float density)
        : body_(body), shape_(std::move(shape)), density_(density) {}

    PhysicsBody* Body() const { return body_; }
    const Shape2D& Shape() const { return shape_; }
    float Density() const { return density_; }

    // True when the world point lies inside or on the shape at the body's current pose.
    bool TestPoint(Vector2 worldPoint) const;

  private:
    PhysicsBody* body_;
    Shape2D shape_;
    float density_;
};

}  // namespace town::platform
