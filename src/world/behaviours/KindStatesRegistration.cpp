#include "world/behaviours/KindStatesRegistration.h"

#include "content/EntityManager.h"
#include "world/behaviours/AnnexStateSetup.h"
#include "world/behaviours/BuildingStateSetup.h"
#include "world/behaviours/DebrisStateSetup.h"
#include "world/behaviours/LandmarkStateSetup.h"
#include "world/behaviours/TreasureStateSetup.h"
#include "world/behaviours/UnitStateSetup.h"
#include "world/behaviours/WandererStateSetup.h"
#include "world/behaviours/WorkerStateSetup.h"

namespace town {

namespace {

// Kinds without a friend variant make the same table in either mode.
template <void (*Generate)(StateActionTablePtr&, StateActionMachinePtr&)>
void OneVariant(StateActionTablePtr& actions, StateActionMachinePtr& machine, bool) {
    Generate(actions, machine);
}

void UnitStates(StateActionTablePtr& actions, StateActionMachinePtr& machine, bool friendMode) {
    if (friendMode)
        UnitStateSetup::GenerateFriendsStates(actions, machine);
    else
        UnitStateSetup::Generate(actions, machine);
}

}  // namespace

void RegisterKindStates() {
    using EM = EntityManager;
    // clang-format off
    EM::KindTable = {
        {"building", &EM::BuildingActions, &EM::BuildingMachine, &BuildingStateSetup::Generate},
        {"annex",    &EM::AnnexActions,    &EM::AnnexMachine,    &AnnexStateSetup::Generate},
        {"debris",   &EM::DebrisActions,   &EM::DebrisMachine,   &DebrisStateSetup::Generate},
        {"landmark", &EM::LandmarkActions, &EM::LandmarkMachine, &LandmarkStateSetup::Generate},
        {"unit",     &EM::ResidentActions, &EM::UnitMachine,     &UnitStates},
        {"worker",   &EM::WorkerActions,   &EM::WorkerMachine,   &OneVariant<&WorkerStateSetup::Generate>},
        {"wanderer", &EM::WandererActions, &EM::WandererMachine, &OneVariant<&WandererStateSetup::Generate>},
        {"treasure", &EM::TreasureActions, &EM::TreasureMachine, &TreasureStateSetup::Generate},
    };
    // clang-format on
}

}  // namespace town
