#include "world/behaviours/LandmarkStateSetup.h"

#include "world/behaviours/KindTables.h"
#include "world/behaviours/SimulatedLandmark.h"

namespace town {

void LandmarkStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                                  bool friendMode) {
    using L = Simulated::Landmark;
    // clang-format off
    const KindTables::NamedState named[] = {
        {"unpurchased", L::Unpurchased},
        {"inactive",    L::Inactive},
        {"active",      L::Active},
    };
    // clang-format on
    using T = Command::TYPE;
    // clang-format off
    const KindTables::Transition transitions[] = {
        {"unpurchased", T::PURCHASE, "inactive"},
        {"inactive",    T::ACTIVATE, "active"},
        {"active",      T::COMPLETE, "inactive"},
        {"active",      T::ABORT,    "inactive"},
    };
    // clang-format on
    KindTables::Make(named, transitions, friendMode, actions, machine);
}

}  // namespace town
