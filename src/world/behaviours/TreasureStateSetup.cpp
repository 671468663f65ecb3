#include "world/behaviours/TreasureStateSetup.h"

#include "world/behaviours/KindTables.h"
#include "world/behaviours/SimulatedTreasure.h"

namespace town {

void TreasureStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                                  bool friendMode) {
    using X = Simulated::Treasure;
    const StateActionPtr buried = friendMode ? StateActionPtr(X::Buried_Friend) : X::Buried;
    const StateActionPtr claiming = friendMode ? StateActionPtr(X::Claiming_Friend) : X::Claiming;
    // clang-format off
    const KindTables::NamedState named[] = {
        {"buried",     buried},
        {"claiming",   claiming},
        {"uncovering", X::Uncovering},
        {"deleting",   X::Deleting},
    };
    // clang-format on
    using T = Command::TYPE;
    // clang-format off
    const KindTables::Transition transitions[] = {
        {"buried",     T::CLICKED,  "uncovering"},
        {"uncovering", T::COMPLETE, "claiming"},
        {"claiming",   T::CLICKED,  "deleting"},
    };
    // clang-format on
    // The friend variant keeps the transitions: a visitor digs chests up too.
    KindTables::Make(named, transitions, false, actions, machine);
}

}  // namespace town
