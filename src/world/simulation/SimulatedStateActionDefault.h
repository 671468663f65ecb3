// The default base of world-object states: a step that never finishes and a Leave that does
// nothing.
#pragma once

#include "world/simulation/Simulated.h"

namespace town {

// Shared by every object of a kind; holds no per-object data.
class Simulated::StateActionDefault : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override = 0;
    // False: the object stays in the world.
    bool Simulate(Simulation& /*simulation*/, Simulated& /*simulated*/,
                  Session& /*session*/) override {
        return false;
    }
    void Leave(Simulation& /*simulation*/, Simulated& /*simulated*/) override {}
};

}  // namespace town
