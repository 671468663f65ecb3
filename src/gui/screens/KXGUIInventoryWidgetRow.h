// One row of the HUD's goods column: a good's icon, which pulls the good out, and its stock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/toolkit/KXGUIElement.h"

namespace town {

class KXGUILabel;
class KXGUIPulseButton;
class ResourceManager;
class SoundEffectManager;
namespace Quen {
class ZNEvent;
}

class KXGUIInventoryWidgetRow : public KXGUIElement {
  public:
    using UiEventCallback = std::function<void(Quen::ZNEvent& evt)>;
    using DragCallback = std::function<void(int32_t productId, Quen::ZNEvent& evt)>;

    static void RegisterComponentType();

    // Set on the row template; the icon's template values give its pulse.
    std::shared_ptr<KXGUIPulseButton> Icon;
    std::shared_ptr<KXGUILabel> Label;

    // The icon's drag button pulls the good; the row's own one reports to onUiEventCallback.
    void Initialize(SoundEffectManager* sfxMgr, UiEventCallback onUiEventCallback,
                    DragCallback onDragCallback, const std::string& textureName);
    // Also the guidance tags "GrubWidget_Row_<id>" and "GrubWidget_Icon_<id>".
    void SetProductToTrack(int32_t productId);
    // Writes the label only when the number differs from the one shown.
    void SetAmount(int32_t quantity);
    // Hidden outside the two screen-y thresholds; then the stock less this frame's deductions.
    void OnUpdate(ResourceManager* resourceMgr, float topHideThreshold, float bottomHideThreshold);
    void PulseError() { PulseError(3); }
    // count more pulses of the icon with a red label; ResetToNeutral when they end.
    void PulseError(int32_t count);
    // White label.
    void ResetToNeutral();
    // The row's, the icon's and the label's renderers.
    void SetVisible(bool viz) override;
    void SetRecipeIcon(const std::string& texture);
    // The icon's touches: first to the widget, then on TOUCH_BEGIN the pull of the good.
    void HandleDragEvent(const Quen::ZNEvent& evt);
    void IncrementDeductionsForTick() { ++fakeDeduction; }
    int32_t Product() const { return productId; }
    int32_t Amount() const { return amount; }

  private:
    void OnRowDragEvent(const Quen::ZNEvent& evt);

    int32_t amount = 0;
    int32_t productId = 0;
    int32_t fakeDeduction = 0;
    DragCallback onDragCallback;
    UiEventCallback onUiEventCallback;
    SoundEffectManager* sfxMgr = nullptr;
};

}  // namespace town
