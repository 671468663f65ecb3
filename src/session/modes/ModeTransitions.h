// The transition service answered by the play modes' selection transitions.
#pragma once

#include "session/modes/TransitionService.h"

namespace town {

class ModeTransitions : public TransitionService {
  public:
    std::shared_ptr<BaseTransitionBinding> BrowseRecipesTransition(Simulated& building) override;
    std::shared_ptr<BaseTransitionBinding> VendingTransition(Simulated& building) override;
};

}  // namespace town
