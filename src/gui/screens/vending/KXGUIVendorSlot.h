// One offer slot of the vendor window: the item icon, the remaining-count badge and the
// highlight of a selected slot (spinning on a general slot, pulsing on the special one).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "economy/vending/VendorDefinition.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIAtlasButton;
class KXGUIAtlasImage;
class KXGUILabel;
class KXGUIVendorScreen;
class Session;

class KXGUIVendorSlot : public KXGUIElement {
  public:
    static constexpr float PULSE_RATE = 0.75f;
    static constexpr float TINT_LOW = 0.5f;
    static constexpr float TINT_HIGH = 0.75f;
    static constexpr float SCALE_LOW = 1.0f;
    static constexpr float SCALE_HIGH = 1.2f;
    static constexpr const char* kTemplate = "Prefabs/GUI/Widgets/VendorSlot";

    KXGUIAtlasImage* selectionStarburst = nullptr;
    KXGUIAtlasButton* slotBackground = nullptr;
    KXGUILabel* quantityLabel = nullptr;
    KXGUIAtlasImage* quantityCircle = nullptr;
    KXGUIAtlasImage* itemIcon = nullptr;
    KXGUIAtlasImage* lockedMask = nullptr;

    // Registers the class for object templates.
    static void RegisterComponentType();
    // A new general slot of the template, bound to select itself on the screen; none without
    // the template.
    static std::shared_ptr<KXGUIVendorSlot> CreateVendorSlot(Session* session,
                                                             KXGUIVendorScreen* vendorScreen);
    // "Slot_{0}" with the vendor's did.
    static std::string GetSessionActionId(const VendorDefinition& vendorDef);

    // Binds each child not bound yet and remembers the template positions of the icon and the
    // highlight.
    void BindChildren();
    void SetEmpty(bool setting, bool specialVendingSlot);
    void SetHighlight(bool highlight, bool skipAnimation);
    void AnimateIn(float duration);
    void AnimateOut(float duration);

    int32_t SlotID() const { return slotId; }
    // Negative ids are ignored.
    void SetSlotID(int32_t value) {
        if (value >= 0) slotId = value;
    }
    bool IsSpecial() const { return isSpecial; }
    void SetSpecial(bool value) { isSpecial = value; }
    bool Empty() const { return empty; }
    bool Transitioning() const { return transitioning; }
    float TintValue() const { return tintValue; }
    float ScaleValue() const { return scaleValue; }

    // The highlight's spin, grow/shrink and pulse, on the engine's frame time.
    void Update() override;
    // One frame of dt seconds of the highlight's effects.
    void Step(float dt);

  private:
    int32_t slotId = 0;
    bool empty = false;
    platform::Vector3 iconPosition;
    platform::Vector3 starburstPosition;
    bool isSpecial = false;
    bool transitioning = false;
    bool lerpHigh = true;
    float specialInterp = 0.0f;
    float tintValue = TINT_LOW;
    float scaleValue = SCALE_LOW;
    // The running grow (in) or shrink (out) of the highlight.
    bool growing = false;
    float animElapsed = 0.0f;
    float animDuration = 0.0f;
};

}  // namespace town
