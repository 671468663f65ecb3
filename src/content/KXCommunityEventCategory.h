// One tab of the community-event screen.
#pragma once

#include <string>

#include "foundation/Dictionary.h"
#include "gui/toolkit/widgets/KXTabCategory.h"

namespace town {

// Such a tab belongs to no micro event: MicroEventDID reads -1 and MicroEventOnly false
// whatever is set.
class KXCommunityEventCategory : public KXTabCategory {
  public:
    // "name" and "label" required; "display.material" and "type" when present.
    explicit KXCommunityEventCategory(const DictPtr& cat);

    // JSON text of {"name", "type", "texture", "label"}.
    std::string ToString() const;
};

}  // namespace town
