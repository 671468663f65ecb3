// Makes the label, pulse, meter and indicator widgets and their template fields known to
// object templates.
#pragma once

namespace town {

class WidgetComponents {
  public:
    // Once; the element and button types must be registered first (their fields are inherited).
    static void Register();
};

}  // namespace town
