// Selecting a claimable treasure chest claims it: no change of mode, the chest clicks itself.
#pragma once

#include "gamestate/Identity.h"
#include "session/Session.h"
#include "session/modes/BaseTransitionBinding.h"

namespace town {

class Simulated;

class Session::ShowTreasureRewardTransition : public BaseTransitionBinding {
  public:
    // Keeps the chest's identity, not the object: the chest may be gone when this is applied.
    explicit ShowTreasureRewardTransition(Simulated& toShow);

    const Identity treasureId;
};

}  // namespace town
