// The rotate button: mirrors the selected object, enabled when it may be flipped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Simulated;
class Simulation;

class Session::RotateControl : public BaseControlBinding {
  public:
    // simulation is given for a building under construction (its fence and scaffolding turn
    // with it); may be null.
    RotateControl(Simulated& toRotate, bool isEnabled, Simulation* simulation)
        : toRotate(&toRotate), isEnabled(isEnabled), simulation(simulation) {
        Initialize(nullptr, nullptr, "Rotate");
    }

    Simulated* const toRotate;
    const bool isEnabled;
    Simulation* const simulation;
};

}  // namespace town
