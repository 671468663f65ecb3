/*
 * Runs one offer slot, above all the starburst that marks it as selected. CreateVendorSlot copies
 * the slot from a template and sends taps to the screen's HighlightSlot; the screen fills the
 * picture and badge itself, then calls SetEmpty before SetHighlight, which depends on the empty
 * flag. An animated highlight only records a transition in the slot's fields. Update advances it
 * each frame through Step, which grows or shrinks the starburst and, once it is grown, spins or
 * pulses it.
 */
#include "gui/screens/vending/KXGUIVendorSlot.h"

#include <algorithm>

#include "foundation/Easing.h"
#include "foundation/ServiceRegistry.h"
#include "gui/screens/vending/KXGUIVendorScreen.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/SoundService.h"
#include "session/Session.h"

namespace town {

namespace {

constexpr float kDepthStep = 0.04f;

void PlaySound(Session* session, const std::string& id) {
    if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
        sounds->Play(session ? session->TheSoundEffectManager : nullptr, id);
}

// Eases in and out between the two values, with t held to 0 to 1. From 0 to 1, t = 0.25 gives
// 0.0625 * 2.5 = 0.15625; from 1 to 0 it gives 0.84375.
float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

}  // namespace

void KXGUIVendorSlot::RegisterComponentType() {
    KXGUI::RegisterComponentTypes();
    if (platform::ComponentRegistry::Find("KXGUIVendorSlot")) return;
    platform::ComponentRegistry::Register<KXGUIVendorSlot>("KXGUIVendorSlot")
        .Inherit<KXGUIElement>();
}

std::string KXGUIVendorSlot::GetSessionActionId(const VendorDefinition& vendorDef) {
    return "Slot_" + std::to_string(vendorDef.did);
}

// Returns null if the template, its copy or the slot component is missing, and the screen then
// stops adding slots. The tap action keeps plain pointers to the slot, session and screen, so all
// three must live as long as the slot can be tapped.
std::shared_ptr<KXGUIVendorSlot> KXGUIVendorSlot::CreateVendorSlot(
    Session* session, KXGUIVendorScreen* vendorScreen) {
    RegisterComponentType();
    auto widget = platform::Resources::Load<platform::ObjectTemplate>(kTemplate);
    if (!widget) return nullptr;
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(widget);
    std::shared_ptr<KXGUIVendorSlot> slot = copy ? copy->GetComponent<KXGUIVendorSlot>() : nullptr;
    if (!slot) return nullptr;
    slot->BindChildren();
    slot->SetHighlight(false, false);
    KXGUIVendorSlot* raw = slot.get();
    if (raw->slotBackground)
        raw->AttachActionToButton(raw->slotBackground, [raw, session, vendorScreen] {
            // The flag is read at the time of the tap, so a slot that has sold out since it was
            // made plays the error sound and leaves the selection alone.
            if (raw->Empty()) {
                PlaySound(session, "Error");
                return;
            }
            PlaySound(session, "HighlightItem");
            if (vendorScreen) vendorScreen->HighlightSlot(session, raw);
        });
    return slot;
}

// May be called repeatedly, as happens to the special slot on each Setup. The positions are saved
// only when the child is first found, because SetEmpty moves these images later and a second
// reading would take a shifted place as the base.
void KXGUIVendorSlot::BindChildren() {
    if (!selectionStarburst) {
        selectionStarburst = FindChildAs<KXGUIAtlasImage>("selection_starburst");
        if (selectionStarburst) starburstPosition = selectionStarburst->tform()->localPosition();
    }
    if (!slotBackground) slotBackground = FindChildAs<KXGUIAtlasButton>("slot_background");
    if (!quantityLabel) quantityLabel = FindChildAs<KXGUILabel>("quantity_label");
    if (!quantityCircle) quantityCircle = FindChildAs<KXGUIAtlasImage>("quantity_circle");
    if (!itemIcon) {
        itemIcon = FindChildAs<KXGUIAtlasImage>("icon");
        if (itemIcon) iconPosition = itemIcon->tform()->localPosition();
    }
    if (!lockedMask) lockedMask = FindChildAs<KXGUIAtlasImage>("locked_mask");
}

// Depths are computed from the saved positions, not the current ones, so repeated calls do not add
// up: a base z of 1.0 gives 1.04 when empty and 0.96 when stocked, however often it is set.
void KXGUIVendorSlot::SetEmpty(bool setting, bool specialVendingSlot) {
    empty = setting;
    // For the special offer the background is hidden when empty and the depths stay as they are.
    if (specialVendingSlot) {
        if (slotBackground) slotBackground->SetVisible(!setting);
    } else {
        // An empty slot's picture sinks behind the frame; a stocked one sits in front of it.
        const float dz = setting ? kDepthStep : -kDepthStep;
        if (itemIcon)
            itemIcon->tform()->SetLocalPosition(
                {iconPosition.x, iconPosition.y, iconPosition.z + dz});
        if (selectionStarburst)
            selectionStarburst->tform()->SetLocalPosition(
                {starburstPosition.x, starburstPosition.y, starburstPosition.z + dz});
    }
    if (lockedMask) lockedMask->SetVisible(setting);
}

// An empty slot, or a call that skips the animation, switches the starburst's visibility at once.
// Otherwise the starburst grows over one second or shrinks over 0.2 seconds.
void KXGUIVendorSlot::SetHighlight(bool highlight, bool skipAnimation) {
    if (!skipAnimation && !empty) {
        StopAllRoutines();
        if (highlight)
            AnimateIn(1.0f);
        else
            AnimateOut(0.2f);
        return;
    }
    if (selectionStarburst) selectionStarburst->SetVisible(highlight);
}

// The scale is zeroed together with showing the image, so it does not appear at full size for a
// frame before Step starts growing it.
void KXGUIVendorSlot::AnimateIn(float duration) {
    transitioning = true;
    growing = true;
    animElapsed = 0.0f;
    animDuration = duration;
    if (selectionStarburst) {
        selectionStarburst->SetVisible(true);
        selectionStarburst->tform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
}

// The starburst stays visible while it shrinks; Step hides it at the end. It starts from full
// scale, whatever the pulse had left.
void KXGUIVendorSlot::AnimateOut(float duration) {
    transitioning = true;
    growing = false;
    animElapsed = 0.0f;
    animDuration = duration;
    if (selectionStarburst) selectionStarburst->tform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void KXGUIVendorSlot::Update() {
    platform::Engine* engine = platform::Engine::Current();
    Step(engine ? static_cast<float>(engine->deltaTime()) : 0.0f);
}

void KXGUIVendorSlot::Step(float dt) {
    if (!selectionStarburst) return;
    platform::Transform* burst = selectionStarburst->tform();
    if (transitioning) {
        // A duration of zero or less gives 2, which ends the transition on this step and avoids
        // dividing by zero.
        const float t = animDuration > 0.0f ? animElapsed / animDuration : 2.0f;
        if (t > 1.0f) {
            if (growing) {
                // The pulse starts at its low end and rises, so nothing is carried over from an
                // earlier selection.
                if (isSpecial) {
                    tintValue = TINT_LOW;
                    scaleValue = SCALE_LOW;
                    lerpHigh = true;
                    specialInterp = 0.0f;
                }
            } else {
                selectionStarburst->SetVisible(false);
            }
            transitioning = false;
            return;
        }
        const float s =
            growing ? Easing::EaseOutElastic(0.0f, 1.0f, t) : Easing::Linear(1.0f, 0.0f, t);
        burst->SetLocalScale({s, s, s});
        // Time is added after drawing, so the first step shows the starting scale. With a duration
        // of 0.2 and steps of 0.1, t is 0, 0.5 and 1, and the fourth step ends the transition.
        animElapsed += dt;
        return;
    }
    if (!selectionStarburst->Visible()) return;
    if (!isSpecial) {
        // Scaled by the frame time, so the spin speed does not depend on the frame rate.
        burst->Rotate({0.0f, 0.0f, 1.0f}, -dt * 57.29578f);
        return;
    }
    // One swing takes PULSE_RATE in the units of dt; then the phase restarts and the direction
    // flips, so a full rise and fall takes twice that.
    specialInterp += dt / PULSE_RATE;
    if (specialInterp > 1.0f) {
        specialInterp = 0.0f;
        lerpHigh = !lerpHigh;
    }
    const float from = lerpHigh ? 0.0f : 1.0f;
    const float to = lerpHigh ? 1.0f : 0.0f;
    // Tint and scale share this factor and therefore peak together; at 0.5 each is halfway between
    // its low and high value.
    const float k = SmoothStep(from, to, specialInterp);
    tintValue = TINT_LOW + (TINT_HIGH - TINT_LOW) * k;
    scaleValue = SCALE_LOW + (SCALE_HIGH - SCALE_LOW) * k;
    selectionStarburst->SetColor(platform::Color(tintValue, tintValue, tintValue, 1.0f));
    burst->SetLocalScale({scaleValue, 1.0f, 1.0f});
}

}  // namespace town
