/*
 * Makes the rectangle's body, turning pixels into world units: the default 64 becomes 0.64.
 */
#include "gui/toolkit/ZN2DRectangle.h"

#include "platform/engine/physics/BodyFactory.h"

namespace town {

std::shared_ptr<platform::PhysicsBody> ZN2DRectangle::GetBody(platform::PhysicsWorld& w) {
    return platform::BodyFactory::CreateRectangle(w, size.x * 0.01f, size.y * 0.01f, density);
}

}  // namespace town
