/*
 * Connects the craft records to the record registry and gives them one shared way to refresh a
 * building after its crafting changed. Registration must come before any stored craft record is
 * read back.
 */
#include "economy/crafting/CraftRecords.h"

#include "content/EntityManager.h"
#include "economy/crafting/CraftCollectAction.h"
#include "economy/crafting/CraftCompleteAction.h"
#include "economy/crafting/CraftStartAction.h"
#include "economy/crafting/LockRecipeAction.h"
#include "foundation/MVUtils.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/RecordReader.h"
#include "world/behaviours/KindStates.h"
#include "world/simulation/Simulated.h"

namespace town {

// Each reader is filed under the TYPE its action passes to the base class, so a further craft
// record needs its own line here.
void RegisterCraftRecords() {
    using Action = PersistedActionBuffer::PersistedAction;
    Action::InstallReader(CraftStartAction::TYPE, ReaderOf<CraftStartAction>());
    Action::InstallReader(CraftCompleteAction::TYPE, ReaderOf<CraftCompleteAction>());
    Action::InstallReader(CraftCollectAction::TYPE, ReaderOf<CraftCollectAction>());
    Action::InstallReader(LockRecipeAction::TYPE, ReaderOf<LockRecipeAction>());
}

void EnterReflectingState(Simulated& building, Simulation& simulation) {
    const StateActionTablePtr& states = EntityManager::BuildingActions;
    // A null table yields a placeholder iterator, which is never compared because the next test
    // checks the table first.
    auto found = states ? states->find("reflecting") : StateActionTable::iterator();
    if (!states || found == states->end()) {
        MVUtils::ErrorLog("No building state \"reflecting\" for " + building.Id().Describe());
        return;
    }
    // The state is passed as a raw pointer and remains owned by the table.
    building.EnterInitialState(found->second.get(), simulation);
}

}  // namespace town
