// Blocks every touch on the town for a moment (a bursting recipe drop): the item drops ask,
// guided play's interaction restrictions answer.
#pragma once

namespace town {

// Service: a game's services.touchBlocks (the game of the drop's session). Without it touches
// stay free.
class TouchBlockService {
  public:
    virtual ~TouchBlockService() = default;

    // Blocks (true) or frees (false) every touch on world objects, expansions and the GUI.
    virtual void BlockAllTouches(bool block) = 0;
};

}  // namespace town
