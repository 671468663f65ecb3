#include "world/behaviours/LandmarkStateSetup.h"

namespace town {

const std::shared_ptr<KindStartState>& LandmarkStateSetup::StartState() {
    static const auto state = std::make_shared<KindStartState>("inactive");
    return state;
}

void LandmarkStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                                  bool) {
    KindStartState::MakeTables(StartState(), actions, machine);
}

}  // namespace town
