#include "world/behaviours/WandererStateSetup.h"

namespace town {

const std::shared_ptr<KindStartState>& WandererStateSetup::StartState() {
    static const auto state = std::make_shared<KindStartState>("hidden");
    return state;
}

void WandererStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine) {
    KindStartState::MakeTables(StartState(), actions, machine);
}

}  // namespace town
