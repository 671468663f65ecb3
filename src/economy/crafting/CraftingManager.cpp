#include "economy/crafting/CraftingManager.h"

#include <optional>
#include <string>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "world/simulation/Trigger.h"
#include "world/simulation/TriggerRouter.h"

namespace town {

namespace {

constexpr int32_t kBonusResource = 2001;
constexpr int kBonusColumns = 3;
constexpr int kIngredientColumns = 6;

// A text that is missing, empty or "n/a" counts as absent.
std::optional<std::string> Present(std::optional<std::string> cell) {
    if (!cell || cell->empty() || *cell == "n/a") return std::nullopt;
    return cell;
}

}  // namespace

CraftingManager::CraftingManager() : CraftingManager(DatabaseManager::Instance()) {}

CraftingManager::CraftingManager(const DatabaseManager& database) { LoadRecipes(database); }

ListPtr CraftingManager::GetRecipeDataFromSpread(const DatabaseManager& database) {
    NumberedRowWalk walk(database, RECIPES_SHEET);
    if (!walk.IsValid()) return nullptr;
    const int32_t sheet = walk.SheetIndex();
    auto out = List::Create(ListKind::Dictionary);
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        auto integer = [&](const std::string& column) {
            return database.GetIntCell(sheet, step.row, column);
        };
        auto text = [&](const std::string& column) {
            return Present(database.GetStringCell(sheet, step.walkedRow, column));
        };
        DictPtr record = Dictionary::Create();
        record->Add("type", "recipe");
        const int32_t did = integer("did");
        const int32_t productId = integer("product id");
        record->Add("did", did);
        record->Add("product_id", productId);
        record->Add("building_id", integer("building id"));
        record->Add("craft.time", integer("craft time"));
        record->Add("minimum_level", integer("minimum level"));
        record->Add("group_order", integer("group order"));
        record->Add("ignore_recipe_cap", integer("ignore recipe cap") == 1);
        record->Add("ignore_random_recipe_quest", integer("ignore random recipe quest") == 1);
        const std::pair<const char*, const char*> texts[] = {
            {"name", "name"},
            {"tag", "tag"},
            {"craft  description", "craft_description"},
            {"start sound", "start_sound"},
            {"ready sound", "ready_sound"},
            {"start sound beat", "start_sound_beat"},
            {"ready sound beat", "ready_sound_beat"},
            {"product group", "product_group"}};
        for (const auto& [column, key] : texts) {
            if (std::optional<std::string> value = text(column)) record->Add(key, *value);
        }
        DictPtr states = Dictionary::Create();
        const std::pair<const char*, const char*> stateColumns[] = {
            {"garden display started", "started"},
            {"garden display half", "halfdone"},
            {"garden display done", "done"}};
        for (const auto& [column, key] : stateColumns) {
            if (std::optional<std::string> value = text(column)) states->Add(key, *value);
        }
        if (states->Count() > 0) record->Add("development_displaystates", states);

        DictPtr bonus = Dictionary::Create();
        for (int i = 1; i <= kBonusColumns; ++i) {
            const int32_t amount = integer("coral bits amount " + std::to_string(i));
            if (amount == -1) continue;
            bonus->Add(
                std::to_string(amount),
                database.GetFloatCell(sheet, step.row, "coral bits odds " + std::to_string(i)));
        }
        DictPtr resources = Dictionary::Create();
        resources->Add("5", integer("xp reward"));
        resources->Add(std::to_string(productId), integer("amount crafted"));
        DictPtr reward = Dictionary::Create();
        if (bonus->Count() > 0) {
            resources->Add(std::to_string(kBonusResource), bonus);
            DictPtr bucket = Dictionary::Create();
            bucket->Add("resources", resources);
            DictPtr entry = Dictionary::Create();
            entry->Add("p", 1.0);
            entry->Add("value", bucket);
            auto cdf = List::Create(ListKind::Dictionary);
            cdf->Add(entry);
            reward->Add("cdf", cdf);
        } else {
            reward->Add("resources", resources);
        }
        record->Add("reward", reward);

        DictPtr ingredients = Dictionary::Create();
        for (int i = 1; i <= kIngredientColumns; ++i) {
            const int32_t id = integer("ingredient id " + std::to_string(i));
            if (id == -1) continue;
            ingredients->Add(std::to_string(id), integer("ingredient amount " + std::to_string(i)));
        }
        record->Add("ingredients", ingredients);
        out->Add(record);
    }
    return out;
}

void CraftingManager::LoadRecipes(const DatabaseManager& database) {
    ListPtr records = GetRecipeDataFromSpread(database);
    if (!records) return;
    for (const Value& element : *records) {
        CraftingRecipePtr recipe = CraftingRecipe::FromDict(element.AsDictionary());
        auto [it, added] = recipes.try_emplace(recipe->identity, recipe);
        if (!added) {
            MVUtils::ErrorLog("Recipe Collision!\nOld=" + it->second->ToString() +
                              "\nNew=" + recipe->ToString());
        }
    }
}

const CraftingRecipePtr& CraftingManager::GetRecipeById(int32_t did) const {
    auto it = recipes.find(did);
    if (it == recipes.end()) {
        throw KeyNotFoundException("The given key '" + std::to_string(did) +
                                   "' was not present in the dictionary.");
    }
    return it->second;
}

void CraftingManager::UnlockRecipe(int32_t did, Game& game) {
    auto it = recipes.find(did);
    if (it == recipes.end()) {
        MVUtils::ErrorLog("Cannot unlock recipe with id=" + std::to_string(did) +
                          " since it was not loaded [properly]");
        return;
    }
    const CraftingRecipe& recipe = *it->second;
    unlockedRecipes.insert(did);
    for (const auto& [ingredient, amount] : *recipe.cost->ResourceAmounts()) {
        if (ingredient == ResourceManager::HARD_CURRENCY)
            jellyBasedRecipes.insert(recipe.productId);
    }
    if (recipe.ignoreRandomRecipeQuest) ignoreRandomQuestRecipes.insert(recipe.productId);
    unlockedProductsShallow.insert(recipe.productId);
    UpdateDeepProducts();

    DictPtr data = Dictionary::Create();
    data->Set("unlockable_type", "recipe");
    data->Set("unlockable_id", did);
    if (!game.triggerRouter) throw NullReferenceException("The game has no trigger router.");
    game.triggerRouter->RouteTrigger(std::make_shared<Trigger>("unlockable", data), game);
}

// A shallow product joins the deep set once each ingredient is a shallow product or a currency.
// Products are tested and recorded by product did, the dids that wishes compare with.
void CraftingManager::UpdateDeepProducts() {
    for (const auto& [did, recipe] : recipes) {
        if (!unlockedProductsShallow.count(recipe->productId) ||
            unlockedProductsDeep.count(recipe->productId))
            continue;
        bool ready = true;
        for (const auto& [ingredient, amount] : *recipe->cost->ResourceAmounts()) {
            if (!unlockedProductsShallow.count(ingredient) &&
                ingredient != ResourceManager::HARD_CURRENCY &&
                ingredient != ResourceManager::SOFT_CURRENCY) {
                ready = false;
                break;
            }
        }
        if (ready) unlockedProductsDeep.insert(recipe->productId);
    }
}

bool CraftingManager::IsRecipeUnlocked(int32_t did) const {
    return unlockedRecipes.count(did) > 0 || reservedRecipes.count(did) > 0;
}

bool CraftingManager::CanMakeRecipe(int32_t did) const {
    for (const auto& [ingredient, amount] : *GetRecipeById(did)->cost->ResourceAmounts()) {
        if (!unlockedProductsShallow.count(ingredient) &&
            ingredient != ResourceManager::HARD_CURRENCY &&
            ingredient != ResourceManager::SOFT_CURRENCY)
            return false;
    }
    return true;
}

bool CraftingManager::IsComplexRecipe(const CraftingRecipe& recipe) {
    const AmountMap& ingredients = *recipe.cost->ResourceAmounts();
    if (ingredients.empty() || recipe.ignoreRecipeCap) return false;
    if (ingredients.size() == 1 && ingredients.begin()->first == ResourceManager::SOFT_CURRENCY)
        return false;
    return true;
}

}  // namespace town
