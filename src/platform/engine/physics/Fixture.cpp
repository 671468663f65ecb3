/*
 * Tests a world point by moving it into the body's frame, so the shape itself stays fixed when the
 * body moves.
 */
#include "platform/engine/physics/Fixture.h"

#include "platform/engine/physics/PhysicsBody.h"

namespace town::platform {

bool Fixture::TestPoint(Vector2 worldPoint) const {
    return shape_.Contains(body_->ToLocal(worldPoint));
}

}  // namespace town::platform
