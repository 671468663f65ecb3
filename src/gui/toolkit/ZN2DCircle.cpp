/*
 * Builds the circle body from the radius and density held when OnEnable asks for it.
 */
#include "gui/toolkit/ZN2DCircle.h"

#include "platform/engine/physics/BodyFactory.h"

namespace town {

std::shared_ptr<platform::PhysicsBody> ZN2DCircle::GetBody(platform::PhysicsWorld& w) {
    return platform::BodyFactory::CreateCircle(w, radius, density);
}

}  // namespace town
