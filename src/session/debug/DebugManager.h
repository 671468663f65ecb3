// The debug menu's switches that the world's drawing and debug operations read.
#pragma once

namespace town {

// One per session; the debug menu flips the switches and then asks the world to apply them.
class DebugManager {
  public:
    // The world objects' hit boxes.
    bool showHitBoxes = false;
    // The world objects' footprints.
    bool showFootprints = false;
    // The outlines of every expansion slot.
    bool showExpansionBorders = false;
    // Free object placement: objects go anywhere and the game raises no triggers.
    bool debugPlaceObjects = false;
    // The frame-rate overlay.
    bool framerateCounter = false;
    // The world camera moves freely, past the town's bounds.
    bool freeCameraMode = false;
};

}  // namespace town
