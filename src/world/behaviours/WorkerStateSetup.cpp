#include "world/behaviours/WorkerStateSetup.h"

namespace town {

const std::shared_ptr<KindStartState>& WorkerStateSetup::StartState() {
    static const auto state = std::make_shared<KindStartState>("idle");
    return state;
}

void WorkerStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine) {
    KindStartState::MakeTables(StartState(), actions, machine);
}

}  // namespace town
