// The hand of "tutorial_hand_pointer": a GUI widget under the target element that drags an icon
// out to a world object along a sinusoid, shown on the way out and hidden on the way back.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Sinusoid.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "guidance/UiSpawnMixin.h"
#include "guidance/VisualSpawn.h"

namespace town {

class KXGUIElement;
class KXGUIPulseImage;
class KXGUIScreen;
class Simulated;

class TutorialHandDragGuide : public VisualSpawn {
  public:
    static constexpr const char* PREFAB_NAME = "Prefabs/GUI/Widgets/TutorialHandGuide";
    // The widget's size while the hand is shown; it is scaled to nothing for the way back.
    static constexpr float kShownScale = 2.0f;
    // Degrees the hand tilts over a whole round; the icon turns back by as much.
    static constexpr float kTiltDegrees = 80.0f;

    TutorialHandDragGuide();
    ~TutorialHandDragGuide() override;

    // A new guide from this template: its offset, rotation, alpha and scale, on the element,
    // dragging the icon frame to the world object for duration seconds one way.
    std::shared_ptr<TutorialHandDragGuide> Spawn(
        Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
        const std::shared_ptr<KXGUIElement>& elementTarget,
        const std::shared_ptr<KXGUIScreen>& containingScreen, Simulated* simulatedTarget,
        const std::string& iconTexture, float duration) const;
    using VisualSpawn::Initialize;
    // Registers (a requested parent starts), puts the widget under the element, listens to the
    // element's buttons when the step succeeds by taps, pushes the offset to the element's
    // edge, then sets up the round of 2 x duration and the icon's pulse.
    void Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
                    platform::Vector3 offset, float rotationCwDeg, float alpha,
                    platform::Vector2 scale, const std::shared_ptr<KXGUIElement>& elementTarget,
                    const std::shared_ptr<KXGUIScreen>& containingScreen,
                    Simulated* simulatedTarget, const std::string& iconTexture, float duration);

    // Moves the widget along the drag, then fails a started run whose element or widget left
    // good state, then the base step.
    SessionActionManager::SpawnReturnCode OnUpdate(Game& game) override;
    // The widget, the cache listening and every tap listener still on a button.
    void Destroy() override;

    // The element exists with its scene object, is active and its renderer is on.
    static bool ElementIsInGoodState(const std::shared_ptr<KXGUIElement>& element);

    std::shared_ptr<KXGUIElement> Element() const { return element; }
    std::shared_ptr<KXGUIElement> Parent() const { return parentElement.lock(); }
    float TimeAccumulated() const { return timeAccumulated; }
    float Period() const { return period; }
    // Tap listeners still on buttons (none after a tap or Destroy).
    size_t ButtonListenerCount() const;

  private:
    void ListenToButtons(const std::shared_ptr<SessionActionTracker>& parentAction);
    void MoveAlongDrag(Game& game);

    UiSpawnMixin uiMixin;
    std::shared_ptr<KXGUIElement> element;
    std::weak_ptr<KXGUIElement> parentElement;
    Sinusoid sinusoid{0.0f, 1.0f, 0.0f, 0.0f};
    Simulated* simulatedTarget = nullptr;
    std::weak_ptr<KXGUIElement> subHandTransform;
    std::weak_ptr<KXGUIPulseImage> subIcon;
    float timeAccumulated = 0.0f;
    float period = 0.0f;
    // Each listener's own slot, so that it can take itself off its button after its tap and
    // Destroy can take off the rest.
    std::vector<std::pair<std::weak_ptr<KXGUIButton>, std::shared_ptr<KXGUIButton::ClickListener>>>
        buttonListeners;
};

}  // namespace town
