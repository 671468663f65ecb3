// One category of a tabbed screen: the tab's key, its label, icon and micro-event binding.
#pragma once

#include <cstdint>
#include <string>

namespace town {

// The store, inventory and community-event screens implement it for their own categories.
class KXTabCategory {
  public:
    virtual ~KXTabCategory() = default;

    // The tab's key; the tab button is named "tab_" + Name.
    virtual std::string Name() const = 0;
    // The text shown in the screen's name label, passed through the language tables.
    virtual std::string Label() const = 0;
    // The screen's own kind of category.
    virtual std::string Type() const = 0;
    // The atlas frame of the tab icon; empty keeps the template's icon.
    virtual std::string Texture() const = 0;
    // Negative when the tab does not depend on a micro event.
    virtual int32_t MicroEventDID() const = 0;
    // The tab is shown only while its micro event is not completed.
    virtual bool MicroEventOnly() const = 0;
};

}  // namespace town
