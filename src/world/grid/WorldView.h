// What the grid's sprites (enclosure pieces) place themselves by: the world's scene camera and
// its particle systems.
#pragma once

namespace town {

namespace platform {
class Camera;
}
class ParticleSystemManager;

// The world (Simulation) is the view; either may be null.
class WorldView {
  public:
    virtual ~WorldView() = default;

    virtual platform::Camera* ViewCamera() const = 0;
    virtual ParticleSystemManager* ViewParticles() const = 0;
};

}  // namespace town
