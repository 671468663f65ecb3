// The rush button: back to the selected mode, whose timebar offers the rush.
#pragma once

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Simulated;

class Session::RushControl : public BaseControlBinding {
  public:
    explicit RushControl(Simulated& toRush);

    // "SelectedPlaying" in a new screen context.
    void Click(Session& session);

    Simulated* const toRush;
};

}  // namespace town
