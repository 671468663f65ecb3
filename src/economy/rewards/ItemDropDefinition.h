// What one item drop is: its did, its pooled sprite, where it flies and whether it waits for a tap.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Vector2.h"
#include "presentation/IDisplayController.h"

namespace town {

class ItemDropDefinition {
  public:
    ItemDropDefinition(int32_t did, std::shared_ptr<IDisplayController> displayController,
                       platform::Vector2 cleanupScreenDestination, bool forceTapToCollect)
        : did(did),
          displayController(std::move(displayController)),
          cleanupScreenDestination(cleanupScreenDestination),
          forceTapToCollect(forceTapToCollect) {}

    int32_t Did() const { return did; }
    const std::shared_ptr<IDisplayController>& DisplayController() const {
        return displayController;
    }
    bool ForceTapToCollect() const { return forceTapToCollect; }
    // Screen pixels, origin bottom left.
    platform::Vector2 CleanupScreenDestination() const { return cleanupScreenDestination; }
    void SetCleanupScreenDestination(platform::Vector2 destination) {
        cleanupScreenDestination = destination;
    }

  private:
    int32_t did;
    std::shared_ptr<IDisplayController> displayController;
    platform::Vector2 cleanupScreenDestination;
    bool forceTapToCollect;
};

}  // namespace town
