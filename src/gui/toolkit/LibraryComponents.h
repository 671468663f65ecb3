// Makes the toolkit's views, touch world, buttons, scroll region and text sprites known to
// templates.
#pragma once

namespace town {

class LibraryComponents {
  public:
    // Registers each type and its template fields once; later calls do nothing.
    static void Register();
};

}  // namespace town
