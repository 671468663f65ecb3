/*
 * Builds the text lines that sum up a started game's content, one helper to a line. ContentSummary
 * hands the helpers the managers they count, mostly by reference, so those must exist. The
 * enclosure and community event managers go as pointers and count as zero when null. Sheets and
 * blueprints come from process-wide managers rather than from the game passed in, so those numbers
 * describe what is loaded at the time of the call.
 */
#include "app/town/ContentSummary.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "content/Blueprint.h"
#include "content/Catalog.h"
#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "content/EntityTypeNamingHelper.h"
#include "content/ResourceManager.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/tasks/TaskManager.h"
#include "economy/vending/VendingManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "quests/AutoQuestDatabase.h"
#include "quests/MicroEventManager.h"
#include "quests/QuestManager.h"
#include "world/grid/EnclosureManager.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSector.h"
#include "world/grid/TerrainType.h"

namespace town {

namespace {

// The kinds in the order the summary names them; kinds without blueprints are left out.
constexpr std::array<const char*, 8> kKindWords = {"building", "annex",  "debris",   "landmark",
                                                   "unit",     "worker", "wanderer", "treasure"};

// Mixes two sources: the sheet count is the database singleton's, while the resource and blueprint
// file counts are the game's own.
std::string ContentLine(const Game& game) {
    return "content: sheets " + std::to_string(DatabaseManager::Instance().SheetCount()) +
           ", resources " + std::to_string(game.resourceManager->Resources().size()) +
           ", blueprint files " + std::to_string(game.entities->blueprintFilePaths.size());
}

// Tallies the blueprints by the word for their primary type, then prints the tallies in the order
// of kKindWords rather than the map's alphabetical one.
std::string BlueprintLine() {
    std::map<std::string, int32_t> counts;
    for (const auto& [name, blueprint] : EntityManager::Blueprints()) {
        std::optional<std::string> word =
            EntityTypeNamingHelper::TypeToString(blueprint->PrimaryType(), true);
        // A type without a word is tallied under the empty string, which kKindWords does not hold.
        // It therefore counts in the total but not in the brackets: 6 buildings, 3 debris and 1
        // such blueprint give "blueprints: 10 (building 6, debris 3)".
        ++counts[word.value_or("")];
    }
    std::string kinds;
    for (const char* word : kKindWords) {
        auto found = counts.find(word);
        if (found == counts.end()) continue;
        kinds +=
            (kinds.empty() ? "" : ", ") + std::string(word) + " " + std::to_string(found->second);
    }
    return "blueprints: " + std::to_string(EntityManager::Blueprints().size()) + " (" + kinds + ")";
}

// The list stored under key, whatever its element kind; null when there is none.
ListPtr StoredList(const DictPtr& dict, const char* key) {
    // A null dictionary, an absent key and a value of another type all end in null, so callers
    // need a single check.
    const Value* value = dict ? dict->Find(key) : nullptr;
    return value && value->IsList() ? value->AsList() : nullptr;
}

// A missing "offers" list is printed as 0, and a missing "market" leaves the line ending at the
// word market. Two categories with 14 and 9 dids read like "market Homes 14, Shops 9".
std::string CatalogLine(const Catalog& catalog) {
    ListPtr offers = StoredList(catalog.CatalogDict(), "offers");
    ListPtr market = StoredList(catalog.CatalogDict(), "market");
    std::string line =
        "catalog: " + std::to_string(offers ? offers->Count() : 0) + " offers; market";
    bool first = true;
    // The conditional gives a temporary vector, which the range-for keeps alive for the whole
    // loop; without a market it is empty.
    for (const Value& entry : market ? market->Items() : std::vector<Value>{}) {
        if (!entry.IsDictionary()) continue;
        const DictPtr& category = entry.AsDictionary();
        ListPtr dids = StoredList(category, "dids");
        // The separator hangs on a flag and not on the position, because entries that are not
        // dictionaries are skipped and the first one printed need not be the first in the list.
        line += (first ? " " : ", ") + MVUtils::LoadString(category, "name").value_or("?") + " " +
                std::to_string(dids ? dids->Count() : 0);
        first = false;
    }
    return line;
}

// Gathers three counts by scanning the type ids, the tiles and the sectors. The scans run row by
// row, while the printed sizes put width before height.
std::string TerrainLine(const Terrain& terrain) {
    int32_t types = 0;
    for (int32_t id = 0; id < Terrain::TERRAIN_TYPE_INVALID; ++id) {
        // Ids without a type are passed over, so this is the number of types present and not the
        // highest id. The cast to uint8_t fits the lookup by id, as opposed to the one by row and
        // column below.
        if (terrain.GetTerrainType(static_cast<uint8_t>(id))) ++types;
    }
    int32_t pathTiles = 0;
    for (int32_t row = 0; row < terrain.GridHeight(); ++row) {
        for (int32_t col = 0; col < terrain.GridWidth(); ++col) {
            const TerrainType* type = terrain.GetTerrainType(row, col);
            // A tile may have no type, hence the null check before IsPath.
            if (type && type->IsPath()) ++pathTiles;
        }
    }
    int32_t quads = 0;
    for (int32_t row = 0; row < terrain.SectorHeight(); ++row) {
        for (int32_t col = 0; col < terrain.SectorWidth(); ++col) {
            // Vertices are turned into quads sector by sector: one holding 12 times
            // TILE_VERTEX_COUNT vertices adds 12. Positions without a sector add nothing.
            if (const TerrainSector* sector = terrain.GetSector(row, col))
                quads += sector->VertexCount() / TerrainSector::TILE_VERTEX_COUNT;
        }
    }
    return "terrain: " + std::to_string(terrain.SectorWidth()) + " x " +
           std::to_string(terrain.SectorHeight()) + " sectors, " +
           std::to_string(terrain.GridWidth()) + " x " + std::to_string(terrain.GridHeight()) +
           " tiles, " + std::to_string(types) + " types, " + std::to_string(pathTiles) +
           " path tiles, " + std::to_string(quads) + " ground quads";
}

std::string SlotLine(const Terrain& terrain) {
    const Terrain::SlotMap& slots = terrain.ExpansionSlots();
    std::string line = "expansion slots: " + std::to_string(slots.size());
    // The early return is needed because begin() of an empty map must not be dereferenced.
    if (slots.empty()) return line;
    // Only the first slot in the map's own order is priced, as a sample for the line.
    const auto& [id, slot] = *slots.begin();
    line += ", slot " + std::to_string(id) + " price ";
    try {
        // The sum makes a new string, so line still ends in "price " if the cost lookup throws,
        // and the handler can finish it. Exceptions other than ArgumentException pass on to the
        // caller.
        return line + Json::Write(Value(terrain.GetExpansionCost(*slot)->ToDict()));
    } catch (const ArgumentException&) {
        return line + "none";  // neither an own price nor list prices
    }
}

// A game made without the content's enclosure pieces counts none.
std::string EnclosureLine(const EnclosureManager* enclosures) {
    return "enclosure pieces: scaffolding " +
           std::to_string(enclosures ? enclosures->scaffoldingDefs.size() : 0) + ", fence " +
           std::to_string(enclosures ? enclosures->fenceDefs.size() : 0);
}

std::string CraftingLine(const CraftingManager& crafting) {
    return "crafting: recipes " + std::to_string(crafting.Recipes().size()) + ", cookbooks " +
           std::to_string(crafting.Cookbooks().size()) + ", slot tables " +
           std::to_string(crafting.ProductionSlotTables().size());
}

std::string QuestsLine(const QuestManager& quests, const MicroEventManager& events) {
    return "quests: definitions " + std::to_string(quests.QuestDefinitionList().size()) +
           ", templates " + std::to_string(quests.RandomQuestTemplateList().size()) +
           ", micro events " + std::to_string(events.Definitions().size());
}

std::string AutoQuestLine(const AutoQuestDatabase& autoQuests) {
    return "auto quests: kinds " + std::to_string(autoQuests.AutoQuests().size()) +
           ", categories " + std::to_string(autoQuests.CategoryItems().size());
}

// The bracketed number is the size of the separate unlocked list, printed beside the count of
// costumes.
std::string EconomyLine(const VendingManager& vending, const TaskManager& tasks,
                        const CostumeManager& costumes) {
    return "economy: vendors " + std::to_string(vending.VendorDefinitionCount()) +
           ", stock items " + std::to_string(vending.StockCount()) + ", tasks " +
           std::to_string(tasks.Definitions().size()) + ", costumes " +
           std::to_string(costumes.Costumes().size()) + " (" +
           std::to_string(costumes.UnlockedCostumes().size()) + " unlocked)";
}

std::string CommunityEventLine(const CommunityEventManager* events) {
    size_t gifts = 0;
    const std::vector<std::shared_ptr<CommunityEvent>> all =
        events ? events->GetEvents() : std::vector<std::shared_ptr<CommunityEvent>>{};
    // Gifts are the rewards summed over the events: two events with 3 and 4 rewards give
    // "community events: 2, gifts 7".
    for (const std::shared_ptr<CommunityEvent>& event : all) gifts += event->Rewards().size();
    return "community events: " + std::to_string(all.size()) + ", gifts " + std::to_string(gifts);
}

}  // namespace

// The order of this list is the order of the lines returned.
std::vector<std::string> ContentSummary(const Game& game) {
    return {ContentLine(game),
            BlueprintLine(),
            CatalogLine(*game.catalog),
            TerrainLine(*game.terrain),
            SlotLine(*game.terrain),
            EnclosureLine(game.enclosureManager.get()),
            CraftingLine(*game.craftManager),
            QuestsLine(*game.questManager, *game.microEventManager),
            EconomyLine(*game.vendingManager, *game.taskManager, *game.costumeManager),
            AutoQuestLine(*game.autoQuestDatabase),
            CommunityEventLine(game.communityEventManager.get())};
}

}  // namespace town
