// The base of the residents' short timed animations (refusing shown food, eating, cheering).
#pragma once

#include <optional>
#include <string>

#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/SimulatedStateActionDefault.h"

namespace town {

// Shows a display state (and a thought) for AnimationLength seconds, then COMPLETE to itself.
// A member's own Enter runs this entry first, then its additions.
class Simulated::Resident::TransitionallyAnimating : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // Back to "default" with no thought.
    void Leave(Simulation& simulation, Simulated& simulated) override;

    // In this slot order.
    virtual std::string DisplayStateName() const = 0;
    virtual std::optional<std::string> DisplayThoughtStateName() const = 0;
    // The thought bubble's picture; none shows the thought state alone.
    virtual std::optional<std::string> GetDisplayThoughtMaterial(Simulation& simulation,
                                                                 Simulated& simulated) = 0;
    // Whole seconds.
    virtual int32_t AnimationLength() const = 0;
};

}  // namespace town
