// The common base of the states that pay premium currency to finish an object's timer at once.
#pragma once

#include "content/Cost.h"
#include "world/simulation/SimulatedStateActionDefault.h"

namespace town {

// Entered from the kind's rush offer (Simulated::RushParameters) once the player confirms. The
// priming state or game mode has written variable "rush_percent", the share of the timer left.
class Simulated::RushingSomething : public Simulated::StateActionDefault {
  public:
    // In order: clears the command in hand and the interaction state, cancels the running timer
    // (CancelCurrentCommands), sends the object a COMPLETE from itself due at once, charges the
    // rush cost prorated by "rush_percent" when the player can pay it (nothing otherwise; the
    // rush completes either way) and drops the rush offer. A missing "rush_percent" is a
    // KeyNotFoundException and one that is not a number an InvalidCastException, both after
    // the COMPLETE is sent and before anything is charged.
    void Enter(Simulation& simulation, Simulated& simulated) override;

    // Removes every queued COMPLETE from the object to itself, so the running timer cannot
    // complete a second time.
    virtual void CancelCurrentCommands(Simulation& simulation, Simulated& simulated);
    // The full price of the rush (before proration); must not be null.
    virtual CostPtr GetRushCost(Simulation& simulation, Simulated& simulated) = 0;
};

}  // namespace town
