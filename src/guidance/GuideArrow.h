// The guide arrow: a bouncing arrow widget put under a GUI element (or a sub-HUD button) to
// show the player what to tap.
#pragma once

#include <memory>
#include <string>

#include "foundation/JumpPattern.h"
#include "guidance/ClickableUiPointer.h"

namespace town {

class GuideArrow : public ClickableUiPointer {
  public:
    static constexpr const char* PREFAB_NAME = "Prefabs/GUI/Widgets/TutorialPointer";
    static constexpr const char* SOUND = "tutorial_arrow";
    // The widget's material by texture level: High, Standard ("_lr") and Low ("_lr2").
    static constexpr const char* MATERIAL = "Materials/lod/TutorialPointer";
    // The material for the device's texture level of detail.
    static std::string MaterialForDevice();

    GuideArrow() = default;

    // A new arrow on the element, from this template's settings, a little nearer the camera.
    std::shared_ptr<GuideArrow> Spawn(Game& game,
                                      const std::shared_ptr<SessionActionTracker>& parentAction,
                                      const std::shared_ptr<KXGUIElement>& elementTarget,
                                      const std::shared_ptr<KXGUIScreen>& containingScreen) const;

    using ClickableUiPointer::Initialize;
    // The pointer's set-up, then the bounce, the material of the device's texture level and
    // the target's parent's reject button switched off.
    void Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& action,
                    platform::Vector3 offset, float rotationCwDeg, float alpha,
                    platform::Vector2 scale, const std::shared_ptr<KXGUIElement>& elementTarget,
                    const std::shared_ptr<KXGUIScreen>& containingScreen,
                    const std::string& pointerTemplate) override;

    // Hops along the rotation's direction, turned with it and squashed as it lands.
    SessionActionManager::SpawnReturnCode OnUpdate(Game& game) override;

    const JumpPattern& Bouncer() const { return bouncer; }

  protected:
    const char* RegisterSound() const override { return SOUND; }

  private:
    JumpPattern bouncer{0.0f, 0.0f};
};

}  // namespace town
