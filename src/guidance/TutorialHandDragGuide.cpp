#include "guidance/TutorialHandDragGuide.h"

#include "foundation/OrvelGameResources.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "guidance/SessionActionTracker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "presentation/IDisplayController.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

using StatusCode = SessionActionTracker::StatusCode;

constexpr float kPixelsToGui = 0.01f;
constexpr float kIconPulseAmplitude = 2.0f;
constexpr float kIconPulsePeriod = 0.2f;

// A tap changes nothing on a run that has ended or is gone.
std::shared_ptr<SessionActionTracker> Running(const std::weak_ptr<SessionActionTracker>& held) {
    std::shared_ptr<SessionActionTracker> tracker = held.lock();
    if (!tracker) return nullptr;
    const StatusCode status = tracker->Status();
    const bool ended = status == StatusCode::FINISHED_SUCCESS ||
                       status == StatusCode::FINISHED_FAILURE || status == StatusCode::OBLITERATED;
    return ended ? nullptr : tracker;
}

}  // namespace

TutorialHandDragGuide::TutorialHandDragGuide() = default;

TutorialHandDragGuide::~TutorialHandDragGuide() = default;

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
    VisualSpawn::Initialize(game, parentAction, offsetGiven, rotationGiven, alphaGiven, scaleGiven);
    uiMixin.OnRegisterNewInstance(parentAction, containingScreen);
    parentElement = elementTarget;
    element = KXGUI::InstantiateTemplate(PREFAB_NAME);
    if (element && elementTarget) {
        element->SetParent(elementTarget.get());
        platform::Transform& placed = element->sceneObject()->transform();
        placed.SetLocalPosition(platform::Vector3());
        placed.SetLocalScale(platform::Vector3(scale.x, scale.y, 0.0f));
        element->SetAlpha(alpha);
    }
    if (!parentAction->ManualSuccess() &&
        parentAction->Definition()->UsingDefaultSucceedConditions())
        ListenToButtons(parentAction);
    if (elementTarget) {
        const platform::Vector3 size = elementTarget->TotalBounds().size();
        NormalizeRotationAndPushToEdge(size.x / 2.0f * kPixelsToGui, size.y / 2.0f * kPixelsToGui);
    }

    period = 2.0f * duration;
    sinusoid = Sinusoid(0.0f, 1.0f, period, 0.0f);
    simulatedTarget = target;
    if (!element) return;
    subHandTransform = element->FindChild("hand");
    auto icon = std::dynamic_pointer_cast<KXGUIPulseImage>(element->FindChild("icon"));
    subIcon = icon;
    if (icon) {
        const ZNSprite* picture = icon->sprite();
        icon->InitializePulser(picture ? picture->size : platform::Vector2(1.0f, 1.0f),
                               kIconPulseAmplitude, kIconPulsePeriod);
        icon->SetTextureFromAtlas(iconTexture);
    }
}

void TutorialHandDragGuide::ListenToButtons(
    const std::shared_ptr<SessionActionTracker>& parentAction) {
    std::shared_ptr<KXGUIElement> target = parentElement.lock();
    if (!target || !target->sceneObject()) return;
    const std::weak_ptr<SessionActionTracker> held = parentAction;
    // The widget is already under the target, so its own buttons are among these.
    for (const auto& button : target->sceneObject()->GetComponentsInChildren<KXGUIButton>(true)) {
        auto slot = std::make_shared<KXGUIButton::ClickListener>();
        const std::weak_ptr<KXGUIButton::ClickListener> own = slot;
        const std::weak_ptr<KXGUIButton> tapped = button;
        *slot = button->AddClickEvent([held, own, tapped] {
            if (auto run = Running(held)) run->MarkSucceeded(false);
            std::shared_ptr<KXGUIButton::ClickListener> listener = own.lock();
            std::shared_ptr<KXGUIButton> from = tapped.lock();
            if (listener && from && !listener->IsAbsent()) from->RemoveClickEvent(*listener);
            if (listener) *listener = KXGUIButton::ClickListener();
        });
        if (!slot->IsAbsent()) buttonListeners.emplace_back(button, std::move(slot));
    }
}

size_t TutorialHandDragGuide::ButtonListenerCount() const {
    size_t count = 0;
    for (const auto& [button, listener] : buttonListeners)
        if (!button.expired() && !listener->IsAbsent()) ++count;
    return count;
}

bool TutorialHandDragGuide::ElementIsInGoodState(const std::shared_ptr<KXGUIElement>& element) {
    return element && !element->IsDestroyed() && element->sceneObject() && element->IsActive() &&
           element->Visible();
}

void TutorialHandDragGuide::MoveAlongDrag(Game& game) {
    std::shared_ptr<KXGUIElement> target = parentElement.lock();
    if (!element || !element->sceneObject() || !target) return;
    const platform::Vector2 shift(offset.x, offset.y);
    const platform::Vector2 start = target->GetScreenPosition() + shift;
    platform::Vector2 end = start;
    Simulation* simulation = game.simulation.get();
    IDisplayController* display =
        simulatedTarget ? simulatedTarget->DisplayController().get() : nullptr;
    if (simulation && simulation->TheCamera() && display)
        end = simulation->ScreenPositionFromWorldPosition(display->Position()) + shift;
    element->SetScreenPosition(start + (end - start) * sinusoid.ValueAtTime(timeAccumulated));
    const float shown = timeAccumulated <= period / 2.0f ? kShownScale : 0.0f;
    element->sceneObject()->transform().SetLocalScale(platform::Vector3(shown, shown, shown));
    std::shared_ptr<KXGUIPulseImage> icon = subIcon.lock();
    if (timeAccumulated == 0.0f && icon && icon->Pulser()) icon->Pulser()->PulseOneShot();
    const float tilt = period > 0.0f ? timeAccumulated / period * kTiltDegrees : 0.0f;
    if (std::shared_ptr<KXGUIElement> hand = subHandTransform.lock(); hand && hand->sceneObject())
        hand->sceneObject()->transform().SetLocalEulerAngles(platform::Vector3(0.0f, 0.0f, tilt));
    if (icon && icon->sceneObject())
        icon->sceneObject()->transform().SetLocalEulerAngles(platform::Vector3(0.0f, 0.0f, -tilt));
    platform::Engine* engine = platform::Engine::Current();
    timeAccumulated += engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
    if (timeAccumulated > period) timeAccumulated = 0.0f;
}

SessionActionManager::SpawnReturnCode TutorialHandDragGuide::OnUpdate(Game& game) {
    MoveAlongDrag(game);
    const std::shared_ptr<SessionActionTracker>& parent = ParentAction();
    if (parent && parent->Status() == StatusCode::STARTED &&
        (!ElementIsInGoodState(parentElement.lock()) || !ElementIsInGoodState(element)))
        parent->MarkFailed();
    return VisualSpawn::OnUpdate(game);
}

void TutorialHandDragGuide::Destroy() {
    uiMixin.Destroy();
    // A button outlives the guide (the HUD stays across modes): a listener left on it would
    // succeed the same run once it is requested again.
    for (auto& [held, listener] : buttonListeners) {
        std::shared_ptr<KXGUIButton> button = held.lock();
        if (button && !listener->IsAbsent()) button->RemoveClickEvent(*listener);
    }
    buttonListeners.clear();
    if (element && element->sceneObject())
        OrvelGameResources::Destroy(element->sceneObject()->shared_from_this());
    element.reset();
}

}  // namespace town
