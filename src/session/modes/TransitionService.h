// The selection transitions the world objects hand the play modes: the world behaviours ask, the
// play modes answer.
#pragma once

#include <memory>

namespace town {

class BaseTransitionBinding;
class Simulated;

// Service: a world's Simulation::services->transitions. Without the service (a bare world) a
// selected object keeps the transition it has.
class TransitionService {
  public:
    virtual ~TransitionService() = default;

    // The selection transitions of a craft building and of a vendor.
    virtual std::shared_ptr<BaseTransitionBinding> BrowseRecipesTransition(Simulated& building) = 0;
    virtual std::shared_ptr<BaseTransitionBinding> VendingTransition(Simulated& building) = 0;
};

}  // namespace town
