/*
 * Builds a new town's saved state in two stages: the sheet loaders collect start data in one
 * dictionary of lists, and Generate turns those lists into the "farm" dictionary of the save. The
 * loaders share that dictionary through ListOf, so rows naming the same list add to the same one.
 * Generate reads some lists as required and others as optional, and stamps everything with a
 * single clock reading. It also creates entities in the entity manager as it goes, so a call has
 * an effect beyond the dictionary it returns.
 */
#include "gamestate/InitialGame.h"

#include <optional>
#include <utility>

#include "content/EntityManager.h"
#include "content/EntityType.h"
#include "content/NumberedRowWalk.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Identity.h"
#include "services/analytics/PlaytimeRegistrar.h"
#include "services/sync/GamestateMigrator.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"

namespace town {
namespace {

// Every start unit gets this same value; the start data cannot override it.
constexpr int32_t kFullnessLength = 90;

// The cells of one walked row: integers from the row its "id" names, texts from the walked
// row. An optional integer column the sheet lacks reads as -1 (none).
class RowCells {
  public:
    // Keeps references to the database and the step, so the object is good only while the handler
    // for that row runs. Handlers must copy out what they need.
    RowCells(const DatabaseManager& database, const NumberedRowWalk& walk,
             const NumberedRowWalk::Step& step)
        : database_(database), sheet_(walk.SheetIndex()), step_(step) {}

    // Passes the column index on unchecked, so it is for columns the sheet is sure to have;
    // OptionalInt is the one that copes with a missing column.
    int32_t Int(std::string_view column) const {
        return database_.GetIntCell(sheet_, step_.row, Column(column));
    }
    int32_t OptionalInt(std::string_view column) const {
        const int32_t index = Column(column);
        return index < 0 ? -1 : database_.GetIntCell(sheet_, step_.row, index);
    }
    // None for an absent or empty cell.
    std::optional<std::string> Text(std::string_view column) const {
        const int32_t index = Column(column);
        if (index < 0) return std::nullopt;
        std::optional<std::string> text = database_.GetStringCell(sheet_, step_.walkedRow, index);
        if (text && text->empty()) return std::nullopt;
        return text;
    }
    // None also for "n/a".
    std::optional<std::string> Given(std::string_view column) const {
        std::optional<std::string> text = Text(column);
        if (text && *text == "n/a") return std::nullopt;
        return text;
    }

  private:
    int32_t Column(std::string_view column) const {
        return database_.GetColumnIndexInSheet(sheet_, column);
    }

    const DatabaseManager& database_;
    int32_t sheet_;
    const NumberedRowWalk::Step& step_;
};

// The list under key, made (and added) when absent.
ListPtr ListOf(const DictPtr& data, const std::string& key) {
    // The caller gets the list held by the dictionary, not a copy, so adding to the result changes
    // the start data. The loaders rely on this.
    if (const Value* list = data->Find(key)) return list->AsList();
    ListPtr made = List::Create();
    data->Set(key, made);
    return made;
}

// The list under key; an empty one for optional lists the start data lacks.
ListPtr OptionalList(const DictPtr& data, const std::string& key) {
    // Unlike ListOf, the empty list made here is not stored, so reading a missing key leaves the
    // start data as it was.
    const Value* list = data->Find(key);
    return list ? list->AsList() : List::Create();
}

// Calls each row of the walked sheet; nothing when the database holds no data.
template <class RowHandler>
void WalkSheet(const DatabaseManager& database, const char* sheet, RowHandler&& handle) {
    if (!database.HasData()) return;
    NumberedRowWalk walk(database, sheet);
    NumberedRowWalk::Step step;
    while (walk.Next(step)) handle(RowCells(database, walk, step));
}

DictPtr BuildingEntry(EntityManager& entities, const DictPtr& start, uint64_t now) {
    const int32_t did = MVUtils::LoadIntObjectHelper(start->Get("did"));
    const Value* rowExtensions = start->Find("extensions");
    const auto building = static_cast<uint32_t>(EntityType::BUILDING);
    // The building bit is always set, whatever the row says: a row without "extensions", or with
    // 0, yields just that bit. Create below therefore always gets at least a building.
    const uint32_t extensions =
        rowExtensions
            ? (static_cast<uint32_t>(MVUtils::LoadIntObjectHelper(*rowExtensions)) | building)
            : building;
    const std::optional<std::string> label = start->Get("label").AsNullableString();
    // A null label gives an identity without a text, not a fresh random one, and the saved entry
    // keeps the null as well.
    const Identity id(label);
    // The entity must exist before the entry is finished, because its decorators decide below
    // whether the building has a rent time.
    EntityPtr entity =
        entities.Create(static_cast<EntityType>(extensions), did, &id, /*incrementCount=*/false);

    DictPtr entry = Dictionary::Create();
    entry->Set("did", did);
    entry->Set("extensions", extensions);
    entry->Set("label", label);
    entry->Set("x", MVUtils::LoadIntObjectHelper(start->Get("x")));
    entry->Set("y", MVUtils::LoadIntObjectHelper(start->Get("y")));
    entry->Set("flip", start->Get("flip").AsBool());
    // Activation and build finish are the same moment, so a start building has no construction
    // time left.
    entry->Set("activated_time", now);
    entry->Set("build_finish_time", now);
    // A producing building is first ready one full period after the start: with now = 1000 and a
    // production time of 300, the entry says 1300. Other buildings still get the key, with a null
    // value.
    if (entity->HasDecorator<PeriodicProductionDecorator>())
        entry->Set("rent_ready_time",
                   now + entity->GetDecorator<PeriodicProductionDecorator>()->RentProductionTime());
    else
        entry->Set("rent_ready_time", Value());
    return entry;
}

// The quest counts as started at once, with no completion time and no condition met yet. The two
// empty lists are new for each quest, so entries never share them.
DictPtr QuestEntry(int32_t did, uint64_t now) {
    DictPtr conditions = Dictionary::Create();
    conditions->Set("met_start_condition_ids", List::Create());
    conditions->Set("met_end_condition_ids", List::Create());
    DictPtr entry = Dictionary::Create();
    entry->Set("did", did);
    entry->Set("start_time", now);
    entry->Set("completion_time", Value());
    entry->Set("reminded", false);
    entry->Set("conditions", conditions);
    return entry;
}

// A list of int dids copied out of the start data.
ListPtr Dids(const ListPtr& source) {
    // A new list, each value converted to an int, so later changes to the saved list do not reach
    // the start data.
    ListPtr dids = List::Create();
    for (const Value& did : source->Items()) dids->Add(MVUtils::LoadIntObjectHelper(did));
    return dids;
}

}  // namespace

DictPtr InitialGame::MakeResource(int32_t did, const std::string& name, int32_t amountEarned,
                                  int32_t amountSpent, int32_t amountPurchased) {
    DictPtr resource = Dictionary::Create();
    resource->Set("did", did);
    resource->Set("name", name);
    resource->Set("amount_earned", amountEarned);
    resource->Set("amount_spent", amountSpent);
    resource->Set("amount_purchased", amountPurchased);
    return resource;
}

void InitialGame::LoadInitialBlueprintsFromSpread(const DictPtr& data,
                                                  const DatabaseManager& database) {
    WalkSheet(database, "InitialBlueprints", [&](const RowCells& row) {
        std::optional<std::string> type = row.Given("type");
        // Without a type there is no list to put the row in.
        if (!type) return;
        DictPtr element = Dictionary::Create();
        element->Set("did", row.Int("did"));
        element->Set("label", row.Text("label"));
        // Only exactly 1 flips. A sheet without the column reads as -1 and so gives false, as does
        // any other number.
        element->Set("flip", row.OptionalInt("flip") == 1);
        // A negative position leaves the key out instead of storing it. Generate requires both
        // keys for buildings and debris, so such a row there makes it throw, while units do not
        // need a position.
        if (int32_t x = row.Int("position x"); x >= 0) element->Set("x", x);
        if (int32_t y = row.Int("position y"); y >= 0) element->Set("y", y);
        if (int32_t extensions = row.OptionalInt("extensions"); extensions >= 0)
            element->Set("extensions", extensions);
        if (std::optional<std::string> residence = row.Given("residence"))
            element->Set("residence", *residence);
        // The sheet's text becomes the key itself, so it must match the names Generate reads, such
        // as "buildings", "debris" or "units"; rows under another name are collected but ignored
        // there.
        ListOf(data, *type)->Add(element);
    });
}

void InitialGame::LoadInitialResourcesFromSpread(const DictPtr& data,
                                                 const DatabaseManager& database) {
    // Checked here as well as in WalkSheet, because ListOf on the next line would already add an
    // empty list to the data.
    if (!database.HasData()) return;
    ListPtr resources = ListOf(data, "resources");
    WalkSheet(database, "InitialResources", [&](const RowCells& row) {
        DictPtr element = Dictionary::Create();
        // Start data calls this key "id", while the saved entry calls it "did"; Generate makes the
        // change.
        element->Set("id", row.Int("did"));
        element->Set("amount_earned", row.Int("amount earned"));
        element->Set("amount_purchased", 0);
        element->Set("amount_spent", 0);
        resources->Add(element);
    });
}

void InitialGame::LoadInitialPathsFromSpread(const DictPtr& data, const DatabaseManager& database) {
    // Comes before ListOf so that a database without data leaves no "paths" key behind.
    if (!database.HasData()) return;
    ListPtr paths = ListOf(data, "paths");
    WalkSheet(database, "InitialPaths", [&](const RowCells& row) {
        DictPtr element = Dictionary::Create();
        element->Set("col", row.Int("column"));
        element->Set("row", row.Int("row"));
        paths->Add(element);
    });
}

void InitialGame::LoadInitialUnlocksFromSpread(const DictPtr& data,
                                               const DatabaseManager& database) {
    WalkSheet(database, "InitialUnlocks", [&](const RowCells& row) {
        std::optional<std::string> type = row.Given("type");
        if (!type) return;
        // Adds the bare number, not a dictionary, which is the form Dids and the quest loop in
        // Generate expect. A type that also occurs in the blueprints sheet would mix both kinds in
        // one list.
        ListOf(data, *type)->Add(row.Int("did"));
    });
}

DictPtr InitialGame::LoadInitialGameFromSpreads(const DatabaseManager& database) {
    DictPtr data = Dictionary::Create();
    data->Set("type", "init");
    LoadInitialBlueprintsFromSpread(data, database);
    LoadInitialResourcesFromSpread(data, database);
    LoadInitialPathsFromSpread(data, database);
    LoadInitialUnlocksFromSpread(data, database);
    return data;
}

DictPtr InitialGame::Generate(EntityManager& entityManager, const ResourceManager& resourceManager,
                              const DatabaseManager& database) {
    return Generate(entityManager, resourceManager, LoadInitialGameFromSpreads(database));
}

DictPtr InitialGame::Generate(EntityManager& entityManager, const ResourceManager& resourceManager,
                              const DictPtr& start) {
    DictPtr gameState = Dictionary::Create();
    DictPtr farm = Dictionary::Create();
    // Read once, so the playtime, building, feeding and quest times of one new town agree exactly.
    const uint64_t now = MVUtils::EpochTime();
    PlaytimeRegistrar::ApplyToGameState(gameState, 1, now, now, 0);

    ListPtr buildings = List::Create();
    // A missing "buildings" list throws here, before any entity is created.
    for (const Value& item : start->Get("buildings").AsList()->Items())
        buildings->Add(BuildingEntry(entityManager, item.AsDictionary(), now));

    ListPtr debris = List::Create();
    for (const Value& item : OptionalList(start, "debris")->Items()) {
        const DictPtr row = item.AsDictionary();
        DictPtr entry = Dictionary::Create();
        // Debris values are passed on as they stand, without the integer conversion that buildings
        // get.
        entry->Set("did", row->Get("did"));
        entry->Set("label", row->Get("label"));
        entry->Set("x", row->Get("x"));
        entry->Set("y", row->Get("y"));
        debris->Add(entry);
    }

    ListPtr units = List::Create();
    for (const Value& item : OptionalList(start, "units")->Items()) {
        const DictPtr row = item.AsDictionary();
        DictPtr entry = Dictionary::Create();
        entry->Set("did", row->Get("did"));
        entry->Set("label", row->Get("label"));
        entry->Set("residence", row->Get("residence"));
        // Equal to the start time, so there is no wait before the first feeding.
        entry->Set("feed_ready_time", now);
        entry->Set("fullness_length", kFullnessLength);
        // Start data may leave this out; the saved entry always has it, false by default.
        const Value* waiting = row->Find("waiting");
        entry->Set("waiting", waiting ? *waiting : Value(false));
        entry->Set("active", true);
        units->Add(entry);
    }

    ListPtr resources = List::Create();
    const ResourceTable& table = resourceManager.Resources();
    for (const Value& item : start->Get("resources").AsList()->Items()) {
        const DictPtr row = item.AsDictionary();
        const int32_t did = MVUtils::LoadIntObjectHelper(row->Get("id"));
        // The table supplies the name, which start data lacks, so an unknown did cannot be saved.
        // Entities made for the buildings above stay registered when this throws.
        auto known = table.find(did);
        if (known == table.end())
            throw KeyNotFoundException("Start resource " + std::to_string(did) +
                                       " is not a known resource.");
        // Only the earned amount comes from the start data; spent and purchased begin at 0 even if
        // the row holds other values.
        resources->Add(MakeResource(did, known->second->Name(),
                                    MVUtils::LoadIntObjectHelper(row->Get("amount_earned")), 0, 0));
    }

    ListPtr quests = List::Create();
    for (const Value& did : OptionalList(start, "quests")->Items())
        quests->Add(QuestEntry(MVUtils::LoadIntObjectHelper(did), now));

    ListPtr pavement = List::Create();
    // The list is new and takes the save's name "pavement", but its elements go in unchanged.
    for (const Value& path : OptionalList(start, "paths")->Items()) pavement->Add(path);

    farm->Set("buildings", buildings);
    farm->Set("debris", debris);
    farm->Set("units", units);
    farm->Set("resources", resources);
    farm->Set("tasks", List::Create());
    farm->Set("quests", quests);
    farm->Set("generated_quest_definition", List::Create());
    farm->Set("pavement", pavement);
    // Expansions, recipes and movies are read with Get, so start data without one of them throws,
    // unlike the optional lists above.
    farm->Set("expansions", Dids(start->Get("expansions").AsList()));
    farm->Set("recipes", Dids(start->Get("recipes").AsList()));
    farm->Set("crafts", List::Create());
    farm->Set("movies", Dids(start->Get("movies").AsList()));
    farm->Set("drop_pickups", List::Create());
    MVUtils::DebugLog("Completed Init Data Load");
    farm->Set("last_action", Value());

    gameState->Set("farm", farm);
    gameState->Set("dialogs", List::Create());
    gameState->Set("protocol_version", GamestateMigrator::CURRENT_VERSION());
    return gameState;
}

}  // namespace town
