// The debug switches the world behaviours obey: the session's debug manager answers.
#pragma once

namespace town {

class Simulation;

// Service: a world's Simulation::services->debugSwitches. Without the service (a bare world)
// every switch is off.
class DebugSwitchService {
  public:
    virtual ~DebugSwitchService() = default;

    // Whether the world's switch for free object placement is on; off without a debug manager.
    virtual bool FreePlacement(const Simulation& world) const = 0;
};

}  // namespace town
