/*
 * Makes the rounded rectangle's body; unlike ZN2DRectangle it passes size unscaled, so the default
 * stays 2 by 0.75.
 */
#include "gui/toolkit/ZN2DRoundedRectangle.h"

#include "platform/engine/physics/BodyFactory.h"

namespace town {

std::shared_ptr<platform::PhysicsBody> ZN2DRoundedRectangle::GetBody(platform::PhysicsWorld& w) {
    return platform::BodyFactory::CreateRoundedRectangle(w, size.x, size.y, xRadius, yRadius,
                                                         segments, density);
}

}  // namespace town
