// Records what a resident or a wanderer did in the world: their states ask, gamestate's recorded
// actions answer.
#pragma once

#include <cstdint>

namespace town {

class Simulated;
class Simulation;

// Service: a world's Simulation::services->residentRecords. Without the service (a bare world)
// nothing is recorded.
class ResidentRecordService {
  public:
    virtual ~ResidentRecordService() = default;

    // Each record goes to the world's change callback; a world without one records nothing.
    // "tw" for the tapped wanderer.
    virtual void RecordTapWanderer(Simulation& simulation, Simulated& wanderer) = 0;
    // "hw" for the wanderer hidden until that epoch second.
    virtual void RecordHideWanderer(Simulation& simulation, Simulated& wanderer,
                                    uint64_t hideExpiresAt) = 0;
};

}  // namespace town
