/*
 * Keeps a body's pose and fixtures, and converts world points for the fixtures' hit tests.
 */
#include "platform/engine/physics/PhysicsBody.h"

#include <cmath>

#include "platform/engine/physics/PhysicsWorld.h"

namespace town::platform {

void PhysicsBody::SetTransform(Vector2 position, float rotation) {
    position_ = position;
    rotation_ = rotation;
    // ToLocal uses these cached values, so they must change together with rotation_.
    cos_ = std::cos(double(rotation));
    sin_ = std::sin(double(rotation));
}

Fixture& PhysicsBody::AddFixture(Shape2D shape, float density) {
    fixtures_.push_back(std::make_unique<Fixture>(this, std::move(shape), density));
    return *fixtures_.back();
}

Vector2 PhysicsBody::ToLocal(Vector2 worldPoint) const {
    double dx = double(worldPoint.x) - position_.x;
    double dy = double(worldPoint.y) - position_.y;
    // Undoes the translation, then the rotation: for a body at (1, 0) turned by 90 degrees, world
    // point (1, 2) becomes (2, 0).
    return Vector2(float(cos_ * dx + sin_ * dy), float(-sin_ * dx + cos_ * dy));
}

void PhysicsBody::Dispose() {
    PhysicsWorld* world = world_;
    // Cleared before Remove, which may release the last reference and destroy this body; no member
    // may be touched after that call.
    world_ = nullptr;
    if (world != nullptr) world->Remove(this);
}

}  // namespace town::platform
