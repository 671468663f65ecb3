/*
 * Locks a recipe that is currently unlocked and records the change in the game state. Create reads
 * an optional did, and Handle checks everything it needs before it changes anything. The record is
 * made only after the crafting manager has accepted the lock.
 */
#include "guidance/definitions/LockRecipe.h"

#include <utility>

#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/LockRecipeAction.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "guidance/SessionActionTracker.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace town {

std::shared_ptr<LockRecipe> LockRecipe::Create(const DictPtr& data, uint32_t id,
                                               ConditionPtr startConditions,
                                               uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<LockRecipe>(new LockRecipe());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    step->did = MVUtils::TryLoadNullableInt(data, ID);
    return step;
}

DictPtr LockRecipe::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    // The key is written even without a did, then as -1. That reads back as a present but negative
    // did, which is why Handle refuses negatives as well as absent ones.
    dict->Set(ID, DidOrMinusOne(did));
    return dict;
}

void LockRecipe::Handle(Session& session, SessionActionTracker& action) const {
    action.MarkStarted();
    const std::shared_ptr<Game>& game = session.TheGame();
    CraftingManager* crafting = game ? game->craftManager.get() : nullptr;
    // The order matters: the did is tested before it is dereferenced, and the simulation before
    // LockRecipe runs. LockRecipe comes last because it makes the change, so no recipe is locked
    // when there is no simulation to record it.
    if (!did || *did < 0 || !crafting || !game->simulation || !crafting->IsRecipeUnlocked(*did) ||
        !crafting->LockRecipe(*did)) {
        action.MarkFailed();
        return;
    }
    game->simulation->ModifyGameState(std::make_shared<LockRecipeAction>(*did));
    action.MarkSucceeded();
}

}  // namespace town
