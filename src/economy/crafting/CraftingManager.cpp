/*
 * Turns three database sheets into indexed recipes, cookbooks and slot tables, then tracks which
 * recipes are unlocked and which crafts occupy each building's slots. Each sheet first becomes a
 * list of dictionary records, from which IndexDefinitions fills the typed tables. Unlocking a
 * recipe makes its product shallow, and a shallow product joins the deep set once a recipe for it
 * needs only shallow products or currencies. Deep products are held twice, in a set and in a
 * sorted vector, and both must change together. Running crafts sit in their own map from building
 * to slot and do not affect the unlock state.
 */
#include "economy/crafting/CraftingManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "content/DatabaseManager.h"
#include "content/DefinitionIndex.h"
#include "content/NumberedRowWalk.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "services/store/Config.h"
#include "services/sync/DebugOperation.h"
#include "world/simulation/Trigger.h"
#include "world/simulation/TriggerRouter.h"

namespace town {

namespace {

// The resource key under which a recipe's reward carries its bonus table of amounts and odds.
constexpr int32_t kBonusResource = 2001;
// Numbered columns are read from 1 up to these counts, so a further column in the sheet has no
// effect until the count is raised.
constexpr int kBonusColumns = 3;
constexpr int kIngredientColumns = 6;

// A text that is missing, empty or "n/a" counts as absent.
std::optional<std::string> Present(std::optional<std::string> cell) {
    if (!cell || cell->empty() || *cell == "n/a") return std::nullopt;
    return cell;
}

// One key of a recipe record's object; a second one is a fault of the content.
void AddOnce(const DictPtr& into, const std::string& key, int32_t did, const char* where,
             const char* what, const Value& value) {
    // Testing before Add lets the exception name the recipe, the key and the object it was
    // repeated in.
    if (into->ContainsKey(key)) {
        throw ArgumentException("Recipe " + std::to_string(did) + ": " + what + key +
                                " given twice in its " + where);
    }
    into->Add(key, value);
}

}  // namespace

CraftingManager::CraftingManager() : CraftingManager(DatabaseManager::Instance()) {}

CraftingManager::CraftingManager(const DatabaseManager& database) {
    LoadRecipes(database);
    LoadCookbooks(database);
    LoadSlotTables(database);
}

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
        // Texts are read at step.walkedRow and numbers at step.row, so the two lambdas are not
        // interchangeable. Both capture step by reference and are valid for the current row.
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
        // Only an exact 1 sets either flag; 0, -1 or another number leaves it false.
        record->Add("ignore_recipe_cap", integer("ignore recipe cap") == 1);
        record->Add("ignore_random_recipe_quest", integer("ignore random recipe quest") == 1);
        // Pairs of sheet column and record key. The column name is matched as written, including
        // the two spaces in "craft  description". A text that Present rejects leaves its key out
        // of the record instead of storing an empty string.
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
        // The states object is added only when a display text was found, so a recipe without them
        // has no such key at all.
        if (states->Count() > 0) record->Add("development_displaystates", states);

        DictPtr bonus = Dictionary::Create();
        // Each used column adds one pair of amount and odds. Amounts 1, 2 and -1 with odds 0.7 and
        // 0.3 for the first two give {"1": 0.7, "2": 0.3}; the -1 column is skipped and its odds
        // are not read.
        for (int i = 1; i <= kBonusColumns; ++i) {
            const int32_t amount = integer("coral bits amount " + std::to_string(i));
            if (amount == -1) continue;
            AddOnce(bonus, std::to_string(amount), did, "reward", "bonus amount ",
                    Value(database.GetFloatCell(sheet, step.row,
                                                "coral bits odds " + std::to_string(i))));
        }
        DictPtr resources = Dictionary::Create();
        resources->Add("5", integer("xp reward"));
        AddOnce(resources, std::to_string(productId), did, "reward", "resource ",
                Value(integer("amount crafted")));
        // The reward takes one of two shapes. Without a bonus it is {"resources": {"5": xp,
        // product: amount}}. With one, the bonus table joins those resources under 2001 and the
        // whole bucket is wrapped as the single entry of a "cdf" list with p 1.0, so the odds sit
        // inside the bucket and not on the entry.
        DictPtr reward = Dictionary::Create();
        if (bonus->Count() > 0) {
            AddOnce(resources, std::to_string(kBonusResource), did, "reward", "resource ",
                    Value(bonus));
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
        // An id of -1 marks an unused column, and gaps are allowed: ids 12, -1 and 15 with amounts
        // 2 and 1 give {"12": 2, "15": 1}. The object is added to the record even when it stays
        // empty.
        for (int i = 1; i <= kIngredientColumns; ++i) {
            const int32_t id = integer("ingredient id " + std::to_string(i));
            if (id == -1) continue;
            AddOnce(ingredients, std::to_string(id), did, "ingredients", "resource ",
                    Value(integer("ingredient amount " + std::to_string(i))));
        }
        record->Add("ingredients", ingredients);
        out->Add(record);
    }
    return out;
}

ListPtr CraftingManager::GetCookbookDataFromSpread(const DatabaseManager& database) {
    NumberedRowWalk walk(database, COOKBOOKS_SHEET);
    if (!walk.IsValid()) return nullptr;
    const int32_t sheet = walk.SheetIndex();
    auto out = List::Create(ListKind::Dictionary);
    std::optional<int32_t> columns;  // from the first row found, for every row
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        auto integer = [&](const std::string& column) {
            return database.GetIntCell(sheet, step.row, column);
        };
        auto text = [&](const std::string& column) {
            return database.GetStringCell(sheet, step.walkedRow, column);
        };
        // Later rows do not have their own count read. If the first row says 4, "Recipe 1" to
        // "Recipe 4" are read for every cookbook. The value is always set before the recipe loop
        // below dereferences it.
        if (!columns) columns = integer("recipe columns");
        DictPtr record = Dictionary::Create();
        record->Add("type", "cookbook");
        record->Add("id", integer("id"));
        auto color = List::Create(ListKind::Any);
        for (const char* part : {"background color r", "background color g", "background color b"})
            color->Add(integer(part));
        record->Add("background_color", color);
        const std::pair<const char*, const char*> texts[] = {
            {"session action id", "session_action_id"},
            {"cancel button texture", "cancel_button_texture"},
            {"title texture", "title_texture"},
            {"slot texture", "slot_texture"},
            {"title icon texture", "title_icon_texture"},
            {"button label", "button_label"},
            {"open sound", "open_sound"},
            {"close sound", "close_sound"}};
        // Unlike the recipe texts, these keys are always written, with an empty string for a
        // missing cell, and "n/a" is kept as ordinary text.
        for (const auto& [column, key] : texts) record->Add(key, text(column).value_or(""));
        for (const auto& [column, key] :
             {std::pair{"button icon", "button_icon"}, std::pair{"music", "music"}}) {
            // The icon and the music are optional: a missing, empty or "n/a" cell is stored as an
            // explicit null, which CraftingCookbook::FromDict reads back as nullopt.
            std::optional<std::string> value = Present(text(column));
            record->Add(key, value ? Value(*value) : Value());
        }
        auto dids = List::Create(ListKind::Any);
        for (int32_t i = 1; i <= *columns; ++i) {
            const int32_t did = integer("Recipe " + std::to_string(i));
            // Negative dids are unused columns. The rest keep their column order, so cells 8, -1
            // and 3 give the list 8, 3.
            if (did >= 0) dids->Add(did);
        }
        record->Add("recipes", dids);
        out->Add(record);
    }
    return out;
}

ListPtr CraftingManager::GetSlotTableDataFromSpread(const DatabaseManager& database) {
    NumberedRowWalk walk(database, SLOTS_SHEET);
    if (!walk.IsValid()) return nullptr;
    const int32_t sheet = walk.SheetIndex();
    auto out = List::Create(ListKind::Dictionary);
    std::optional<int32_t> pairs;  // from the first row found, for every row
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        auto integer = [&](const std::string& column) {
            return database.GetIntCell(sheet, step.row, column);
        };
        if (!pairs) pairs = integer("total slots");
        DictPtr record = Dictionary::Create();
        record->Add("type", "slot_costs");
        record->Add("did", integer("building did"));
        record->Add("init_slots", integer("starting slots"));
        auto costs = List::Create(ListKind::Dictionary);
        // Each used pair becomes its own one-key dictionary. Currencies 2, -1 and 3 with costs 100
        // and 5 for the used ones give [{"2": 100}, {"3": 5}], so a position in the list can
        // differ from the column number once a pair is skipped.
        for (int32_t i = 1; i <= *pairs; ++i) {
            const int32_t currency = integer("currency type " + std::to_string(i));
            if (currency < 0) continue;
            DictPtr cost = Dictionary::Create();
            cost->Add(std::to_string(currency), integer("slot cost " + std::to_string(i)));
            costs->Add(cost);
        }
        record->Add("costs", costs);
        out->Add(record);
    }
    return out;
}

std::vector<std::string> CraftingManager::GetFilesToLoad() const {
    // An unset path list gives an empty vector, so callers need no separate check.
    return Config::CRAFTING_PATH.value_or(std::vector<std::string>{});
}

void CraftingManager::LoadRecipes(const DatabaseManager& database) {
    IndexDefinitions<CraftingRecipe>(GetRecipeDataFromSpread(database), recipes, "Recipe",
                                     [](const CraftingRecipe& d) { return d.identity; });
    // This index needs the recipe table to be filled first. It holds raw pointers to recipes that
    // the table owns, so an entry must not be removed or replaced while the index is in use.
    for (const auto& [did, recipe] : recipes) {
        recipesTouching[recipe->productId].push_back(recipe.get());
        for (const auto& [ingredient, amount] : *recipe->cost->ResourceAmounts()) {
            // A recipe that consumes its own product is already listed under that did, and this
            // test keeps it from being listed there twice.
            if (ingredient != recipe->productId)
                recipesTouching[ingredient].push_back(recipe.get());
        }
    }
}

void CraftingManager::LoadCookbooks(const DatabaseManager& database) {
    IndexDefinitions<CraftingCookbook>(GetCookbookDataFromSpread(database), cookbooks, "Cookbook",
                                       [](const CraftingCookbook& d) { return d.identity; });
}

void CraftingManager::LoadSlotTables(const DatabaseManager& database) {
    IndexDefinitions<ProductionSlotTable>(GetSlotTableDataFromSpread(database), prodSlotTables,
                                          "Crafting Production Slot Table",
                                          [](const ProductionSlotTable& d) { return d.did; });
}

const CraftingRecipePtr& CraftingManager::GetRecipeById(int32_t did) const {
    auto it = recipes.find(did);
    if (it == recipes.end()) {
        throw KeyNotFoundException("The given key '" + std::to_string(did) +
                                   "' was not present in the dictionary.");
    }
    // The reference points into the table itself, so a caller that needs the recipe beyond the
    // table's life must copy the pointer.
    return it->second;
}

const CraftingCookbookPtr& CraftingManager::GetCookbookById(int32_t id) const {
    auto it = cookbooks.find(id);
    if (it == cookbooks.end()) {
        throw KeyNotFoundException("The given key '" + std::to_string(id) +
                                   "' was not present in the dictionary.");
    }
    return it->second;
}

CraftingRecipePtr CraftingManager::GetRecipeByProductId(int32_t productId) const {
    // A linear walk over the table, since recipes are keyed by their own did and several may make
    // the same product.
    for (const auto& [did, recipe] : recipes) {
        if (recipe->productId == productId) return recipe;
    }
    MVUtils::ErrorLog("Crafting Manager does not have a recipe with product_id = " +
                      std::to_string(productId));
    return nullptr;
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
    // An ingredient in hard currency puts the product, not the recipe did, into jellyBasedRecipes.
    // The set for the random quest flag below is keyed by product in the same way.
    for (const auto& [ingredient, amount] : *recipe.cost->ResourceAmounts()) {
        if (ingredient == ResourceManager::HARD_CURRENCY)
            jellyBasedRecipes.insert(recipe.productId);
    }
    if (recipe.ignoreRandomRecipeQuest) ignoreRandomQuestRecipes.insert(recipe.productId);
    // The product must be shallow before the deep update runs, because TryJoinDeep turns away
    // products that are not.
    unlockedProductsShallow.insert(recipe.productId);
    UpdateDeepProducts(recipe.productId);

    DictPtr data = Dictionary::Create();
    data->Set("unlockable_type", "recipe");
    data->Set("unlockable_id", did);
    if (!game.triggerRouter) throw NullReferenceException("The game has no trigger router.");
    // The trigger and the event come after all the sets are updated, so whatever they run already
    // sees the recipe as unlocked.
    game.triggerRouter->RouteTrigger(std::make_shared<Trigger>("unlockable", data), game);
    UnlockedEvent.FireEvent();
}

bool CraftingManager::LockRecipe(int32_t did) {
    auto it = recipes.find(did);
    if (it == recipes.end()) {
        MVUtils::ErrorLog("Cannot unlock recipe with id=" + std::to_string(did) +
                          " since it was not loaded [properly]");
        return false;
    }
    const int32_t product = it->second->productId;
    unlockedRecipes.erase(did);
    jellyBasedRecipes.erase(product);
    ignoreRandomQuestRecipes.erase(product);
    unlockedProductsShallow.erase(product);
    // The set and the sorted vector are trimmed together. A number that was not in the set is
    // skipped, so lower_bound always lands on the exact element to erase. When did and product are
    // equal, the second pass finds nothing left to do.
    for (int32_t gone : {did, product}) {
        if (!unlockedProductsDeep.erase(gone)) continue;
        auto& sorted = unlockedProductsDeepSorted;
        sorted.erase(std::lower_bound(sorted.begin(), sorted.end(), gone));
    }
    // Taking out the recipe did may take out another product of that number, which a pass over
    // the whole table would let back in.
    deepNeedsFullPass = true;
    return true;
}

void CraftingManager::UnlockAllRecipes(Game& game) {
    if (DebugOperation::RefusedInProduction()) return;
    // The dids are gathered first, so the walk over the table is finished before any unlock runs
    // its triggers and handlers.
    std::vector<int32_t> locked;
    for (const auto& [did, recipe] : recipes) {
        if (!unlockedRecipes.count(did)) locked.push_back(did);
    }
    for (int32_t did : locked) UnlockRecipe(did, game);
}

void CraftingManager::UnlockAllRecipesToGamestate(const DictPtr& gameState) const {
    if (DebugOperation::RefusedInProduction()) return;
    // Only the given game state is changed here; the manager's own unlock sets stay as they are.
    ListPtr listed =
        MVUtils::GetOrCreateList(MVUtils::LoadDict(gameState, "farm"), "recipes", ListKind::Any);
    std::unordered_set<int64_t> present;
    for (const Value& did : *listed) {
        if (did.IsNumber()) present.insert(MVUtils::LoadLongObjectHelper(did));
    }
    for (const auto& [did, recipe] : recipes) {
        // The insert both tests and records the did. With 3 and 7 already in the farm list and 3,
        // 5 and 7 loaded, only 5 is appended. Entries that are not numbers stay in the list but
        // are ignored in the comparison.
        if (present.insert(did).second) listed->Add(did);
    }
}

// Products are tested and recorded by product did, the dids that wishes compare with.
void CraftingManager::TryJoinDeep(const CraftingRecipe& recipe) {
    // Joining takes an unlocked product that is not yet deep, which also keeps the sorted vector
    // free of duplicates.
    if (!unlockedProductsShallow.count(recipe.productId) ||
        unlockedProductsDeep.count(recipe.productId))
        return;
    // The test goes one level down: an ingredient has to be shallow, not deep. A product joining
    // the deep set therefore never lets another one join, and a single pass over the recipes is
    // enough, in whatever order they come.
    for (const auto& [ingredient, amount] : *recipe.cost->ResourceAmounts()) {
        if (!unlockedProductsShallow.count(ingredient) &&
            ingredient != ResourceManager::HARD_CURRENCY &&
            ingredient != ResourceManager::SOFT_CURRENCY)
            return;
    }
    unlockedProductsDeep.insert(recipe.productId);
    auto& sorted = unlockedProductsDeepSorted;
    // Inserting at the lower bound keeps the vector ascending: 7 added to 4, 9 gives 4, 7, 9.
    sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), recipe.productId),
                  recipe.productId);
}

void CraftingManager::UpdateDeepProducts(int32_t product) {
    // After a lock, the next unlock looks at the whole table once and clears the flag; later
    // unlocks return to the short list for their product.
    if (deepNeedsFullPass) {
        deepNeedsFullPass = false;
        for (const auto& [did, recipe] : recipes) TryJoinDeep(*recipe);
        return;
    }
    auto touching = recipesTouching.find(product);
    if (touching == recipesTouching.end()) return;
    for (const CraftingRecipe* recipe : touching->second) TryJoinDeep(*recipe);
}

bool CraftingManager::IsRecipeUnlocked(int32_t did) const {
    return unlockedRecipes.count(did) > 0 || reservedRecipes.count(did) > 0;
}

bool CraftingManager::CanMakeRecipe(int32_t did) const {
    // The same ingredient test as TryJoinDeep, but without asking whether the recipe or its own
    // product is unlocked. A recipe with no ingredients passes.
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
    // Soft currency alone is not complex, but soft currency together with one other ingredient is.
    // The size test comes first, so begin() is read only on a map with one entry.
    if (ingredients.size() == 1 && ingredients.begin()->first == ResourceManager::SOFT_CURRENCY)
        return false;
    return true;
}

int32_t CraftingManager::GetNumUnlockedComplexRecipes() const {
    int32_t count = 0;
    // Reserved recipes are not counted, although IsRecipeUnlocked accepts them.
    for (int32_t did : unlockedRecipes) {
        auto it = recipes.find(did);
        if (it != recipes.end() && IsComplexRecipe(*it->second)) ++count;
    }
    return count;
}

// --- Running crafts --------------------------------------------------------------------------

bool CraftingManager::AddCraftingInstance(const CraftingInstancePtr& instance) {
    // Looking the building up creates its slot map on first use. The craft is filed under the
    // slotId it has now, so changing that field later does not move it to another slot.
    SlotCrafts& slots = activeCrafts[instance->buildingLabel];
    return slots.try_emplace(instance->slotId, instance).second;
}

CraftingInstancePtr CraftingManager::GetCraftingInstance(const Identity& building,
                                                         int32_t slot) const {
    auto crafts = activeCrafts.find(building);
    if (crafts == activeCrafts.end()) return nullptr;
    auto found = crafts->second.find(slot);
    return found == crafts->second.end() ? nullptr : found->second;
}

void CraftingManager::RemoveCraftingInstance(const Identity& building, int32_t slot) {
    auto crafts = activeCrafts.find(building);
    if (crafts == activeCrafts.end())
        throw KeyNotFoundException("The building " + building.Describe() + " has no crafts");
    // Removing an empty slot does nothing. The building keeps its entry even when the last craft
    // goes, which is why the queries below test for an empty map as well as for a missing one.
    crafts->second.erase(slot);
}

bool CraftingManager::Crafting(const Identity& building) const {
    auto crafts = activeCrafts.find(building);
    return crafts != activeCrafts.end() && !crafts->second.empty();
}

bool CraftingManager::HasCapacity(const Identity& building, int32_t slotCount) const {
    auto crafts = activeCrafts.find(building);
    if (crafts == activeCrafts.end() || crafts->second.empty()) return true;
    // This compares the number of crafts, not their slot numbers: two crafts leave room with a
    // slotCount of 3 but not with 2.
    return static_cast<int64_t>(crafts->second.size()) < slotCount;
}

int32_t CraftingManager::GetNextSlot(const Identity& building, int32_t slotCount) const {
    // Checked before the empty case, so a count of -1 gives INVALID_SLOT even for a building that
    // has no crafts.
    if (slotCount == INVALID_SLOT) return INVALID_SLOT;
    auto crafts = activeCrafts.find(building);
    if (crafts == activeCrafts.end() || crafts->second.empty()) return 0;
    // Slots freed in the middle are reused first: with 0 and 2 taken and a slotCount of 3, the
    // answer is 1.
    for (int32_t slot = 0; slot < slotCount; ++slot) {
        if (!crafts->second.count(slot)) return slot;
    }
    return INVALID_SLOT;
}

int32_t CraftingManager::GetInitialSlots(int32_t buildingDid) const {
    auto table = prodSlotTables.find(buildingDid);
    // The -1 stands for a building with no slot table, which keeps it apart from a table whose
    // minimum is 0.
    return table == prodSlotTables.end() ? -1 : table->second->MinSlots();
}

int32_t CraftingManager::GetMaxSlots(int32_t buildingDid) const {
    auto table = prodSlotTables.find(buildingDid);
    return table == prodSlotTables.end() ? -1 : table->second->MaxSlots();
}

CostPtr CraftingManager::GetSlotExpandCost(int32_t buildingDid, int32_t slotId) const {
    auto table = prodSlotTables.find(buildingDid);
    // A null result can mean that the building has no table, so callers must check it before using
    // the cost.
    return table == prodSlotTables.end() ? nullptr : table->second->GetCostForSlot(slotId);
}

}  // namespace town
