// The selection transitions the world objects hand the play modes: the world behaviours (craft
// buildings, vendors, the resident's window, the treasure chest's reward view) ask, the play
// modes answer.
#pragma once

#include <memory>

namespace town {

class BaseTransitionBinding;
class Simulated;

// Service: a world's Simulation::services->transitions. Without the service (a bare world) a
// selected object keeps the transition it has, and gets none it has not.
class TransitionService {
  public:
    virtual ~TransitionService() = default;

    // The selection transitions of a craft building and of a vendor.
    virtual std::shared_ptr<BaseTransitionBinding> BrowseRecipesTransition(Simulated& building) = 0;
    virtual std::shared_ptr<BaseTransitionBinding> VendingTransition(Simulated& building) = 0;
    // The window transition of a resident: "UnitBusy" when busy, else "UnitIdle".
    virtual std::shared_ptr<BaseTransitionBinding> UnitTransition(Simulated& resident,
                                                                  bool busy) = 0;
    // The transition that shows the chest's reward and sends it CLICKED.
    virtual std::shared_ptr<BaseTransitionBinding> ShowTreasureRewardTransition(
        Simulated& chest) = 0;
};

}  // namespace town
