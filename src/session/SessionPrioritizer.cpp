/*
 * Ranks candidates one at a time against the best so far, with a camera distance that rankings can
 * build on.
 */
#include "session/SessionPrioritizer.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "world/simulation/Simulated.h"

namespace town {

void Session::Prioritizer::SelectBest(Simulated& simulated) {
    // The null test comes first because Compare needs an existing best to refer to.
    if (!best || Compare(simulated, *best) < 0) best = &simulated;
}

int32_t Session::Prioritizer::CompareByDistanceToCamera(const Simulated& a,
                                                        const Simulated& b) const {
    const float da = distanceToCamera(a, camera);
    const float db = distanceToCamera(b, camera);
    return da < db ? -1 : (da > db ? 1 : 0);
}

float Session::Prioritizer::distanceToCamera(const Simulated& simulated,
                                             const platform::Camera* camera) {
    const platform::Transform* transform = camera ? camera->transform() : nullptr;
    if (!transform) return 0.0f;
    const platform::Vector2& position = simulated.Position();
    // Squared distance orders like true distance without a root: camera (0, 0, 10) and object (3,
    // 4) give 9 + 16 + 100 = 125.
    return (transform->position() - platform::Vector3(position.x, position.y, 0.0f)).sqrMagnitude();
}

}  // namespace town
