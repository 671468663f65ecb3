#include "world/behaviours/BuildingStateSetup.h"

namespace town {

const std::shared_ptr<KindStartState>& BuildingStateSetup::StartState() {
    static const auto state = std::make_shared<KindStartState>("placing");
    return state;
}

void BuildingStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                                  bool) {
    KindStartState::MakeTables(StartState(), actions, machine);
}

}  // namespace town
