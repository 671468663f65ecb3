/*
 * Makes a button's sprite change size in a pulse when a touch begins on it. The tap component's
 * begin event starts a one-shot pulse, and the pulser's update callback copies its current size
 * onto the sprite.
 */
#include "gui/toolkit/KXGUIPulseButton.h"

#include "gui/toolkit/Listener.h"
#include "gui/toolkit/TapButton.h"
#include "gui/toolkit/ZNSprite.h"
#include "platform/engine/SceneObject.h"

namespace town {

void KXGUIPulseButton::Awake() {
    KXGUIButton::Awake();
    InitializePulser(RestingSize, Amplitude, Period, nullptr);
    platform::SceneObject* object = sceneObject();
    // Without a TapButton on the same object the pulser still exists, but no touch starts it.
    auto tap = object ? object->GetComponent<TapButton>() : nullptr;
    if (tap)
        tap->BeginEvent.AddListener(Listener<void()>::Of(this, &KXGUIPulseButton::OnTouchBegin));
}

void KXGUIPulseButton::OnDestroy() {
    if (pulser) pulser->Destroy();
    KXGUIButton::OnDestroy();
}

// Replaces any earlier pulser after destroying it. The update callback holds a raw this, so the
// pulser must not run on past the button; OnDestroy ends it first.
void KXGUIPulseButton::InitializePulser(platform::Vector2 restingSize, float amplitude,
                                        float period, Callback onCompleteCallback) {
    if (pulser) pulser->Destroy();
    pulser = std::make_unique<DeferredPulser>(
        restingSize, amplitude, period, [this] { OnPulserUpdate(); },
        std::move(onCompleteCallback));
}

void KXGUIPulseButton::OnPulserUpdate() {
    if (ZNSprite* picture = sprite()) picture->SetSize(pulser->Size());
}

void KXGUIPulseButton::OnTouchBegin() {
    if (pulser) pulser->PulseOneShot();
}

}  // namespace town
