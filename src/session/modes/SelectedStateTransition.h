// The selection transition into a named game mode.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "session/Session.h"
#include "session/modes/BaseTransitionBinding.h"

namespace town {

class Simulated;

class Session::SelectedStateTransition : public BaseTransitionBinding {
  public:
    // The modes reached read the game's selected object; the target is kept, not used.
    SelectedStateTransition(Simulated& targetSim, std::string state)
        : targetSim(&targetSim), targetState(std::move(state)) {}

    Simulated* const targetSim;
    const std::string targetState;
};

}  // namespace town
