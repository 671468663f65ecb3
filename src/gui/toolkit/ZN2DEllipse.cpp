/*
 * Passes size.x, size.y and the edge count unscaled to the body factory when OnEnable needs a
 * body.
 */
#include "gui/toolkit/ZN2DEllipse.h"

#include "platform/engine/physics/BodyFactory.h"

namespace town {

std::shared_ptr<platform::PhysicsBody> ZN2DEllipse::GetBody(platform::PhysicsWorld& w) {
    return platform::BodyFactory::CreateEllipse(w, size.x, size.y, edges, density);
}

}  // namespace town
