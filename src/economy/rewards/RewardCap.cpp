/*
 * Limits how much hard currency and how many complex recipes rewards may give within one period.
 * Filter edits the reward in place, updates the running counts, records them with the game when
 * the reward touched them, and returns true when something was cut. The counts start again once
 * the expiration time is reached.
 */
#include "economy/rewards/RewardCap.h"

#include <algorithm>
#include <cstdint>

#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RewardCapAction.h"
#include "world/simulation/Simulation.h"

namespace town {

void RewardCap::Reset(int32_t jelly, int32_t recipes, uint64_t expiration) {
    this->jelly = jelly;
    this->recipes = recipes;
    this->expiration = expiration;
}

void RewardCap::Clear() {
    jelly = 0;
    recipes = 0;
    expiration = MVUtils::EpochTime() + PERIOD;
}

bool RewardCap::Filter(Simulation& simulation, const RewardPtr& reward) {
    // Runs before counting, so a reward at the very second of expiration falls in the new period,
    // which lasts PERIOD from now.
    if (MVUtils::EpochTime() >= expiration) Clear();
    bool cut = false;
    AmountMap& amounts = *reward->ResourceAmounts();
    auto premium = amounts.find(ResourceManager::HARD_CURRENCY);
    const bool heldPremium = premium != amounts.end();
    if (heldPremium) {
        // In 64 bits: saved counts and rolled amounts may be anything an int holds.
        const int64_t counted = jelly;
        // Reaching the cap exactly is not a cut. With 3 left below the cap, a reward of 5 keeps 3;
        // with none left the entry is erased.
        if (int64_t{premium->second} + counted > JELLY_CAP) {
            const int64_t allowance = JELLY_CAP - counted;
            if (allowance < 1) {
                amounts.erase(premium);
            } else {
                premium.value() = static_cast<int32_t>(allowance);
            }
            MVUtils::WarningLog("Hit the JJ Cap - think about increasing the cap!");
            cut = true;
            jelly = JELLY_CAP;
        } else {
            // The sum is at most JELLY_CAP here, so only the lower bound needs a limit.
            jelly = static_cast<int32_t>(
                std::max<int64_t>(int64_t{premium->second} + counted, INT32_MIN));
        }
    }
    int32_t complexRecipes = 0;
    if (reward->RecipeUnlocks()) {
        if (FilterRecipes(simulation, reward, complexRecipes)) {
            MVUtils::WarningLog("Hit the Recipe Cap - think about increasing the cap!");
            recipes = RECIPE_CAP;
            cut = true;
        } else {
            recipes = static_cast<int32_t>(
                std::clamp<int64_t>(int64_t{recipes} + complexRecipes, INT32_MIN, INT32_MAX));
        }
    }
    // Only a reward that was counted changes the saved cap.
    if ((heldPremium || complexRecipes > 0) && simulation.game)
        simulation.game->Record(std::make_shared<RewardCapAction>(jelly, recipes, expiration));
    return cut;
}

bool RewardCap::FilterRecipes(Simulation& simulation, const RewardPtr& reward,
                              int32_t& complexRecipes) {
    if (!simulation.craftManager)
        throw NullReferenceException("The world has no crafting manager.");
    const CraftingManager& crafting = *simulation.craftManager;
    const IdList& recipeList = *reward->RecipeUnlocks();
    auto kept = std::make_shared<IdList>();
    complexRecipes = 0;
    for (int32_t did : recipeList) {
        if (!CraftingManager::IsComplexRecipe(*crafting.GetRecipeById(did))) {
            kept->push_back(did);
            continue;
        }
        // complexRecipes also counts the dropped ones, and earlier recipes win: with 1 left and
        // three complex ones, 0 < 1 keeps the first, while 1 and 2 fail the test.
        if (int64_t{complexRecipes} < int64_t{RECIPE_CAP} - recipes) kept->push_back(did);
        ++complexRecipes;
    }
    // Compared before the setter, which may free the list that recipeList refers to.
    const bool dropped = kept->size() < recipeList.size();
    reward->SetRecipeUnlocks(kept);
    return dropped;
}

DictPtr RewardCap::ToDict() const {
    DictPtr out = Dictionary::Create();
    out->Set(RECIPE_COUNT, recipes);
    out->Set(JELLY_COUNT, jelly);
    out->Set(EXPIRATION, expiration);
    return out;
}

}  // namespace town
