#include "guidance/ClickableUiPointer.h"

#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "guidance/SessionActionTracker.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

using StatusCode = SessionActionTracker::StatusCode;

ClickableUiPointer::~ClickableUiPointer() = default;

bool ClickableUiPointer::ElementIsInGoodState(const KXGUIElement* target) {
    if (!target || !target->sceneObject() || !target->IsActive()) return false;
    auto renderer = target->sceneObject()->GetComponent<platform::Renderer>();
    return renderer && renderer->enabled();
}

void ClickableUiPointer::Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& action,
                                    platform::Vector3 offsetGiven, float rotationGiven,
                                    float alphaGiven, platform::Vector2 scaleGiven,
                                    const std::shared_ptr<KXGUIElement>& elementTarget,
                                    const std::shared_ptr<KXGUIScreen>& containingScreen,
                                    const std::string& pointerTemplate) {
    VisualSpawn::Initialize(game, action, offsetGiven, rotationGiven, alphaGiven, scaleGiven);
    uiMixin.OnRegisterNewInstance(action, containingScreen);
    parentElement = elementTarget;
    // The target's own bounds, taken before the widget joins them; in GUI units already, the
    // unit of the offset.
    const platform::Bounds bounds =
        elementTarget ? elementTarget->TotalBounds() : platform::Bounds();
    element = KXGUI::InstantiateTemplate(pointerTemplate);
    if (element && elementTarget) {
        element->SetParent(elementTarget.get());
        platform::Transform& node = element->sceneObject()->transform();
        node.SetLocalPosition(platform::Vector3());
        node.SetLocalScale(platform::Vector3(scale.x, scale.y, 0.0f));
        element->SetAlpha(alpha);
    }
    if (!action->ManualSuccess() && action->Definition()->UsingDefaultSucceedConditions())
        ListenToButtons(action);
    NormalizeRotationAndPushToEdge(bounds.extents.x, bounds.extents.y);
}

void ClickableUiPointer::ListenToButtons(const std::shared_ptr<SessionActionTracker>& action) {
    std::shared_ptr<KXGUIElement> target = parentElement.lock();
    if (!target || !target->sceneObject()) return;
    const std::weak_ptr<SessionActionTracker> held = action;
    const void* key = this;
    for (const auto& button : target->sceneObject()->GetComponentsInChildren<KXGUIButton>(true)) {
        const std::weak_ptr<KXGUIButton> tapped = button;
        // Once: the listener takes itself off its button at its first call.
        button->AddClickEvent(KXGUIButton::ClickListener::Keyed(key, [held, tapped, key] {
            if (auto run = SessionActionTracker::Running(held)) run->MarkSucceeded(false);
            if (auto self = tapped.lock())
                self->RemoveClickEvent(KXGUIButton::ClickListener::Key(key));
        }));
        listenedButtons.push_back(button);
    }
}

size_t ClickableUiPointer::ButtonListenerCount() const {
    const auto key = KXGUIButton::ClickListener::Key(this);
    size_t count = 0;
    for (const auto& held : listenedButtons) {
        std::shared_ptr<KXGUIButton> button = held.lock();
        if (!button) continue;
        for (const auto& listener : button->ClickEvents())
            if (listener == key) ++count;
    }
    return count;
}

SessionActionManager::SpawnReturnCode ClickableUiPointer::OnUpdate(Game& game) {
    const std::shared_ptr<SessionActionTracker>& run = ParentAction();
    if (run && run->Status() == StatusCode::STARTED &&
        (!ElementIsInGoodState(parentElement.lock().get()) || !ElementIsInGoodState(element.get())))
        run->MarkFailed();
    return VisualSpawn::OnUpdate(game);
}

void ClickableUiPointer::Destroy() {
    uiMixin.Destroy();
    // Put out at once: the object itself goes at the end of the frame, and a step asked for
    // again before then must not take it for an arrow still showing.
    if (element && element->sceneObject()) {
        element->sceneObject()->SetActive(false);
        platform::SceneObject::Destroy(element->sceneObject());
    }
    element.reset();
    // A button outlives the pointer (the HUD stays across modes): an untapped listener left on
    // it would succeed the same step once it is requested again.
    for (const auto& held : listenedButtons)
        if (std::shared_ptr<KXGUIButton> button = held.lock())
            button->RemoveClickEvent(KXGUIButton::ClickListener::Key(this));
    listenedButtons.clear();
}

}  // namespace town
