/*
 * Makes the polygon as an ellipse with equal axes and one edge per side.
 */
#include "gui/toolkit/ZN2DNGon.h"

#include "platform/engine/physics/BodyFactory.h"

namespace town {

std::shared_ptr<platform::PhysicsBody> ZN2DNGon::GetBody(platform::PhysicsWorld& w) {
    return platform::BodyFactory::CreateEllipse(w, size, size, sides, density);
}

}  // namespace town
