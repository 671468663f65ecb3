// The play modes' selection transitions of world objects: the world behaviours ask, the play
// modes answer.
#pragma once

#include <memory>

namespace town {

class BaseTransitionBinding;
class Simulated;

// Service: a world's Simulation::services->transitions. Without the service (a bare world) an
// object gets no selection transition.
class TransitionService {
  public:
    virtual ~TransitionService() = default;

    // The window transition of a resident: "UnitBusy" when busy, else "UnitIdle".
    virtual std::shared_ptr<BaseTransitionBinding> UnitTransition(Simulated& resident,
                                                                  bool busy) = 0;
    // The transition that shows the chest's reward and sends it CLICKED.
    virtual std::shared_ptr<BaseTransitionBinding> ShowTreasureRewardTransition(
        Simulated& chest) = 0;
};

}  // namespace town
