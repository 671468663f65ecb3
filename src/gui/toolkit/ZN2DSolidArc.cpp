/*
 * Makes the solid arc's body, turning both angles from degrees into radians for the factory: the
 * default 15 becomes about 0.2618 and 45 about 0.7854.
 */
#include "gui/toolkit/ZN2DSolidArc.h"

#include <numbers>

#include "platform/engine/physics/BodyFactory.h"

namespace town {

std::shared_ptr<platform::PhysicsBody> ZN2DSolidArc::GetBody(platform::PhysicsWorld& w) {
    constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
    return platform::BodyFactory::CreateSolidArc(w, degrees * kRadians, sides, radius,
                                                 angle * kRadians, density);
}

}  // namespace town
