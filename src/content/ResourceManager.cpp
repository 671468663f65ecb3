/*
 * Loads the "StoreOrder" and "Resources" sheets into store categories and a table of resources.
 * Each sheet is first read into dictionaries, and BuildTable then turns those into objects, so the
 * key names written by the readers must match the ones the builders look up. The ids of special
 * currencies are set on the way: SPECIAL_CURRENCY while rows are read, the others from each row's
 * type word. Code that compares a did with those ids depends on this load having run. A sheet that
 * cannot be walked ends construction with an exception.
 */
#include "content/ResourceManager.h"

#include <array>
#include <optional>
#include <utility>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "content/RewardDefinition.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/localization/Language.h"

namespace town {

namespace {

constexpr const char* kResourcesSheet = "Resources";
constexpr const char* kStoreOrderSheet = "StoreOrder";

// A text cell that is missing or "n/a" counts as absent.
std::optional<std::string> Present(std::optional<std::string> cell) {
    if (!cell || *cell == "n/a") return std::nullopt;
    return cell;
}

// The columns of "Resources", in the order their definition entries are written.
enum Column {
    // Each enumerator indexes both kColumnNames and the column numbers looked up from it, so a new
    // column goes at the same position in both lists, with kColumnCount kept last.
    kDid,
    kQuestTrigger,
    kName,
    kTag,
    kIgnoreWishDuration,
    kForceWishMatch,
    kForceNoWishPayout,
    kConsumable,
    kSpecialHud,
    kExpectedOrder,
    kFullnessTime,
    kMaxAmount,
    kJellyConversion,
    kTexture,
    kCollectedSound,
    kEatenSound,
    kType,
    kTapSound,
    kRewardGold,
    kRewardXp,
    kColumnCount
};

// The array size comes from the enum. A forgotten name would still compile and leave a null
// pointer in the last slot.
constexpr std::array<const char*, kColumnCount> kColumnNames = {"did",
                                                                "currency display quest trigger",
                                                                "name",
                                                                "tag",
                                                                "ignore wish duration",
                                                                "force wish match",
                                                                "force no wish payout",
                                                                "consumable",
                                                                "special currency hud display",
                                                                "expected order",
                                                                "fullness time",
                                                                "max amount",
                                                                "jelly conversion",
                                                                "texture",
                                                                "collected sound",
                                                                "eaten sound",
                                                                "type",
                                                                "tap sound",
                                                                "reward gold",
                                                                "reward xp"};

// True only for a present boolean true; a present value of another kind is an invalid cast.
bool Flag(const DictPtr& definition, const char* key) {
    const Value* value = definition->Find(key);
    if (!value) return false;
    if (!value->IsBool()) {
        throw InvalidCastException(std::string("Unable to cast object of type '") +
                                   value->KindName() + "' to type 'Boolean'.");
    }
    return value->AsBool();
}

std::optional<std::string> OptionalText(const DictPtr& definition, const char* key) {
    // The key is tested first, so an absent entry gives null without going through LoadString.
    if (!definition->ContainsKey(key)) return std::nullopt;
    return MVUtils::LoadString(definition, key);
}

}  // namespace

// Uses the shared database; the other constructor takes one from the caller.
ResourceManager::ResourceManager(Session* session)
    : ResourceManager(session, DatabaseManager::Instance()) {}

ResourceManager::ResourceManager(Session* session, const DatabaseManager& database)
    : resources(std::make_shared<ResourceTable>()), session(session) {
    LoadConversions(database);
    BuildTable(database);
}

void ResourceManager::BuildTable(const DatabaseManager& database) {
    // Store order is read before any resource, so a missing "StoreOrder" throws while the resource
    // table is still empty.
    DictPtr storeOrder = GetStoreOrderDataFromSpread(database);
    if (!storeOrder) {
        throw InvalidOperationException(std::string("Cannot build the resource table without ") +
                                        kStoreOrderSheet);
    }
    for (const Value& name : *MVUtils::LoadList(storeOrder, "category_order", ListKind::String))
        resourceCategoryOrder.push_back(name.AsString());
    for (const Value& element :
         *MVUtils::LoadList(storeOrder, "category_to_productgroups", ListKind::Dictionary)) {
        // Each element holds a single category, so its name is the dictionary's only key.
        ResourceCategoryPtr category = ResourceCategory::FromDict(element.AsDictionary());
        resourceCategories[category->name] = category;
    }

    ListPtr definitions = GetResourceDataFromSpread(database);
    if (!definitions) {
        throw InvalidOperationException(std::string("Cannot build the resource table without ") +
                                        kResourcesSheet);
    }
    for (const Value& element : *definitions) {
        DictPtr definition = element.AsDictionary();
        // Two rows with the same did share one table entry: the later resource replaces the
        // earlier one but keeps its place in the order.
        ResourcePtr resource = BuildResource(definition);
        if (resource->Consumable()) consumableResources.insert(resource->Did());
        if (std::optional<std::string> type = OptionalText(definition, "type"))
            AssignSpecialId(*type, resource->Did());
        (*resources)[resource->Did()] = resource;
    }
    // Copies the pointer, not the table, so both members see the same resources and later changes
    // to them.
    internal_resources = resources;
}

ResourcePtr ResourceManager::BuildResource(const DictPtr& definition) {
    const int32_t did = MVUtils::LoadInt(definition, "did");
    // The cell is a key for Language, not display text; a missing name is looked up as an empty
    // key.
    std::string name = Language::Get(MVUtils::LoadString(definition, "name").value_or(""));
    // Without a name_plural entry the plural is the translated singular.
    std::string plural = name;
    if (std::optional<std::string> key = OptionalText(definition, "name_plural"))
        plural = Language::Get(*key);
    std::optional<std::string> tag = OptionalText(definition, "tag");
    // The sheet reader leaves out negative cells, so -1 in "max amount" ends up as MAX_AMOUNT,
    // while 0 is kept and caps the resource at zero.
    const int32_t maxAmount = definition->ContainsKey("max_amount")
                                  ? MVUtils::LoadInt(definition, "max_amount")
                                  : MAX_AMOUNT;

    std::optional<std::string> texture = OptionalText(definition, "texture");
    // A resource without a texture keeps -1 for both dimensions.
    float width = -1.0f;
    float height = -1.0f;
    if (texture) {
        std::optional<Quen::AtlasAndCoords> found = ZNTextureLibrary::GetAtlasCoords(*texture);
        // An unknown texture stops the load here, unlike Resource::GetResourceTexture(amount),
        // which keeps the old size and carries on.
        if (!found || !found->atlasCoords) {
            throw KeyNotFoundException("Unknown texture " + *texture + " for resource " +
                                       std::to_string(did));
        }
        // Uses the same scaling as the pile icons, so sizes stay comparable when
        // GetResourceTexture(amount) later overwrites them.
        width = Resource::IconWorldSize(found->atlasCoords->frame.width);
        height = Resource::IconWorldSize(found->atlasCoords->frame.height);
    }

    // Stays null when the definition has no reward entry.
    RewardDefinitionPtr reward;
    if (const Value* value = definition->Find("reward"))
        reward = RewardDefinition::FromObject(*value);
    const float jellyConversion = definition->ContainsKey("jelly_conversion")
                                      ? MVUtils::LoadFloat(definition, "jelly_conversion")
                                      : 1.0f;
    const int32_t fullnessTime = definition->ContainsKey("fullness_time")
                                     ? MVUtils::LoadInt(definition, "fullness_time")
                                     : 0;
    const bool forceTapToCollect = Flag(definition, "force_tap_to_collect");
    const bool forceWishMatch = Flag(definition, "force_wish_match");
    const bool forceNoWishPayout = Flag(definition, "force_no_wish_payout");
    const bool ignoreWishDuration = Flag(definition, "ignore_wish_duration_timer");
    const bool consumable = Flag(definition, "consumable");
    // Read without a presence check, as did is; the sheet reader writes both for every row.
    const int32_t questTrigger = MVUtils::LoadInt(definition, "currency_display_quest_trigger");

    // The constructor takes ignoreWishDuration before forceNoWishPayout, the reverse of the order
    // they are read above. The flags are all bool, so swapped arguments would compile without
    // complaint.
    return std::make_shared<Resource>(
        std::move(name), std::move(plural), std::move(tag), width, height, maxAmount,
        std::move(texture), OptionalText(definition, "collected_sound"),
        OptionalText(definition, "tap_sound"), OptionalText(definition, "eaten_sound"),
        std::move(reward), jellyConversion, fullnessTime, forceTapToCollect, forceWishMatch,
        ignoreWishDuration, forceNoWishPayout, did, questTrigger, consumable);
}

// Each known word is paired with the address of the id it sets, so supporting a new type means
// adding a pair. An unknown word changes nothing. When several rows carry the same word, the last
// one processed wins.
void ResourceManager::AssignSpecialId(const std::string& typeWord, int32_t did) {
    static const std::pair<const char*, int32_t*> kWords[] = {
        {TYPE_DEFAULT_WISH, &DEFAULT_WISH},
        {TYPE_HARD_CURRENCY, &HARD_CURRENCY},
        {TYPE_SOFT_CURRENCY, &SOFT_CURRENCY},
        {TYPE_HALLOWEEN_CURRENCY, &HALLOWEEN_CURRENCY},
        {TYPE_CHRISTMAS_CURRENCY, &CHRISTMAS_CURRENCY},
        {TYPE_CHRISTMAS_CURRENCY_V2, &CHRISTMAS_CURRENCY_V2},
        {TYPE_VALENTINES_CURRENCY, &VALENTINES_CURRENCY},
        {TYPE_ANNIVERSARY_CURRENCY, &ANNIVERSARY_CURRENCY},
        {TYPE_QUIBBLY_GAMES_CURRENCY, &QUIBBLY_GAMES_CURRENCY},
        {TYPE_BONES_CURRENCY, &BONES_CURRENCY},
        {TYPE_LEVEL, &LEVEL},
        {TYPE_XP, &XP},
        {TYPE_DEFAULT_JJ, &DEFAULT_JJ},
        {TYPE_VALENTINES_2015_CURRENCY, &VALENTINES_2015_CURRENCY},
    };
    for (const auto& [word, id] : kWords) {
        // typeWord is a std::string, so this compares the characters and not the pointers.
        if (typeWord == word) *id = did;
    }
}

// Produces one dictionary per walked row, or null when the walk is not valid, which BuildTable
// turns into an exception. Optional cells are left out instead of being stored with a placeholder,
// because BuildResource picks its defaults by testing whether a key is present.
ListPtr ResourceManager::GetResourceDataFromSpread(const DatabaseManager& database) {
    NumberedRowWalk walk(database, kResourcesSheet);
    if (!walk.IsValid()) return nullptr;
    const int32_t sheet = walk.SheetIndex();
    // Column numbers are looked up once by header name, so the columns may stand in any order in
    // the sheet.
    std::array<int32_t, kColumnCount> column{};
    for (size_t i = 0; i < kColumnCount; ++i)
        column[i] = database.GetColumnIndexInSheet(sheet, kColumnNames[i]);

    auto out = List::Create(ListKind::Dictionary);
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        const int32_t row = step.row;
        auto integer = [&](Column c) { return database.GetIntCell(sheet, row, column[c]); };
        auto text = [&](Column c) { return database.GetStringCell(sheet, row, column[c]); };

        DictPtr definition = Dictionary::Create();
        const int32_t did = integer(kDid);
        definition->Set("did", did);
        definition->Set("currency_display_quest_trigger", integer(kQuestTrigger));
        // Name and tag skip the Present filter used for the texture and sound cells below, so
        // their text is stored as read.
        definition->Set("name", text(kName));
        definition->Set("tag", text(kTag));
        // Only 1 counts as true; 0, 2 or a negative number gives false. The comparison also makes
        // the entry a boolean, which Flag insists on.
        definition->Set("ignore_wish_duration_timer", integer(kIgnoreWishDuration) == 1);
        definition->Set("force_wish_match", integer(kForceWishMatch) == 1);
        definition->Set("force_no_wish_payout", integer(kForceNoWishPayout) == 1);
        definition->Set("consumable", integer(kConsumable) == 1);
        // The first flagged row wins, because an id of zero or above is not overwritten. This is
        // the opposite of AssignSpecialId, where the last row wins.
        if (integer(kSpecialHud) == 1 && SPECIAL_CURRENCY < 0) SPECIAL_CURRENCY = did;

        // A negative number means the cell has no value and the key is omitted. Zero is a real
        // value and is stored.
        if (int32_t v = integer(kExpectedOrder); v >= 0) definition->Set("_expected_order", v);
        if (int32_t v = integer(kFullnessTime); v >= 0) definition->Set("fullness_time", v);
        if (int32_t v = integer(kMaxAmount); v >= 0) definition->Set("max_amount", v);
        // Same rule for the float column: a negative cell leaves the key out and BuildResource
        // falls back to 1.0.
        if (float v = database.GetFloatCell(sheet, row, column[kJellyConversion]); v >= 0.0f)
            definition->Set("jelly_conversion", v);
        const std::pair<Column, const char*> texts[] = {{kTexture, "texture"},
                                                        {kCollectedSound, "collected_sound"},
                                                        {kEatenSound, "eaten_sound"},
                                                        {kType, "type"},
                                                        {kTapSound, "tap_sound"}};
        // Cells that are empty of a value or read "n/a" add no key, so OptionalText later gives
        // null and an absent type assigns no special id.
        for (const auto& [c, key] : texts) {
            if (std::optional<std::string> v = Present(text(c))) definition->Set(key, *v);
        }

        const int32_t gold = integer(kRewardGold);
        const int32_t xp = integer(kRewardXp);
        // Gold 50 with xp 0 gives {"resources": {"3": 50}}. When neither is positive there is no
        // reward entry, and the resource's reward pointer stays null.
        if (gold > 0 || xp > 0) {
            DictPtr amounts = Dictionary::Create();
            if (gold > 0) amounts->Set("3", gold);
            if (xp > 0) amounts->Set("5", xp);
            DictPtr reward = Dictionary::Create();
            reward->Set("resources", amounts);
            definition->Set("reward", reward);
        }
        out->Add(definition);
    }
    return out;
}

// Returns the category names in first-seen order together with one group dictionary per category,
// or null when the walk is not valid.
DictPtr ResourceManager::GetStoreOrderDataFromSpread(const DatabaseManager& database) {
    NumberedRowWalk walk(database, kStoreOrderSheet);
    if (!walk.IsValid()) return nullptr;
    const int32_t sheet = walk.SheetIndex();
    const int32_t numItemsColumn = database.GetColumnIndexInSheet(sheet, "num items");
    const int32_t categoryColumn = database.GetColumnIndexInSheet(sheet, "category");

    auto order = List::Create(ListKind::String);
    auto groupsByCategory = List::Create(ListKind::Dictionary);
    std::unordered_set<std::string> seen;
    int32_t numItems = -1;
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        // The item count comes from the first row that gives a non-negative number and then holds
        // for the remaining rows. While it is still negative the item loop does not run and the
        // category gets an empty list.
        if (numItems < 0) numItems = database.GetIntCell(sheet, step.row, numItemsColumn);
        std::optional<std::string> category =
            database.GetStringCell(sheet, step.walkedRow, categoryColumn);
        const std::string name = category.value_or("");
        // The first row of a category wins. A repeated name skips the whole row, so its items are
        // not merged. A missing category cell counts as the name "" and is likewise kept once.
        if (!seen.insert(name).second) continue;
        order->Add(name);

        auto groups = List::Create(ListKind::String);
        // Item columns are numbered from 1, so a count of 3 reads "item 1" to "item 3".
        for (int32_t j = 1; j <= numItems; ++j) {
            std::optional<std::string> cell =
                Present(database.GetStringCell(sheet, step.walkedRow, "item " + std::to_string(j)));
            // The first absent cell ends the row: with "a", "n/a", "b" only "a" is kept, so items
            // must be filled without gaps.
            if (!cell) break;
            // A group named twice in one row is listed once, at its first position.
            if (!groups->Contains(*cell)) groups->Add(*cell);
        }
        // One dictionary per category keeps the list in sheet order and gives
        // ResourceCategory::FromDict the single key it takes the name from.
        DictPtr entry = Dictionary::Create();
        entry->Set(name, groups);
        groupsByCategory->Add(entry);
    }
    // Both lists gain one element per accepted category, so equal positions refer to the same
    // category. BuildTable reads them under these two keys.
    DictPtr out = Dictionary::Create();
    out->Set("category_order", order);
    out->Set("category_to_productgroups", groupsByCategory);
    return out;
}

}  // namespace town
