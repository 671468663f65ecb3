/*
 * Creates one scene object with a particle system and passes position reads and writes to its
 * transform until Destroy releases both.
 */
#include "presentation/MVParticleController.h"

#include "foundation/OrvelGameResources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"

namespace town {

namespace {
constexpr float kStartSize = 20.0f;
}

MVParticleController::MVParticleController() {
    sceneObject = OrvelGameResources::CreateEmpty("MVParticle");
    particleSystem = sceneObject->AddComponent<platform::ParticleSystem>();
    // The component pointer is tested, so the controller can exist without a particle system.
    if (particleSystem) particleSystem->startSize = kStartSize;
}

void MVParticleController::Destroy() {
    // The registry needs the pointer, so it is dropped only afterwards; a second Destroy finds
    // null and does nothing.
    if (sceneObject) OrvelGameResources::Destroy(sceneObject);
    sceneObject.reset();
    particleSystem.reset();
}

platform::Vector3 MVParticleController::Position() const {
    return sceneObject ? sceneObject->transform().position() : platform::Vector3::zero;
}

void MVParticleController::SetPosition(platform::Vector3 position) {
    if (sceneObject) sceneObject->transform().SetPosition(position);
}

}  // namespace town
