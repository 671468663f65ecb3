// One tab of a tab bar: an atlas button made from the tab template for a category.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/toolkit/widgets/KXGUIAtlasButton.h"

namespace town {

class KXGUITabBar;
class KXTabCategory;

class KXGUITabButton : public KXGUIAtlasButton {
  public:
    static constexpr int32_t MAX_TAB_ICON_SIZE = 58;
    // Neighbouring tabs overlap by one pixel.
    static constexpr int32_t GAP_SIZE = -1;
    static constexpr const char* TAB_TEMPLATE = "Prefabs/GUI/Widgets/MarketplaceTab";

    // Not used by any behaviour.
    int32_t tabIndex = -1;
    // The bar whose node holds the button.
    KXGUITabBar* parentBar = nullptr;
    std::shared_ptr<KXTabCategory> category;

    KXGUITabButton() = default;

    // A copy of the tab template named "tab_" + the category's name under the bar, at
    // index x (sprite width + GAP_SIZE) pixels along x. Null (logged) when the template does
    // not give a tab button.
    static std::shared_ptr<KXGUITabButton> CreateTabButton(KXGUITabBar* parent,
                                                           std::shared_ptr<KXTabCategory> category,
                                                           int32_t index);
    // Keeps the category, shows its icon frame on the child "icon" fitted into
    // MAX_TAB_ICON_SIZE (an empty texture keeps the template's) and clicks the bar on a tap.
    void SetupCategory(std::shared_ptr<KXTabCategory> value);
    // Subclasses restyle a selected tab here.
    virtual void Selected(bool selected) {}
};

}  // namespace town
