// Makes the scroll region, bar, list slot and scrollable dialog types and their template fields
// known to object templates.
#pragma once

namespace town {

class ScrollComponents {
  public:
    // Once; the element and image types must be registered first (their fields are inherited).
    static void Register();
};

}  // namespace town
