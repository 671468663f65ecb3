// The green rectangle a footprint guide shows on the ground: one sprite shared by every guide.
#pragma once

#include <memory>

#include "guidance/SessionActionSpawn.h"
#include "platform/engine/Vector3.h"

namespace town {

class BasicSprite;

class FootprintGuideSpawn : public SessionActionSpawn {
  public:
    static constexpr const char* MATERIAL = "Materials/unique/footprint";
    static constexpr const char* kObjectName = "FootprintGuide";

    // Makes the shared sprite when it is missing or was destroyed (a definition's template
    // is made this way too).
    FootprintGuideSpawn();

    // Registers a new spawn (a requested parent starts) and lays the shared sprite over the
    // rectangle from the lower corner position, width by height, at the free footprint
    // colour; it is not updated again while the guide stands.
    static std::shared_ptr<FootprintGuideSpawn> Spawn(
        Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
        platform::Vector3 position, float width, float height);
    // The sprite all footprint guides share: 20 x 20 about its centre, initialised and hidden.
    static std::shared_ptr<BasicSprite> CreateTemplate();
    // The shared sprite, none before the first guide or after it was destroyed.
    static std::shared_ptr<BasicSprite> Template();

    // Hides the shared sprite and forgets it: with two guides standing, the first to end
    // hides the rectangle of both.
    void Destroy() override;

    const std::shared_ptr<BasicSprite>& Sprite() const { return sprite; }

  private:
    static std::shared_ptr<BasicSprite>& Shared();

    std::shared_ptr<BasicSprite> sprite;
};

}  // namespace town
