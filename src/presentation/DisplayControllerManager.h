// The shared display services of one entity registry, handed to display controller clones.
#pragma once

namespace town {

// Holds nothing yet: the clone services join it with the display controllers.
class DisplayControllerManager {
  public:
    // Makes the expansion slots' for-sale sign prototype.
    DisplayControllerManager();
    DisplayControllerManager(const DisplayControllerManager&) = delete;
    DisplayControllerManager& operator=(const DisplayControllerManager&) = delete;
};

}  // namespace town
