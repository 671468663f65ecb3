#include "world/behaviours/AnnexStateSetup.h"

namespace town {

const std::shared_ptr<KindStartState>& AnnexStateSetup::StartState() {
    static const auto state = std::make_shared<KindStartState>("placing");
    return state;
}

void AnnexStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine, bool) {
    KindStartState::MakeTables(StartState(), actions, machine);
}

}  // namespace town
