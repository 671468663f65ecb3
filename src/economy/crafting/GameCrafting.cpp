/*
 * Answers crafting questions for one game by forwarding them to its crafting manager, and turns
 * finished, collected and rushed crafts into actions. Queries check for the manager on each call
 * and fall back to an empty answer, so callers need no check of their own. Results are mostly
 * copied into small structs, which keeps callers independent of the manager's recipe and instance
 * types. The Record methods do not touch the manager: they build an action and pass it to the
 * world's change callback when one is set.
 */
#include "economy/crafting/GameCrafting.h"

#include <memory>

#include "economy/crafting/CraftCollectAction.h"
#include "economy/crafting/CraftCompleteAction.h"
#include "economy/crafting/CraftingManager.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RushCraftAction.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// A null recipe becomes nullopt, so lookups that may miss can pass their result straight in. The
// initialisers are positional and must follow the field order of RecipeFacts. Cost and reward
// definition are shared with the recipe, not cloned.
std::optional<CraftingService::RecipeFacts> FactsOf(const CraftingRecipePtr& recipe) {
    if (!recipe) return std::nullopt;
    return CraftingService::RecipeFacts{recipe->identity,   recipe->productId,
                                        recipe->buildingId, recipe->craftTime,
                                        recipe->cost,       recipe->rewardDefinition};
}

// Copies the ids in the set's own iteration order.
std::vector<int32_t> Listed(const IdSet& ids) {
    return std::vector<int32_t>(ids.begin(), ids.end());
}

}  // namespace

int32_t GameCrafting::InitialSlots(int32_t buildingDid) const {
    return game_.craftManager ? game_.craftManager->GetInitialSlots(buildingDid) : -1;
}

bool GameCrafting::IsCrafting(const Identity& building) const {
    return game_.craftManager && game_.craftManager->Crafting(building);
}

// Joins two sources: the running instance gives recipe id, ready time and reward, the recipe gives
// times, rush price and sounds. The result is a snapshot: a later change of the instance's ready
// time does not show in a SlotCraft already returned.
std::optional<CraftingService::SlotCraft> GameCrafting::CraftInSlot(const Identity& building,
                                                                    int32_t slot) const {
    const CraftingManager* crafts = game_.craftManager.get();
    if (!crafts) return std::nullopt;
    const CraftingInstancePtr craft = crafts->GetCraftingInstance(building, slot);
    if (!craft) return std::nullopt;
    SlotCraft found;
    found.recipeId = craft->recipeId;
    found.readyTime = craft->readyTimeUtc;
    found.reward = craft->reward;
    // A running craft can name a recipe the content lacks. The check comes before the dereference,
    // and on a miss the recipe fields keep their defaults, such as beat length 1.
    if (crafts->ContainsRecipe(craft->recipeId)) {
        const CraftingRecipe& recipe = *crafts->GetRecipeById(craft->recipeId);
        found.hasRecipe = true;
        found.craftTime = recipe.craftTime;
        found.rushCost = recipe.rushCost;
        found.readySoundImmediate = recipe.readySoundImmediate;
        found.readySoundBeat = recipe.readySoundBeat;
        found.beatLength = recipe.beatLength;
    }
    return found;
}

void GameCrafting::RemoveCraft(const Identity& building, int32_t slot) {
    if (game_.craftManager) game_.craftManager->RemoveCraftingInstance(building, slot);
}

// Tells two cases apart: an unknown recipe gives nullopt, a known recipe without a name gives
// empty text.
std::optional<std::string> GameCrafting::RecipeName(int32_t did) const {
    if (!game_.craftManager || !game_.craftManager->ContainsRecipe(did)) return std::nullopt;
    return game_.craftManager->GetRecipeById(did)->recipeName.value_or("");
}

void GameCrafting::RecordCraftComplete(Simulation& world, Simulated& building, int32_t slot,
                                       const RewardPtr& reward) {
    // The callback is an optional hook; calling it unset would fail, so it is tested before the
    // action is even built.
    if (world.ModifyGameStateSimulated)
        world.ModifyGameStateSimulated(
            building, std::make_shared<CraftCompleteAction>(building.Id(), reward, slot));
}

// The drop data goes into the record before the callback receives it. The pickup is registered
// last and only for a real drop, whether or not the world has a callback.
void GameCrafting::RecordCraftCollect(Simulation& world, Simulated& building,
                                      const RewardPtr& reward,
                                      const std::optional<Identity>& dropId) {
    auto record = std::make_shared<CraftCollectAction>(building.Id(), reward);
    record->AddDropData(building, dropId);
    if (world.ModifyGameStateSimulated) world.ModifyGameStateSimulated(building, record);
    if (dropId) record->AddPickup(world);
}

// The ready time comes in as an argument because RushCraftInstance overwrites the one in the
// instance; the caller must read it before rushing.
void GameCrafting::RecordRushCraft(Simulation& world, Simulated& building, int32_t slot,
                                   const CostPtr& cost, uint64_t readyTime,
                                   const RewardPtr& reward) {
    if (world.ModifyGameStateSimulated)
        world.ModifyGameStateSimulated(building, std::make_shared<RushCraftAction>(
                                                     building.Id(), slot, cost, readyTime, reward));
}

void GameCrafting::RushCraftInstance(const Identity& building, int32_t slot) {
    if (!game_.craftManager) return;
    // The pointer refers to the manager's instance, so moving the ready time here changes the
    // running craft itself. The craft stays in its slot until RemoveCraft is called.
    if (CraftingInstancePtr craft = game_.craftManager->GetCraftingInstance(building, slot))
        craft->SetReadyTimeFromNow(0);
}

std::optional<CraftingService::RecipeFacts> GameCrafting::RecipeById(int32_t did) const {
    if (!game_.craftManager || !game_.craftManager->ContainsRecipe(did)) return std::nullopt;
    return FactsOf(game_.craftManager->GetRecipeById(did));
}

// Unlike RecipeById, this makes no prior check for existence: a null result from the lookup is
// turned into nullopt by FactsOf.
std::optional<CraftingService::RecipeFacts> GameCrafting::RecipeOfProduct(int32_t productId) const {
    return game_.craftManager ? FactsOf(game_.craftManager->GetRecipeByProductId(productId))
                              : std::nullopt;
}

std::vector<int32_t> GameCrafting::JellyBasedRecipes() const {
    return game_.craftManager ? Listed(game_.craftManager->JellyBasedRecipesCopy())
                              : std::vector<int32_t>();
}

std::vector<int32_t> GameCrafting::IgnoreRandomQuestRecipes() const {
    return game_.craftManager ? Listed(game_.craftManager->IgnoreRandomQuestRecipesCopy())
                              : std::vector<int32_t>();
}

bool GameCrafting::IsRecipeUnlocked(int32_t did) const {
    return game_.craftManager && game_.craftManager->IsRecipeUnlocked(did);
}

void GameCrafting::ReserveRecipe(int32_t recipe) {
    if (game_.craftManager) game_.craftManager->ReserveRecipe(recipe);
}

// The span owns nothing and is valid only while the list behind it is unchanged; a caller that
// keeps the products longer must copy them.
std::span<const int32_t> GameCrafting::UnlockedProducts() const {
    if (!game_.craftManager) return {};
    return game_.craftManager->UnlockedProductsDeepSorted();
}

}  // namespace town
