// The annex behaviour: a loaded building that is an annex of a crafting hub.
#pragma once

#include "world/simulation/Simulated.h"

namespace town {

class Simulated::Annex {
  public:
    Annex() = delete;

    // Gives the object's entity its annex data (an AnnexEntity around it) and returns the same
    // object.
    static Simulated& Extend(Simulated& simulated, Simulation& simulation);
};

}  // namespace town
