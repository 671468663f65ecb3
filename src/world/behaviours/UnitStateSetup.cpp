#include "world/behaviours/UnitStateSetup.h"

namespace town {

const std::shared_ptr<KindStartState>& UnitStateSetup::StartState() {
    static const auto state = std::make_shared<KindStartState>("idle");
    return state;
}

void UnitStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine) {
    KindStartState::MakeTables(StartState(), actions, machine);
}

void UnitStateSetup::GenerateFriendsStates(StateActionTablePtr& actions,
                                           StateActionMachinePtr& machine) {
    KindStartState::MakeTables(StartState(), actions, machine);
}

}  // namespace town
