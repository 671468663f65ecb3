// The base of building and annex states: the default state plus a refresh of the object's
// controls.
#pragma once

#include "world/simulation/SimulatedStateActionDefault.h"

namespace town {

class Simulated::StateActionBuildingDefault : public Simulated::StateActionDefault {
  public:
    // Called through Simulated::UpdateControls while the state is current; does nothing here.
    virtual void UpdateControls(Simulation& /*simulation*/, Simulated& /*simulated*/) {}
};

}  // namespace town
