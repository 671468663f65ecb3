// The display and particles of an item drop, which live in the presentation layer: the world's
// drop sprite pool, the drops and the reward manager ask, the presentation answers.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace town {

class IDisplayController;
class ItemDrop;
class Simulation;

// Service: ServiceRegistry<DropDisplayService>, installed by InstallPresentationRegistries; the
// sprite pool is made with its world, before the world holds a game's bundle, and a drop holds
// neither game nor world. Without it the pool holds no sprites, drops keep their rotation and
// show neither outline nor particles.
class DropDisplayService {
  public:
    virtual ~DropDisplayService() = default;

    // An initialised, hidden quad of the material or texture and size, centred, with a hit quad
    // of the given size, under the name.
    virtual std::shared_ptr<IDisplayController> MakeSprite(
        const std::optional<std::string>& material, const std::optional<std::string>& texture,
        float width, float height, float hitWidth, float hitHeight, const std::string& name) = 0;
    // Resizes a pooled sprite about its centre.
    virtual void ResizeSprite(IDisplayController& sprite, float width, float height) = 0;
    // A debug outline over the drop sprite's hit area, named after the drop.
    virtual std::shared_ptr<IDisplayController> MakeDebugSprite(IDisplayController& drop,
                                                                const std::string& name) = 0;
    // Turns the sprite to face the camera.
    virtual void ResetRotation(IDisplayController& sprite) = 0;
    // A particle effect where the drop stands, in the world's particle system (nothing without
    // a world or its particle system), and its withdrawal.
    virtual void RequestParticles(Simulation* world, const std::string& effect, ItemDrop& drop) = 0;
    virtual void RemoveParticles(Simulation* world, ItemDrop& drop) = 0;
};

}  // namespace town
