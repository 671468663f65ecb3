// The base of the guidance steps that target the town itself: the camera framing they share.
#pragma once

#include "guidance/SessionActionDefinition.h"
#include "platform/engine/Vector2.h"

namespace town {

class KXCamera;

class SimulationSessionActionDefinition : public SessionActionDefinition {
  public:
    // The share of the screen height kept clear around a framed target.
    static constexpr float kFrameSafeZone = 0.75f;

    // Pans the camera until the world point lies inside the safe zone.
    static void FrameCamera(KXCamera& camera, platform::Vector2 worldTarget);

  protected:
    SimulationSessionActionDefinition() = default;
};

}  // namespace town
