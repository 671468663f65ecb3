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
    // task of the building itself, else of its residents in order. residentsWithoutSellError
    // asks the residents only when the catalog gave no sell error (annexes).
    static Rule StashAndSell(Simulation& simulation, Simulated& building,
                             bool residentsWithoutSellError = false);
    // Stash, sell, accept-placement, rotate (enabled when flippable) and reject, in this order.
    static ControlSetPtr Build(Simulation& simulation, Simulated& building);
    // The same controls by that rule; reject only when withReject.
    static ControlSetPtr Build(Simulation& simulation, Simulated& building, const Rule& rule,
                               bool withReject);
    // Pushes the set on top of the building's controls; the set pushed before under the same
    // variable key goes first when it is still on top, so refreshes do not stack up.
    static void PushInPlaceOfOwn(Simulated& building, const char* key, ControlSetPtr controls);
};

}  // namespace town
