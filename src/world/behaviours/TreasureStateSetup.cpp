#include "world/behaviours/TreasureStateSetup.h"

namespace town {

const std::shared_ptr<KindStartState>& TreasureStateSetup::StartState() {
    static const auto state = std::make_shared<KindStartState>("buried");
    return state;
}

void TreasureStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                                  bool) {
    KindStartState::MakeTables(StartState(), actions, machine);
}

}  // namespace town
