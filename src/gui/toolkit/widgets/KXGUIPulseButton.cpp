/*
 * Ties a touch on the button to a one-shot size pulse. Awake sets up the pulser before it adds the
 * touch listener, OnTouchBegin starts a pulse, and the pulser calls back into OnPulserUpdate,
 * which copies its current size to the sprite.
 */
#include "gui/toolkit/widgets/KXGUIPulseButton.h"

#include "gui/toolkit/Listener.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/TapButton.h"

namespace town {

void KXGUIPulseButton::Awake() {
    KXGUIAtlasButton::Awake();
    InitializePulser(RestingSize, Amplitude, Period, nullptr);
    if (TapButton* tap = button())
        tap->BeginEvent.AddListener(Listener<void()>::Of(this, &KXGUIPulseButton::OnTouchBegin));
}

void KXGUIPulseButton::OnDestroy() {
    if (pulser) pulser->Destroy();
    KXGUIAtlasButton::OnDestroy();
}

void KXGUIPulseButton::InitializePulser(platform::Vector2 restingSize, float amplitude,
                                        float period, Callback onCompleteCallback) {
    // The old pulser is destroyed before it is replaced, because its callback holds a raw pointer
    // to this button.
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
