// The rotate button: mirrors the selected object, enabled when it may be flipped.
#pragma once

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Simulated;
class Simulation;

class Session::RotateControl : public BaseControlBinding {
  public:
    // simulation is given for a building under construction (its fence and scaffolding turn
    // with it); may be null.
    RotateControl(Simulated& toRotate, bool isEnabled, Simulation* simulation);

    // Nothing while disabled; else "Rotate" and the flip.
    void Click(Session& session);
    // Alpha 1 when enabled, 0.25 when not.
    void DynamicUpdate(Session& session) override;

    Simulated* const toRotate;
    const bool isEnabled;
    Simulation* const simulation;
};

}  // namespace town
