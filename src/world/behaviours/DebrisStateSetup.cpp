#include "world/behaviours/DebrisStateSetup.h"

namespace town {

const std::shared_ptr<KindStartState>& DebrisStateSetup::StartState() {
    static const auto state = std::make_shared<KindStartState>("inactive");
    return state;
}

void DebrisStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                                bool) {
    KindStartState::MakeTables(StartState(), actions, machine);
}

}  // namespace town
