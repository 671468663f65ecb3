/*
 * Builds the capsule body OnEnable asks for; later changes to height or radius do not reshape it.
 */
#include "gui/toolkit/ZN2DCapsule.h"

#include "platform/engine/physics/BodyFactory.h"

namespace town {

std::shared_ptr<platform::PhysicsBody> ZN2DCapsule::GetBody(platform::PhysicsWorld& w) {
    return platform::BodyFactory::CreateCapsule(w, height, radius, density);
}

}  // namespace town
