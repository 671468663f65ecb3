// Makes the toolkit's sprite, library and bundle components known to templates.
#pragma once

namespace town {

class ToolkitComponents {
  public:
    // Registers each type and its template fields once; later calls do nothing.
    static void Register();
};

}  // namespace town
