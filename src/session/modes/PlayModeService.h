// What the world asks of the session's current play mode: the resident task states ask, the
// play modes answer.
#pragma once

namespace town {

class Session;

// Service: a world's Simulation::services->playModes. Without the service (a bare world) no
// mode moves a building.
class PlayModeService {
  public:
    virtual ~PlayModeService() = default;

    // Whether the session's current mode moves a building (a dragged target is not followed).
    virtual bool MovingBuildings(Session& session) const = 0;
};

}  // namespace town
