// One inventory tab: a category of stored items, with the count the inventory screen fills in.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Dictionary.h"
#include "gui/toolkit/widgets/KXTabCategory.h"

namespace town {

// Such a tab belongs to no micro event: MicroEventDID reads -1 and MicroEventOnly false
// whatever is set.
class KXInventoryCategory : public KXTabCategory {
  public:
    // "name" and "label" required; "display.material" and "type" when present; the count starts at
    // 0.
    explicit KXInventoryCategory(const DictPtr& cat);

    int32_t NumItems() const { return numItems; }
    void SetNumItems(int32_t value) { numItems = value; }

    // JSON text of {"name", "type", "texture", "label"}.
    std::string ToString() const;

  private:
    int32_t numItems = 0;
};

}  // namespace town
