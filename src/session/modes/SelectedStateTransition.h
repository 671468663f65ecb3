// The selection transition into a named game mode.
#pragma once

#include <string>

#include "session/Session.h"
#include "session/modes/BaseTransitionBinding.h"

namespace town {

class Simulated;

class Session::SelectedStateTransition : public BaseTransitionBinding {
  public:
    // Applying changes to state in a new screen context. The modes reached read the game's
    // selected object, which the caller sets first; the target is kept, not used.
    SelectedStateTransition(Simulated& targetSim, std::string state);

    Simulated* const targetSim;
    const std::string targetState;
};

}  // namespace town
