// Auto-quest generation: the kind, the character, the product picks and their reward sizing.
#include <algorithm>
#include <cmath>
#include <limits>

#include "content/Cost.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/services/Random.h"
#include "quests/AutoQuestDatabase.h"
#include "quests/LoadableCondition.h"
#include "quests/QuestDefinition.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// Large content tables must not wrap the sums: they hold at the type's limit.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    // Adding in 64 bits gives the exact sum before it is held: 2147483647 + 1 becomes 2147483648
    // there and is returned as 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
int32_t SaturatingMultiply(int32_t a, int32_t b) {
    // The product of two 32-bit values fits in 64 bits, so only the final clamp can change it.
    const int64_t product = static_cast<int64_t>(a) * b;
    return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    // No wider type is used here, so the room left above a is tested before adding; an unsigned
    // sum would otherwise wrap to a small value and GenerateAutoQuest's time limit would not be
    // reached.
    return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max()
                                                        : a + b;
}

// The nearest integer, halves to even, of a 32-bit float; held at the int32 limits (0 for NaN).
int32_t NearestInt(float value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const float rounded = std::nearbyintf(value);
    if (std::isnan(rounded)) return 0;
    // Converting an out-of-range float to an integer is undefined, so the limits are tested first.
    // 2147483648 is exactly representable as a float while the int32 maximum is not, hence >=
    // here; the lower limit itself fits in an int32, hence the strict < below.
    if (rounded >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (rounded < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

// The pointer is borrowed from the resource table, which keeps ownership. Null covers both a
// missing manager and an unknown did.
const Resource* ResourceOf(Game& game, int32_t did) {
    if (!game.resourceManager) return nullptr;
    const ResourceTable& table = game.resourceManager->Resources();
    auto it = table.find(did);
    return it == table.end() ? nullptr : it->second.get();
}

// An unknown resource converts at 0, so amounts multiplied by its rate add nothing.
float Conversion(Game& game, int32_t did) {
    const Resource* resource = ResourceOf(game, did);
    return resource ? resource->HardCurrencyConversion() : 0.0f;
}

bool Present(Game& game, int32_t did) {
    return game.simulation && game.simulation->FindSimulated(std::optional<int32_t>(did));
}

using Recipe = AutoQuestDatabase::Recipe;

// A recipe that needs a building (id 0 or more) is craftable only while that building stands.
bool BuildingPresent(Game& game, const Recipe& recipe) {
    return recipe.buildingId < 0 || Present(game, recipe.buildingId);
}

// Without a crafting service nothing counts as unlocked, so the categories offer no products.
bool Unlocked(Game& game, int32_t recipeDid) {
    return game.services.crafting && game.services.crafting->IsRecipeUnlocked(recipeDid);
}

std::optional<Recipe> RecipeById(Game& game, int32_t did) {
    return game.services.crafting ? game.services.crafting->RecipeById(did) : std::nullopt;
}

std::optional<Recipe> RecipeOfProduct(Game& game, int32_t productId) {
    return game.services.crafting ? game.services.crafting->RecipeOfProduct(productId)
                                  : std::nullopt;
}

// The shared empty map lets callers loop without a null test, and being static it outlives the
// returned reference.
const AmountMap& CostAmounts(const Cost* cost) {
    static const AmountMap none;
    return cost && cost->ResourceAmounts() ? *cost->ResourceAmounts() : none;
}

// The picks of one category: owned products with the player's amounts, unowned products, and
// what was picked, in order.
struct CategoryPicks {
    // Amounts here are at least 1: products without stock go to unowned, and Pick moves a product
    // there once its last unit is used.
    tsl::ordered_map<int32_t, int32_t> owned;
    std::vector<int32_t> unowned;
    std::vector<int32_t> picked;
    bool pickOne = false;
};

// Skipped means the draw chose to take nothing this time; Nothing means the category has no
// product at all. The random distribution counts only the latter towards giving up.
enum class PickResult { Picked, Skipped, Nothing };

// The running totals and the pick step shared by both distributions.
class Picker {
  public:
    explicit Picker(Game& game) : game(game) {}

    // Takes one product, preferring owned and unowned ones in turn, and adds its recipe to the
    // totals. A skip or an empty category changes neither the totals nor the balance.
    PickResult Pick(CategoryPicks& category, bool maySkip) {
        int32_t product = -1;
        // A pick-one category repeats its first product with no new draw, and the repeat changes
        // neither the owned amount nor the balance.
        if (category.pickOne && !category.picked.empty()) {
            product = category.picked.front();
        } else {
            // Starting from 0, an owned pick raises the balance to 1, so the next pick looks at
            // unowned products and brings it back to 0. The two lines below switch sides when the
            // preferred one is empty. If that lets the balance climb to 3, the next three picks
            // prefer unowned products.
            bool ownedSide = balance < 1;
            if (ownedSide && category.owned.empty()) ownedSide = false;
            if (!ownedSide && category.unowned.empty()) ownedSide = !category.owned.empty();
            // Must come before the draw: with both lists empty count would be 0, and there would
            // be no index to draw.
            if (category.owned.empty() && category.unowned.empty()) return PickResult::Nothing;
            const int32_t count =
                static_cast<int32_t>(ownedSide ? category.owned.size() : category.unowned.size());
            // The extra slot stands for taking nothing. With three products and maySkip, r is 0 to
            // 3, and 3 is a skip.
            const int32_t r = platform::Random::Shared().Next(0, maySkip ? count + 1 : count);
            if (r == count) return PickResult::Skipped;
            if (ownedSide) {
                auto entry = category.owned.begin() + r;
                product = entry->first;
                // Using the last unit turns the product into an unowned one, so it can be picked
                // again. The id was copied out first because erasing invalidates the iterator.
                if (--entry.value() < 1) {
                    category.owned.erase(entry);
                    category.unowned.push_back(product);
                }
                ++balance;
            } else {
                product = category.unowned[static_cast<size_t>(r)];
                --balance;
            }
        }
        category.picked.push_back(product);
        // A product without a recipe is still picked, but adds no time, experience or gold.
        if (const std::optional<Recipe> recipe = RecipeOfProduct(game, product)) {
            timeSum = SaturatingAdd(timeSum, recipe->craftTime);
            xpSum = SaturatingAdd(xpSum, AutoQuestDatabase::GetXpForCraftingRecipe(game, *recipe));
            goldSum += AutoQuestDatabase::GetGoldForCraftingRecipe(game, *recipe);
        }
        return PickResult::Picked;
    }

    // Totals over all picks, repeats included. timeSum is compared with the level's limit; the
    // other two are raw sums, before the kind's multipliers.
    uint64_t timeSum = 0;
    int32_t xpSum = 0;
    float goldSum = 0.0f;

  private:
    Game& game;
    // Owned picks minus unowned picks, shared by all categories of one quest.
    int32_t balance = 0;
};

}  // namespace

// Reads the memory through IsAutoQuestAvailable but doesn't add to it, and neither does
// GenerateAutoQuest: the kind stays a candidate until AddPreviousAutoQuests is called.
std::unique_ptr<AutoQuest> AutoQuestDatabase::GenerateNextAutoQuest(Game& game) const {
    std::vector<int32_t> candidates;
    for (const auto& [did, kind] : m_pAutoQuests)
        if (IsAutoQuestAvailable(game, did)) candidates.push_back(did);
    if (candidates.empty()) return nullptr;
    const int32_t index =
        platform::Random::Shared().Next(0, static_cast<int32_t>(candidates.size()));
    return GenerateAutoQuest(game, candidates[static_cast<size_t>(index)]);
}

std::unique_ptr<AutoQuest> AutoQuestDatabase::GenerateAutoQuest(Game& game, int32_t nDID) const {
    // Only the did is checked here, not availability, so a direct call can also generate a kind
    // that IsAutoQuestAvailable would refuse.
    auto found = m_pAutoQuests.find(nDID);
    if (found == m_pAutoQuests.end())
        throw KeyNotFoundException("No auto quest with did " + std::to_string(nDID));
    const AutoQuestData& kind = found->second;
    platform::Random& random = platform::Random::Shared();

    // The + 1 makes the maximum reachable: limits 3 and 5 give 3, 4 or 5 picks.
    const int32_t picks = random.Next(kind.m_nMinItems, kind.m_nMaxItems + 1);
    const int32_t level = game.resourceManager ? game.resourceManager->PlayerLevelAmount() : 0;
    // Held at 0 before the cast, since a negative length would become a huge unsigned limit. A
    // limit of 0, also used without a leveling service, skips all picks and gives a quest without
    // products.
    const uint64_t limit =
        game.services.leveling
            ? static_cast<uint64_t>(std::max(game.services.leveling->AutoQuestLength(level), 0))
            : 0;
    const std::vector<std::string> categoryNames = kind.GetItemCategories();
    const std::vector<bool> pickOne = kind.GetPickOneCategories();
    const std::vector<int32_t> characters = kind.GetCharacters();

    // The character: one not used lately for this kind, else any present one.
    std::vector<int32_t> available;
    auto used = m_pPreviousAutoQuestCharacters.find(nDID);
    for (int32_t character : characters) {
        const bool wasUsed =
            used != m_pPreviousAutoQuestCharacters.end() && used->second &&
            std::find(used->second->begin(), used->second->end(), character) != used->second->end();
        if (!wasUsed && Present(game, character)) available.push_back(character);
    }
    // When every present character has been used, all present ones count again. With 1 and 2 both
    // listed, drawing 2 and then noting it through AddPreviousAutoQuests restarts the list as 2,
    // which favours 1 next time.
    if (available.empty())
        for (int32_t character : characters)
            if (Present(game, character)) available.push_back(character);
    if (available.empty()) {
        MVUtils::ErrorLog(
            "AutoQuestDatabase | GenerateAutoQuest: No available character for "
            "quest id " +
            std::to_string(nDID) + ".");
        return nullptr;
    }
    const int32_t character =
        available[static_cast<size_t>(random.Next(0, static_cast<int32_t>(available.size())))];

    // The products each category offers.
    std::vector<CategoryPicks> categories(categoryNames.size());
    for (size_t c = 0; c < categoryNames.size(); ++c) {
        categories[c].pickOne = c < pickOne.size() && pickOne[c];
        auto items = m_pCategoryItems.find(categoryNames[c]);
        // An unknown category keeps its place with no products, so indexes still match the kind's
        // lists and Pick reports Nothing for it.
        if (items == m_pCategoryItems.end()) continue;
        for (int32_t recipeDid : items->second) {
            if (!Unlocked(game, recipeDid)) continue;
            const std::optional<Recipe> recipe = RecipeById(game, recipeDid);
            if (!recipe) {
                MVUtils::ErrorLog("AutoQuestDatabase | failed to find crafting recipe with did: " +
                                  std::to_string(recipeDid));
                continue;
            }
            if (!BuildingPresent(game, *recipe)) continue;
            // From here on the picks hold product ids, not recipe dids, and a product missing from
            // the resources is left out.
            const Resource* product = ResourceOf(game, recipe->productId);
            if (!product) {
                MVUtils::ErrorLog(
                    "Could not find product did: " + std::to_string(recipe->productId) +
                    " for recipe did: " + std::to_string(recipeDid) + " in resources. ");
                continue;
            }
            // The amount is copied, so Pick counts down this quest's own figure and not the
            // player's stock.
            if (product->Amount() < 1)
                categories[c].unowned.push_back(recipe->productId);
            else
                categories[c].owned.emplace(recipe->productId, product->Amount());
        }
    }

    Picker picker(game);
    const size_t count = categories.size();
    // A count of 0 would break the division and the remainder below.
    if (count > 0 && limit > 0) {
        if (kind.m_eDistribution == AutoQuestData::eDistributionType::eEqual) {
            // Whole passes over the categories, so the number of products can differ from picks: 7
            // over 3 categories rounds to 2 passes and up to 6 products, 8 over 3 to 3 passes and
            // up to 9, and 5 over 2 is 2.5, which rounds to 2.
            const int32_t passes = static_cast<int32_t>(
                std::nearbyint(static_cast<double>(picks) / static_cast<double>(count)));
            // The limit is tested before each pick, so the last one may pass it: at 90 of 100, a
            // craft of 60 is still taken and ends the picks at 150.
            for (int32_t pass = 0; pass < passes && picker.timeSum < limit; ++pass)
                for (size_t c = 0; c < count && picker.timeSum < limit; ++c)
                    picker.Pick(categories[c], false);
        } else if (picks > 0) {
            // A whole round in which no category offers a product ends the picks; without it
            // a kind whose categories are all empty would never stop.
            int32_t wanted = picks;
            size_t c = 0;
            size_t emptyVisits = 0;
            while (true) {
                // Only categories that are not pick-one may skip. A skip doesn't use up a wanted
                // pick; the loop just moves on to the next category.
                const PickResult result = picker.Pick(categories[c], !categories[c].pickOne);
                if (result == PickResult::Picked) --wanted;
                // Counts consecutive empty visits; a pick or a skip resets it, as either shows
                // that a category still has products.
                emptyVisits = result == PickResult::Nothing ? emptyVisits + 1 : 0;
                c = (c + 1) % count;
                if (picker.timeSum >= limit || wanted <= 0 || emptyVisits >= count) break;
            }
        }
    }

    auto recipes = std::make_shared<AmountMap>();
    for (const CategoryPicks& category : categories)
        for (int32_t product : category.picked) {
            // try_emplace leaves an existing count alone, so picks 12, 15, 12 give 12 twice and 15
            // once.
            auto [entry, added] = recipes->try_emplace(product, 0);
            entry.value() = SaturatingAdd(entry->second, 1);
        }
    // Rounding happens once, on the whole sum: 33 gold at 1.5 is 49.5 and gives 50, while 35 at
    // 1.5 is 52.5 and gives 52.
    const int32_t gold = NearestInt(picker.goldSum * kind.m_fGoldMultiplier);
    const int32_t xp = NearestInt(static_cast<float>(picker.xpSum) * kind.m_fExpMultiplier);
    return std::make_unique<AutoQuest>(nDID, character, recipes, gold, xp, kind.m_sName,
                                       kind.m_sDescription);
}

bool AutoQuestDatabase::IsQuestValid(Game& game, const QuestDefinition& definition) {
    const auto& chunks = definition.End().Chunks;
    // The last chunk is left out. Writing i + 1 < size() also handles an empty list, where size()
    // - 1 would wrap around.
    for (size_t i = 0; i + 1 < chunks.size(); ++i) {
        if (!chunks[i].Condition) continue;
        const std::optional<int32_t> product =
            MVUtils::TryLoadNullableInt(chunks[i].Condition->ToDict(), "resource_id");
        // Chunks without a condition or without a "resource_id" name no product and can't make the
        // quest invalid.
        if (!product) continue;
        const std::optional<Recipe> recipe = RecipeOfProduct(game, *product);
        if (!recipe || !Unlocked(game, recipe->did) || !BuildingPresent(game, *recipe))
            return false;
    }
    return true;
}

// Adds the product's own reward to that of its ingredients, recursively: 5 for the product and 2
// of an ingredient worth 3 give 11. The recursion ends where a cost names no further craftable
// product, so recipes must not form a cycle.
int32_t AutoQuestDatabase::GetXpForCraftingRecipe(Game& game, const Recipe& recipe) {
    const Resource* product = ResourceOf(game, recipe.productId);
    int32_t xp = product && product->Reward()
                     ? product->Reward()->LowestResourceValue(ResourceManager::XP)
                     : 0;
    for (const auto& [did, amount] : CostAmounts(recipe.cost.get())) {
        if (did == ResourceManager::SOFT_CURRENCY || did == ResourceManager::HARD_CURRENCY)
            continue;
        const std::optional<Recipe> ingredient = RecipeOfProduct(game, did);
        // An ingredient whose recipe has no cost is left out entirely, including its own reward.
        if (ingredient && ingredient->cost)
            xp = SaturatingAdd(
                xp, SaturatingMultiply(GetXpForCraftingRecipe(game, *ingredient), amount));
    }
    return xp;
}

float AutoQuestDatabase::GetGoldForCraftingRecipe(Game& game, const Recipe& recipe) {
    // Units one craft yields; a recipe that names none counts one.
    int32_t units = recipe.rewardDefinition
                        ? recipe.rewardDefinition->LowestResourceValue(recipe.productId)
                        : 1;
    // Keeps the divisor below at 1 or more when the reward doesn't include the product.
    if (units < 1) units = 1;
    // The cost pays for a whole craft, so it is shared among the units: a cost worth 30 that
    // yields 3 counts 10 each. GetGoldForCost calls back into this method for ingredients.
    float gold = GetGoldForCost(game, recipe.cost.get()) / static_cast<float>(units);
    const float goldConversion = Conversion(game, ResourceManager::SOFT_CURRENCY);
    // A recipe in a building that costs nothing would otherwise count 0 here. The value comes from
    // the product's conversion rate instead: at 0.25 it is 4 units, and with a gold rate of 10
    // that adds 40.
    if (CostAmounts(recipe.cost.get()).empty() && recipe.buildingId >= 0)
        gold += std::nearbyintf(1.0f / Conversion(game, recipe.productId)) * goldConversion;
    const Resource* product = ResourceOf(game, recipe.productId);
    if (product && product->Reward()) {
        const int32_t premium =
            product->Reward()->LowestResourceValue(ResourceManager::HARD_CURRENCY);
        // Only one currency of the reward counts: with 2 hard currency at a rate of 10, 20 is
        // added and any soft currency in the reward is ignored.
        if (premium < 1)
            gold += static_cast<float>(
                product->Reward()->LowestResourceValue(ResourceManager::SOFT_CURRENCY));
        else
            gold += static_cast<float>(premium) * goldConversion;
    }
    return gold;
}

float AutoQuestDatabase::GetGoldForCost(Game& game, const Cost* cost) {
    float gold = 0.0f;
    const float goldConversion = Conversion(game, ResourceManager::SOFT_CURRENCY);
    // Soft currency counts at face value, hard currency at the gold rate, and a craftable
    // ingredient at its own gold value times the amount. For example 20 soft, 1 hard at a rate of
    // 10 and 2 ingredients worth 7 give 44. Resources whose recipe or cost is missing add nothing.
    for (const auto& [did, amount] : CostAmounts(cost)) {
        if (did == ResourceManager::SOFT_CURRENCY) {
            gold += static_cast<float>(amount);
        } else if (did == ResourceManager::HARD_CURRENCY) {
            gold += static_cast<float>(amount) * goldConversion;
        } else if (const std::optional<Recipe> recipe = RecipeOfProduct(game, did);
                   recipe && recipe->cost) {
            gold += GetGoldForCraftingRecipe(game, *recipe) * static_cast<float>(amount);
        }
    }
    return gold;
}

}  // namespace town
