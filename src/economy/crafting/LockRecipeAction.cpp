/*
 * Takes an unlocked recipe away again, once in the running game and once in the stored game state.
 * Apply locks it through the crafting manager, Confirm removes its did from the saved recipe list,
 * and ToDict and FromDict carry the did between them.
 */
#include "economy/crafting/LockRecipeAction.h"

#include "economy/crafting/CraftingManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"

namespace town {

// The action concerns no placed object, so the base gets the null identity as target.
LockRecipeAction::LockRecipeAction(int32_t did)
    : PersistedTriggerableAction(TYPE, Identity::Null()), did(did) {}

std::shared_ptr<LockRecipeAction> LockRecipeAction::FromDict(const DictPtr& data) {
    return std::make_shared<LockRecipeAction>(MVUtils::LoadInt(data, "did"));
}

DictPtr LockRecipeAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set("did", did);
    return data;
}

TriggerPtr LockRecipeAction::CreateTrigger(const DictPtr& /*data*/) {
    return std::make_shared<Trigger>("LockRecipeAction", Dictionary::Create());
}

void LockRecipeAction::Apply(Game& game, uint64_t utcNow) {
    // An early return also skips the base Apply, so a lock that changes nothing leaves no further
    // effect.
    if (did < 0 || !game.craftManager || !game.craftManager->IsRecipeUnlocked(did)) return;
    game.craftManager->LockRecipe(did);
    PersistedTriggerableAction::Apply(game, utcNow);
}

void LockRecipeAction::Confirm(const DictPtr& gameState) {
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    if (const Value* stored = farm->Find("recipes"); stored && stored->IsList()) {
        ListPtr recipes = stored->AsList();
        for (size_t i = 0; i < recipes->Count(); ++i) {
            const Value& entry = recipes->Get(i);
            if (entry.IsNumber() && MVUtils::LoadLongObjectHelper(entry) == did) {
                recipes->RemoveAt(i);
                // Removal shifts the later entries down, and only one entry is to go, so the loop
                // ends here.
                break;
            }
        }
    }
    PersistedTriggerableAction::Confirm(gameState);
}

}  // namespace town
