/*
 * Hands the gear's four shape fields and the inherited density to the factory when OnEnable needs
 * a body.
 */
#include "gui/toolkit/ZN2DGear.h"

#include "platform/engine/physics/BodyFactory.h"

namespace town {

std::shared_ptr<platform::PhysicsBody> ZN2DGear::GetBody(platform::PhysicsWorld& w) {
    return platform::BodyFactory::CreateGear(w, radius, teeth, tipPercent, toothHeight, density);
}

}  // namespace town
