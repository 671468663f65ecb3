// A bare wrapper of one particle system object, for effects placed by hand outside the pools.
#pragma once

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace platform {
class ParticleSystem;
}

// Makes its own registered scene object "MVParticle" with a particle system of start size 20.
class MVParticleController {
  public:
    MVParticleController();

    // Destroys the object through the registry; the controller then holds nothing.
    void Destroy();
    // The object's world position (zero once destroyed).
    platform::Vector3 Position() const;
    void SetPosition(platform::Vector3 position);

    platform::SceneObjectPtr sceneObject;
    std::shared_ptr<platform::ParticleSystem> particleSystem;
};

}  // namespace town
