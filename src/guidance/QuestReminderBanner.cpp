/*
 * Builds the reminder banner and animates its bar. Spawn copies the template's settings into a new
 * banner; Initialize sets up the widget through the base class, dresses it, wires the tap and
 * starts the pulse. OnUpdate then squashes the bar from the jump pattern made in Initialize and
 * hands over to the shared pointer update, which gives the return code. Every part of the widget
 * is optional, so a missing one costs only its own effect.
 */
#include "guidance/QuestReminderBanner.h"

#include "foundation/CommonUtils.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "guidance/VisualSpawn.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

namespace {

// A cycle of 4.5 s: 4 s in flight at rest, then half a second squashed.
constexpr float kGravity = -1.0f;
// The flight time follows from height and gravity: falling 2 units at 1 unit per second squared
// takes sqrt(2 * 2 / 1) = 2 s, and rising takes as long, which makes the 4 s.
constexpr float kHeight = 2.0f;
constexpr float kStickTime = 0.5f;
constexpr float kSquash = 0.15f;
constexpr float kPulseAmplitude = 1.5f;
constexpr float kPulsePeriod = 0.25f;
// In front of the tracker button, whatever the offset.
constexpr float kDepth = 0.05f;

}  // namespace

std::shared_ptr<QuestReminderBanner> QuestReminderBanner::Spawn(
    Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
    const std::shared_ptr<KXGUIElement>& parentElement,
    const std::shared_ptr<KXGUIScreen>& containingScreen, const std::function<void()>& clickHandler,
    const std::optional<std::string>& barTexture,
    const std::optional<std::string>& circleTexture) const {
    auto banner = std::make_shared<QuestReminderBanner>();
    banner->Initialize(game, parentAction, parentElement, containingScreen, clickHandler,
                       barTexture, circleTexture, offset + platform::Vector3(0.0f, 0.0f, 1.0f),
                       rotationCwDeg, alpha, scale);
    return banner;
}

void QuestReminderBanner::Initialize(Game& game,
                                     const std::shared_ptr<SessionActionTracker>& parentAction,
                                     const std::shared_ptr<KXGUIElement>& parentElement,
                                     const std::shared_ptr<KXGUIScreen>& containingScreen,
                                     const std::function<void()>& clickHandler,
                                     const std::optional<std::string>& barTexture,
                                     const std::optional<std::string>& circleTexture,
                                     platform::Vector3 offsetGiven, float rotationGiven,
                                     float alphaGiven, platform::Vector2 scaleGiven) {
    // Has to come first, since the code below works on the element and is skipped when there is
    // none.
    ClickableUiPointer::Initialize(game, parentAction, offsetGiven, rotationGiven, alphaGiven,
                                   scaleGiven, parentElement, containingScreen, PREFAB_NAME);
    // The pattern starts on the same frame clock that OnUpdate reads; with two different clocks
    // the cycle would be out of phase.
    periodicSquisher =
        std::make_unique<JumpPattern>(kGravity, kHeight, kStickTime, kSquash, 0.0f,
                                      VisualSpawn::FrameTime(), platform::Vector2(1.0f, 1.0f));
    if (!element || !element->sceneObject()) return;
    platform::SceneObject& widget = *element->sceneObject();
    std::shared_ptr<KXGUIElement> barElement = element->FindChild(kBarName);
    // A missing child and a child of another type both end as null here, which is why each use of
    // the bar is guarded.
    auto bar = std::dynamic_pointer_cast<KXGUIPulseButton>(barElement);
    auto badge = widget.GetComponent<KXGUIPulseImage>();
    // Without a texture name the widget keeps the texture it already has.
    if (bar && barTexture) bar->SetTextureFromAtlas(*barTexture);
    if (badge && circleTexture) badge->SetTextureFromAtlas(*circleTexture);
    // Held weakly: once the bar is destroyed, OnUpdate finds nothing to lock and skips the squash.
    bannerSubElement = bar;
    if (bar && clickHandler) bar->AddClickEvent(KXGUIButton::ClickAction(clickHandler));
    widget.transform().SetLocalPosition(platform::Vector3(0.0f, 0.0f, kDepth));
    if (badge) {
        // The pulse is measured from the badge's size at this moment, after any new texture was
        // set.
        badge->InitializePulser(badge->Size(), kPulseAmplitude, kPulsePeriod);
        // Devices that should not scale get neither this pulse nor the squash in OnUpdate; the
        // banner and its tap work the same there.
        if (!CommonUtils::IsNonScalingDevice() && badge->Pulser()) badge->Pulser()->PulseOneShot();
    }
}

SessionActionManager::SpawnReturnCode QuestReminderBanner::OnUpdate(Game& game) {
    if (periodicSquisher && !CommonUtils::IsNonScalingDevice()) {
        platform::Vector2 squash(1.0f, 1.0f);
        // Only the squash written into the second argument is used. The returned value is dropped,
        // so the bar changes shape in place and does not jump.
        periodicSquisher->ValueAndSquishAtTime(VisualSpawn::FrameTime(), squash);
        if (std::shared_ptr<KXGUIPulseButton> bar = bannerSubElement.lock())
            if (bar->sceneObject()) {
                platform::Transform& node = bar->sceneObject()->transform();
                const platform::Vector3 scaled(squash.x, squash.y, 0.0f);
                // At rest for most of the cycle: an unchanged scale is not set again.
                if (node.localScale() != scaled) node.SetLocalScale(scaled);
            }
    }
    // Past the pointer's own step, which fails a run whose target left good state.
    return VisualSpawn::OnUpdate(game);
}

}  // namespace town
