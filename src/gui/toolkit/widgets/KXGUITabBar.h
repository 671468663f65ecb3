// A strip of tab buttons made from a screen's categories, with the selection look and the
// tab-change event.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"

namespace town {

class KXGUIScrollRegion;
class KXGUITabButton;
class KXTabCategory;
class Session;

class KXGUITabBar : public KXGUIElement {
  public:
    // Category name -> category, in insertion order.
    using Categories = tsl::ordered_map<std::string, std::shared_ptr<KXTabCategory>>;

    // Optional, set in the object template: once it is ready the first tab is clicked.
    std::shared_ptr<KXGUIScrollRegion> scrollRegion;
    // The atlas frames of a selected and an unselected tab; set in the object template.
    std::string onTexture;
    std::string offTexture;
    // None before the first click.
    std::shared_ptr<KXGUITabButton> selected;
    // In creation order.
    std::vector<std::shared_ptr<KXGUITabButton>> buttons;
    ZNTextureLibrary::FoundMaterial foundOnMat;
    ZNTextureLibrary::FoundMaterial foundOffMat;
    EventDispatcher<KXGUITabButton*> TabChangeEvent;

    KXGUITabBar() = default;

    // Destroys the current buttons, then makes one per category, skipping a micro-event
    // category whose event is not running, not active, or (MicroEventOnly) completed.
    void SetupCategories(const Categories& categories, Session* session);
    // An index outside the buttons does nothing.
    void TabClick(int32_t index);
    // The selected button again does nothing; else the old selection shows the off frame, the
    // button the on frame, and TabChangeEvent fires with it.
    void TabClick(KXGUITabButton* button);
    // The first button whose object has the name; inactive ones only when asked.
    std::shared_ptr<KXGUITabButton> FindButton(std::string_view name, bool includeInactive) const;

    // Finds the two frames in the view's texture library.
    void OnEnable() override;
    // With a scroll region, its ready event clicks the first tab (at once when it is ready).
    void Start() override;
};

}  // namespace town
