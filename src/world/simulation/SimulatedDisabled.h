// The state that takes an object out of the world at its next step.
#pragma once

#include <memory>

#include "world/simulation/SimulatedStateActionDefault.h"

namespace town {

class Simulated::Disabled {
  public:
    class DisabledState : public Simulated::StateActionDefault {
      public:
        // Clears the command in hand.
        void Enter(Simulation& simulation, Simulated& simulated) override;
        // True: the world removes the object in this step.
        bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    };

    // The one shared state; no kind's table uses it.
    static inline const std::shared_ptr<DisabledState> Disable = std::make_shared<DisabledState>();
};

}  // namespace town
