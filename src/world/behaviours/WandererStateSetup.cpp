#include "world/behaviours/WandererStateSetup.h"

#include <tuple>
#include <utility>

#include "world/behaviours/KindTables.h"
#include "world/behaviours/SimulatedWanderer.h"

namespace town {

void WandererStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine) {
    using W = Simulated::Wanderer;
    // The start state first, as every kind's machine holds it.
    // clang-format off
    const KindTables::NamedState named[] = {
        {"hidden",    W::Hidden},
        {"spawn",     W::Spawn},
        {"idle",      W::Idle},
        {"wandering", W::Wandering},
        {"clicked",   W::Clicked},
        {"fleeing",   W::Fleeing},
        {"cheering",  W::Cheering},
    };
    // clang-format on
    using T = Command::TYPE;
    // clang-format off
    const KindTables::Transition transitions[] = {
        {"spawn",     T::WANDER,     "wandering"},
        {"spawn",     T::ABORT,      "hidden"},
        {"idle",      T::WANDER,     "wandering"},
        {"idle",      T::CLICKED,    "clicked"},
        {"wandering", T::IDLE_PAUSE, "idle"},
        {"wandering", T::CLICKED,    "clicked"},
        {"clicked",   T::CHEER,      "cheering"},
        {"clicked",   T::FLEE,       "fleeing"},
        {"fleeing",   T::COMPLETE,   "hidden"},
        {"cheering",  T::COMPLETE,   "wandering"},
        {"hidden",    T::SPAWN,      "spawn"},
    };
    // clang-format on
    KindTables::Make(named, transitions, false, actions, machine);
}

}  // namespace town
