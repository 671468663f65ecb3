/*
 * Runs a button's click listeners and keeps its touch body in step with two flags, enabled and
 * muted. Both setters end in SwitchBody, which combines them.
 */
#include "gui/toolkit/KXGUIButton.h"

#include "gui/toolkit/ZN2DBody.h"
#include "platform/engine/SceneObject.h"

namespace town {

void KXGUIButton::Awake() {
    if (platform::SceneObject* object = sceneObject()) body = object->GetComponent<ZN2DBody>();
    KXGUIImage::Awake();
}

void KXGUIButton::MockClick() {
    const std::vector<ClickAction> listeners = clickEvents;
    for (const ClickAction& listener : listeners) {
        if (listener) listener();
    }
}

void KXGUIButton::SetButtonEnabled(bool value) {
    collisions = value;
    SwitchBody();
}

void KXGUIButton::SetMuted(bool value) {
    if (unmutable) return;
    KXGUIImage::SetMuted(value);
    SwitchBody();
}

// Looks the body up again when the weak handle is empty. Unmuting a disabled button leaves the
// body off, since both conditions must hold.
void KXGUIButton::SwitchBody() {
    std::shared_ptr<ZN2DBody> touch = body.lock();
    if (!touch) {
        platform::SceneObject* object = sceneObject();
        if (object) touch = object->GetComponent<ZN2DBody>();
        body = touch;
    }
    if (touch) touch->SetEnabled(collisions && !Muted());
}

}  // namespace town
