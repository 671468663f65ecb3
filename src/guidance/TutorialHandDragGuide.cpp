/*
 * Spawn makes a fresh guide from a template's placement values, and Initialize lets the base
 * pointer create the widget before looking up its hand and icon parts. Each OnUpdate then moves
 * the widget between the target element and the world object and advances a clock that starts over
 * after every round. Both ends are worked out anew each frame, so the drag follows a scrolling
 * camera or a moving object.
 */
#include "guidance/TutorialHandDragGuide.h"

#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "presentation/IDisplayController.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {
constexpr float kIconPulseAmplitude = 2.0f;
constexpr float kIconPulsePeriod = 0.2f;
}  // namespace

std::shared_ptr<TutorialHandDragGuide> TutorialHandDragGuide::Spawn(
    Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
    const std::shared_ptr<KXGUIElement>& elementTarget,
    const std::shared_ptr<KXGUIScreen>& containingScreen, Simulated* target,
    const std::string& iconTexture, float duration) const {
    auto guide = std::make_shared<TutorialHandDragGuide>();
    guide->Initialize(game, parentAction, offset, rotationCwDeg, alpha, scale, elementTarget,
                      containingScreen, target, iconTexture, duration);
    return guide;
}

void TutorialHandDragGuide::Initialize(Game& game,
                                       const std::shared_ptr<SessionActionTracker>& parentAction,
                                       platform::Vector3 offsetGiven, float rotationGiven,
                                       float alphaGiven, platform::Vector2 scaleGiven,
                                       const std::shared_ptr<KXGUIElement>& elementTarget,
                                       const std::shared_ptr<KXGUIScreen>& containingScreen,
                                       Simulated* target, const std::string& iconTexture,
                                       float duration) {
    ClickableUiPointer::Initialize(game, parentAction, offsetGiven, rotationGiven, alphaGiven,
                                   scaleGiven, elementTarget, containingScreen, PREFAB_NAME);
    // One round is the way out and the way back: a duration of 1.5 seconds gives a period of 3.
    period = 2.0f * duration;
    sinusoid = Sinusoid(0.0f, 1.0f, period, 0.0f);
    simulatedTarget = target;
    // Without a widget there are no parts to find, and MoveAlongDrag returns early for the same
    // reason.
    if (!element) return;
    subHandTransform = element->FindChild("hand");
    auto icon = std::dynamic_pointer_cast<KXGUIPulseImage>(element->FindChild("icon"));
    subIcon = icon;
    if (icon) {
        // The size is read before the texture is replaced below, so the pulse is based on the
        // template's own picture, or on 1 x 1 if it has none.
        const ZNSprite* picture = icon->sprite();
        icon->InitializePulser(picture ? picture->size : platform::Vector2(1.0f, 1.0f),
                               kIconPulseAmplitude, kIconPulsePeriod);
        icon->SetTextureFromAtlas(iconTexture);
    }
}

void TutorialHandDragGuide::MoveAlongDrag(Game& game) {
    std::shared_ptr<KXGUIElement> target = parentElement.lock();
    // Returns before the clock is advanced, so the round stands still while the widget or its
    // target is missing.
    if (!element || !element->sceneObject() || !target) return;
    // Added to both ends, so the offset shifts the whole path without changing its length or
    // direction.
    const platform::Vector2 shift(offset.x, offset.y);
    const platform::Vector2 start = target->GetScreenPosition() + shift;
    // Stays the end when there is no simulation, camera or display controller; the hand then rests
    // at the element.
    platform::Vector2 end = start;
    Simulation* simulation = game.simulation.get();
    IDisplayController* display =
        simulatedTarget ? simulatedTarget->DisplayController().get() : nullptr;
    if (simulation && simulation->TheCamera() && display)
        end = simulation->ScreenPositionFromWorldPosition(display->Position()) + shift;
    // A value of 0 is the element and 1 the object: from x = 100 to x = 300, a value of 0.5 puts
    // the widget at 200.
    element->SetScreenPosition(start + (end - start) * sinusoid.ValueAtTime(timeAccumulated));
    const float shown = timeAccumulated <= period / 2.0f ? kShownScale : 0.0f;
    element->sceneObject()->transform().SetLocalScale(platform::Vector3(shown, shown, shown));
    std::shared_ptr<KXGUIPulseImage> icon = subIcon.lock();
    // True on the first frame of a round, which gives one pulse per round. The exact comparison
    // works because the clock is reset to 0 itself.
    if (timeAccumulated == 0.0f && icon && icon->Pulser()) icon->Pulser()->PulseOneShot();
    // Grows evenly over the round, so it has reached 40 of the 80 degrees when the hand is hidden
    // halfway. The check avoids a division by zero.
    const float tilt = period > 0.0f ? timeAccumulated / period * kTiltDegrees : 0.0f;
    if (std::shared_ptr<KXGUIElement> hand = subHandTransform.lock(); hand && hand->sceneObject())
        hand->sceneObject()->transform().SetLocalEulerAngles(platform::Vector3(0.0f, 0.0f, tilt));
    if (icon && icon->sceneObject())
        icon->sceneObject()->transform().SetLocalEulerAngles(platform::Vector3(0.0f, 0.0f, -tilt));
    platform::Engine* engine = platform::Engine::Current();
    // Advanced after use, so the first frame is drawn at time 0. Without an engine the clock does
    // not move.
    timeAccumulated += engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
    // The excess is dropped rather than carried over: with a period of 3, a time of 3.02 becomes
    // 0, not 0.02, as the pulse test above needs.
    if (timeAccumulated > period) timeAccumulated = 0.0f;
}

SessionActionManager::SpawnReturnCode TutorialHandDragGuide::OnUpdate(Game& game) {
    MoveAlongDrag(game);
    return ClickableUiPointer::OnUpdate(game);
}

}  // namespace town
