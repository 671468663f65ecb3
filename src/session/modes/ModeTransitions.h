// The transition service answered by the play modes' selection transitions.
#pragma once

#include <memory>

#include "session/modes/TransitionService.h"

namespace town {

class ModeTransitions : public TransitionService {
  public:
    std::shared_ptr<BaseTransitionBinding> BrowseRecipesTransition(Simulated& building) override;
    std::shared_ptr<BaseTransitionBinding> VendingTransition(Simulated& building) override;
    std::shared_ptr<BaseTransitionBinding> UnitTransition(Simulated& resident, bool busy) override;
    std::shared_ptr<BaseTransitionBinding> ShowTreasureRewardTransition(Simulated& chest) override;
};

}  // namespace town
