// The edit controls of a built building (stash, sell, accept, rotate, reject), disabled with the
// reason while the building or one of its residents is busy with a task.
#pragma once

#include <optional>
#include <string>

#include "session/modes/IControlBinding.h"

namespace town {

class Simulated;
class Simulation;

class BuildingEditControls {
  public:
    // What the stash and sell buttons show.
    struct Rule {
        bool stashEnabled = true;
        std::optional<std::string> stashError;
        bool sellEnabled = true;
        std::optional<std::string> sellError;
    };

    // The catalog's sell rule and the building's stashability, overridden by the first active
    // task of the building itself, else of its residents in order.
    static Rule StashAndSell(Simulation& simulation, Simulated& building);
    // Stash, sell, accept-placement, rotate (enabled when flippable) and reject, in this order.
    static ControlSetPtr Build(Simulation& simulation, Simulated& building);
};

}  // namespace town
