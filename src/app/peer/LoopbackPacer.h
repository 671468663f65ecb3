// Paces engine frames to the backend's I/O, so that each frame sees the backend replies of the one
// before it, as a frame of a running game would.
#pragma once

#include "platform/engine/Component.h"

namespace town::peer {

// Frames run faster than loopback I/O: at the start of each frame this waits (up to a cap)
// until no request of the backend core's queue is still in flight.
class LoopbackPacer : public platform::Component {
  public:
    void Update() override;

  private:
    static bool InFlight();
};

}  // namespace town::peer
