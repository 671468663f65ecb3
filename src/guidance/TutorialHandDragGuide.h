// The hand of "tutorial_hand_pointer": a GUI pointer under the target element that drags an
// icon out to a world object along a sinusoid, shown on the way out and hidden on the way back.
#pragma once

#include <memory>
#include <string>

#include "foundation/Sinusoid.h"
#include "guidance/ClickableUiPointer.h"

namespace town {

class KXGUIElement;
class KXGUIPulseImage;
class KXGUIScreen;
class Simulated;

class TutorialHandDragGuide : public ClickableUiPointer {
  public:
    static constexpr const char* PREFAB_NAME = "Prefabs/GUI/Widgets/TutorialHandGuide";
    // The widget's size while the hand is shown; it is scaled to nothing for the way back.
    static constexpr float kShownScale = 2.0f;
    // Degrees the hand tilts over a whole round; the icon turns back by as much.
    static constexpr float kTiltDegrees = 80.0f;

    TutorialHandDragGuide() = default;

    // A new guide from this template: its offset, rotation, alpha and scale, on the element,
    // dragging the icon frame to the world object for duration seconds one way.
    std::shared_ptr<TutorialHandDragGuide> Spawn(
        Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
        const std::shared_ptr<KXGUIElement>& elementTarget,
        const std::shared_ptr<KXGUIScreen>& containingScreen, Simulated* simulatedTarget,
        const std::string& iconTexture, float duration) const;

    using ClickableUiPointer::Initialize;
    // The pointer's set-up with the hand's template, then the round of 2 x duration, the world
    // object and the icon's pulse and frame.
    void Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
                    platform::Vector3 offset, float rotationCwDeg, float alpha,
                    platform::Vector2 scale, const std::shared_ptr<KXGUIElement>& elementTarget,
                    const std::shared_ptr<KXGUIScreen>& containingScreen,
                    Simulated* simulatedTarget, const std::string& iconTexture, float duration);

    // Moves the widget along the drag, then the pointer's step.
    SessionActionManager::SpawnReturnCode OnUpdate(Game& game) override;

    float TimeAccumulated() const { return timeAccumulated; }
    float Period() const { return period; }

  private:
    void MoveAlongDrag(Game& game);

    Sinusoid sinusoid{0.0f, 1.0f, 0.0f, 0.0f};
    Simulated* simulatedTarget = nullptr;
    std::weak_ptr<KXGUIElement> subHandTransform;
    std::weak_ptr<KXGUIPulseImage> subIcon;
    float timeAccumulated = 0.0f;
    float period = 0.0f;
};

}  // namespace town
