// A state of a kind of world object (Simulated::StateAction): one shared object per state per
// kind, holding no per-object data.
#pragma once

#include <string>

namespace town {

class Session;
class Simulated;
class Simulation;

class SimulatedStateAction {
  public:
    virtual ~SimulatedStateAction() = default;
    // Runs on entering the state (at creation or after a transition).
    virtual void Enter(Simulation& simulation, Simulated& simulated) = 0;
    // Runs when a transition leaves the state, before the next state's Enter.
    virtual void Leave(Simulation& simulation, Simulated& simulated) = 0;
    // Once per step while current; true when the object is finished and leaves the world.
    virtual bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) = 0;
    // The state's plain class name, for log lines.
    virtual std::string ToString() const;
};

}  // namespace town
