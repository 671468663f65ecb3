// One production-slot widget of the crafting window's row: product icon, time left, the rush
// (or slot purchase) button with its price and the watch-ad button. Pooled by the window.
#pragma once

#include <memory>

#include "gui/toolkit/KXGUIElement.h"

namespace town {

class KXGUIAtlasButton;
class KXGUIAtlasImage;
class KXGUILabel;

class KXGUIProductionSlot : public KXGUIElement {
  public:
    static constexpr const char* kTemplate = "Prefabs/GUI/Widgets/CraftProductionSlot";

    KXGUILabel* label = nullptr;
    KXGUIAtlasImage* icon = nullptr;
    KXGUIAtlasImage* background = nullptr;
    KXGUIAtlasButton* rushButton = nullptr;
    KXGUIAtlasButton* watchADButton = nullptr;
    KXGUILabel* rushCostLabel = nullptr;

    // Registers the class for object templates.
    static void RegisterComponentType();
    // A new widget named "ProductionSlot", empty; none without the template.
    static std::shared_ptr<KXGUIProductionSlot> Create();
    // Back to the pool: buttons unmuted, detached, inactive, both buttons' taps cleared.
    void Deactivate();

  private:
    void BindChildren();
};

}  // namespace town
