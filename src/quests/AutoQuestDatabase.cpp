/*
 * Turns three content sheets into the category and kind tables, answers whether a kind can be
 * offered, and carries the memory of recent kinds and characters to and from the save. Kinds are
 * gathered as Dictionary objects from one sheet, completed with titles and lines from a second,
 * and only then converted to AutoQuestData. The tables belong to one instance, but the memory is
 * static and shared by all instances. Since loading the tables also empties that memory, saved
 * memory has to be restored after LoadDatabase, not before.
 */
#include "quests/AutoQuestDatabase.h"

#include <algorithm>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

constexpr const char* CATEGORIES_SHEET = "AutoQuestCategories";
constexpr const char* KINDS_SHEET = "AutoQuest";
constexpr const char* DIALOG_SHEET = "AutoQuestDialog";
// These keys are used by both the writer and the reader of the saved memory, so they have to stay
// the same in both; after a rename, data saved under the old key is no longer found.
constexpr const char* PREVIOUS_AUTO_QUESTS = "previous_auto_quests";
constexpr const char* AUTO_QUEST_DIDS = "auto_quest_dids";
constexpr const char* CHARACTERS_PER_QUEST = "characters_per_quest";
constexpr const char* AUTO_QUEST_DID = "auto_quest_did";
constexpr const char* CHARACTER_DIDS = "character_dids";

// Empty texts and "n/a" mean none.
bool IsNone(const std::optional<std::string>& text) {
    return !text || text->empty() || *text == "n/a";
}

// One sheet's walk with its numbered-column counts: read from the first visited row, and again
// from each next row while the first count is negative.
class CountedWalk {
  public:
    // The parameter has the same name as the member and has been moved from by the time counts is
    // sized, hence this->countColumns. This also relies on countColumns being declared before
    // counts, because members are initialised in declaration order.
    CountedWalk(const DatabaseManager& database, const char* sheet,
                std::vector<std::string> countColumns)
        : database(database),
          walk(database, sheet),
          sheetName(sheet),
          countColumns(std::move(countColumns)),
          counts(this->countColumns.size(), 0) {}

    bool IsValid() const { return walk.IsValid(); }
    int32_t Sheet() const { return walk.SheetIndex(); }

    // The next visited row that exists; its row index in row.
    bool Next(int32_t& row) {
        NumberedRowWalk::Step step;
        while (walk.Next(step)) {
            // An id without a row is logged and passed over, so one gap in the sheet doesn't end
            // the walk.
            if (step.row < 0) {
                MVUtils::ErrorLog(sheetName + ": no row for id " + std::to_string(step.id));
                continue;
            }
            // The counts describe the whole sheet, not the row: if the first row says 5, later
            // rows are also scanned up to column 5 whatever their own cell holds. Only the first
            // count column decides whether the read is final, so the list of columns must not be
            // empty.
            if (!countsKnown) {
                for (size_t i = 0; i < countColumns.size(); ++i)
                    counts[i] = database.GetIntCell(Sheet(), step.row, countColumns[i]);
                countsKnown = counts.front() >= 0;
            }
            row = step.row;
            return true;
        }
        return false;
    }
    // A count still negative reads as 0, so the callers' loops from 1 to Count do not run.
    int32_t Count(size_t index) const { return std::max(counts[index], 0); }

    // A numbered column's cell when the sheet has that column.
    bool HasColumn(const std::string& column) const {
        return database.GetColumnIndexInSheet(Sheet(), column) >= 0;
    }
    // No value means the sheet lacks the column, which callers can tell apart from a number stored
    // in the cell.
    std::optional<int32_t> IntCell(int32_t row, const std::string& column) const {
        if (!HasColumn(column)) return std::nullopt;
        return database.GetIntCell(Sheet(), row, column);
    }
    std::optional<std::string> TextCell(int32_t row, const std::string& column) const {
        if (!HasColumn(column)) return std::nullopt;
        return database.GetStringCell(Sheet(), row, column);
    }

  private:
    const DatabaseManager& database;
    NumberedRowWalk walk;
    std::string sheetName;
    std::vector<std::string> countColumns;
    std::vector<int32_t> counts;
    bool countsKnown = false;
};

// An object of the dialog columns "<prefix>1" .. "<prefix>count" keyed by the number as text.
DictPtr DialogLines(const CountedWalk& walk, int32_t row, const std::string& prefix,
                    int32_t count) {
    DictPtr lines = Dictionary::Create();
    for (int32_t n = 1; n <= count; ++n) {
        const std::optional<std::string> text = walk.TextCell(row, prefix + std::to_string(n));
        if (!IsNone(text)) lines->Set(std::to_string(n), *text);
    }
    return lines;
}

}  // namespace

AutoQuestDatabase::AutoQuestDatabase() : AutoQuestDatabase(DatabaseManager::Instance()) {}

AutoQuestDatabase::AutoQuestDatabase(const DatabaseManager& database) { LoadDatabase(database); }

// Clearing the static memory here affects every instance, and both constructors come through this
// method. The clears also matter for the tables, because the two loaders only add keys that are
// not there yet.
void AutoQuestDatabase::LoadDatabase(const DatabaseManager& database) {
    m_pCategoryItems.clear();
    m_pAutoQuests.clear();
    m_pPreviousAutoQuests.clear();
    m_pPreviousAutoQuestCharacters.clear();
    LoadCategories(database);
    LoadAutoQuests(database);
}

void AutoQuestDatabase::LoadCategories(const DatabaseManager& database) {
    CountedWalk walk(database, CATEGORIES_SHEET, {"items"});
    if (!walk.IsValid()) return;
    int32_t row = -1;
    while (walk.Next(row)) {
        std::vector<int32_t> dids;
        for (int32_t n = 1; n <= walk.Count(0); ++n) {
            // These numbers are recipe dids, not product ids: IsAutoQuestAvailable and
            // GenerateAutoQuest look them up as recipes. A missing or negative cell is skipped and
            // the scan goes on, so gaps between columns are allowed.
            const std::optional<int32_t> did = walk.IntCell(row, "item did " + std::to_string(n));
            if (did && *did >= 0) dids.push_back(*did);
        }
        const std::optional<std::string> name =
            database.GetStringCell(walk.Sheet(), row, "category name");
        // The first row of a category name wins; a later row with the same name is dropped without
        // a log.
        m_pCategoryItems.try_emplace(name.value_or(""), std::move(dids));
    }
}

void AutoQuestDatabase::LoadAutoQuests(const DatabaseManager& database) {
    // Keeps the sheet's order, which carries over into m_pAutoQuests, and lets the dialog pass
    // find a kind by did.
    tsl::ordered_map<int32_t, DictPtr> kinds;
    CountedWalk walk(database, KINDS_SHEET, {"item categories", "characters"});
    int32_t row = -1;
    // An invalid kinds sheet does not end the method: the dialog sheet is still walked, and each
    // of its rows is then logged as having no kind.
    while (walk.IsValid() && walk.Next(row)) {
        const int32_t sheet = walk.Sheet();
        const int32_t did = database.GetIntCell(sheet, row, "did");
        if (kinds.contains(did)) continue;
        DictPtr kind = Dictionary::Create();
        kind->Set("did", did);
        kind->Set("min_items", database.GetIntCell(sheet, row, "min total items"));
        kind->Set("max_items", database.GetIntCell(sheet, row, "max total items"));
        kind->Set("exp_multiplier", database.GetFloatCell(sheet, row, "xp multiplier"));
        kind->Set("gold_multiplier", database.GetFloatCell(sheet, row, "gold multiplier"));
        kind->Set("distribution",
                  Value(database.GetStringCell(sheet, row, "distribution").value_or("")));
        ListPtr categories = List::Create();
        ListPtr pickOne = List::Create();
        for (int32_t n = 1; n <= walk.Count(0); ++n) {
            const std::optional<std::string> name =
                walk.TextCell(row, "item category " + std::to_string(n));
            // The first blank category ends the list, unlike the item columns above: with 1 and 3
            // filled and 2 set to "n/a", only category 1 is kept.
            if (IsNone(name)) break;
            categories->Add(*name);
            // Added in step with categories, so that the same index in both lists means the same
            // category. A missing column compares unequal to 1 and gives false.
            pickOne->Add(walk.IntCell(row, "pick one category " + std::to_string(n)) == 1);
        }
        ListPtr characters = List::Create();
        for (int32_t n = 1; n <= walk.Count(1); ++n) {
            const std::optional<int32_t> character =
                walk.IntCell(row, "character " + std::to_string(n));
            // Characters also stop at the first missing or negative cell.
            if (!character || *character < 0) break;
            characters->Add(*character);
        }
        kind->Set("item_categories", categories);
        kind->Set("pick_one_categories", pickOne);
        kind->Set("characters", characters);
        kinds.emplace(did, kind);
    }

    CountedWalk dialogs(database, DIALOG_SHEET, {"num dialogs"});
    if (!dialogs.IsValid()) return;
    std::vector<int32_t> seen;
    while (dialogs.Next(row)) {
        const int32_t sheet = dialogs.Sheet();
        const int32_t did = database.GetIntCell(sheet, row, "did");
        auto kind = kinds.find(did);
        if (kind == kinds.end()) {
            MVUtils::ErrorLog("AutoQuestDialog: No auto quest found for did: " +
                              std::to_string(did));
            continue;
        }
        // The first dialog row of a did is kept; merging a repeat would overwrite its title and
        // lines.
        if (std::find(seen.begin(), seen.end(), did) != seen.end()) {
            MVUtils::ErrorLog("AutoQuestDialog: repeated did " + std::to_string(did));
            continue;
        }
        seen.push_back(did);
        // The pointer is const but the Dictionary behind it is not, so these Set calls complete
        // the object held in kinds.
        const DictPtr& object = kind->second;
        object->Set("name", Value(database.GetStringCell(sheet, row, "autoQuest title")));
        object->Set("description",
                    Value(database.GetStringCell(sheet, row, "autoQuest description")));
        object->Set("intro_dialog_data",
                    DialogLines(dialogs, row, "intro dialog ", dialogs.Count(0)));
        object->Set("outro_dialog_data",
                    DialogLines(dialogs, row, "outro dialog ", dialogs.Count(0)));
    }
    // Conversion waits until both sheets are merged, because the constructor takes the finished
    // object. A kind without a dialog row is converted too, with no name, description or dialog
    // keys set.
    for (const auto& [did, object] : kinds) m_pAutoQuests.emplace(did, AutoQuestData(object));
}

const AutoQuestData::DialogData* AutoQuestDatabase::GetDialogData(int32_t autoQuestDid,
                                                                  int32_t dialogNumber) const {
    auto kind = m_pAutoQuests.find(autoQuestDid);
    return kind == m_pAutoQuests.end() ? nullptr : kind->second.GetDialogData(dialogNumber);
}

bool AutoQuestDatabase::IsAutoQuestAvailable(Game& game, int32_t nDID) const {
    auto kind = m_pAutoQuests.find(nDID);
    if (kind == m_pAutoQuests.end()) return false;
    // A recently used kind is held back. AddPreviousAutoQuests keeps this list shorter than the
    // kind table, so the list alone can't block every kind.
    if (std::find(m_pPreviousAutoQuests.begin(), m_pPreviousAutoQuests.end(), nDID) !=
        m_pPreviousAutoQuests.end())
        return false;
    if (!game.simulation) return false;
    const Simulation& simulation = *game.simulation;
    const std::vector<int32_t> characters = kind->second.GetCharacters();
    // One present character is enough; a kind that lists no characters is not available.
    const bool present = std::any_of(characters.begin(), characters.end(), [&](int32_t did) {
        return simulation.FindSimulated(std::optional<int32_t>(did)) != nullptr;
    });
    if (!present) return false;
    // Every category must offer at least one recipe that is unlocked and whose building, if it
    // needs one, stands. A category missing from the table or without recipes rules the kind out,
    // while a kind with no categories passes this step.
    for (const std::string& category : kind->second.GetItemCategories()) {
        auto items = m_pCategoryItems.find(category);
        if (items == m_pCategoryItems.end()) return false;
        const bool craftable =
            std::any_of(items->second.begin(), items->second.end(), [&](int32_t recipeDid) {
                if (!game.services.crafting || !game.services.crafting->IsRecipeUnlocked(recipeDid))
                    return false;
                const auto recipe = game.services.crafting->RecipeById(recipeDid);
                if (!recipe) return false;
                return recipe->buildingId < 0 ||
                       simulation.FindSimulated(std::optional<int32_t>(recipe->buildingId));
            });
        if (!craftable) return false;
    }
    return true;
}

// Const although it changes the memory, because that memory is static and not part of the
// instance.
void AutoQuestDatabase::AddPreviousAutoQuests(int32_t nAutoQuestDID, int32_t nCharacterDID) const {
    m_pPreviousAutoQuests.push_back(nAutoQuestDID);
    // Drops the oldest first. With ten kinds, 4, 7, 9 plus 2 becomes 7, 9, 2; with three kinds, 1,
    // 2 plus 3 becomes 2, 3. The loop also shortens a longer list taken from a save, and the empty
    // test ends it when the kind table is empty, where 0 >= 0 would stay true.
    while (!m_pPreviousAutoQuests.empty() &&
           (m_pPreviousAutoQuests.size() > static_cast<size_t>(_nNumSavedAutoQuests) ||
            m_pPreviousAutoQuests.size() >= m_pAutoQuests.size()))
        m_pPreviousAutoQuests.erase(m_pPreviousAutoQuests.begin());

    // The lookup creates an entry without a value for a new did, so a new kind and a saved one
    // without a list both start here with just this character. Otherwise 5, 8 plus 6 gives 5, 8,
    // 6, and adding 5 again restarts the list as 5.
    auto& used = m_pPreviousAutoQuestCharacters[nAutoQuestDID];
    if (!used || std::find(used->begin(), used->end(), nCharacterDID) != used->end())
        used = std::vector<int32_t>{nCharacterDID};
    else
        used->push_back(nCharacterDID);
}

void AutoQuestDatabase::WritePreviousAutoQuestDataToGameState(const DictPtr& gameState) {
    // An existing farm object is changed in place, so its other keys stay; only the memory entry
    // is replaced.
    DictPtr farm = MVUtils::TryLoadDict(gameState, "farm");
    if (!farm) {
        farm = Dictionary::Create();
        gameState->Set("farm", farm);
    }
    ListPtr dids = List::Create();
    for (int32_t did : m_pPreviousAutoQuests) dids->Add(did);
    ListPtr perQuest = List::Create();
    for (const auto& [did, characters] : m_pPreviousAutoQuestCharacters) {
        DictPtr entry = Dictionary::Create();
        entry->Set(AUTO_QUEST_DID, did);
        if (characters) {
            ListPtr list = List::Create();
            for (int32_t character : *characters) list->Add(character);
            entry->Set(CHARACTER_DIDS, list);
        } else {
            // Writing null keeps "no list" distinct from an empty list, and the reader turns it
            // back into an entry without a value.
            entry->Set(CHARACTER_DIDS, Value());
        }
        perQuest->Add(entry);
    }
    DictPtr memory = Dictionary::Create();
    memory->Set(AUTO_QUEST_DIDS, dids);
    memory->Set(CHARACTERS_PER_QUEST, perQuest);
    farm->Set(PREVIOUS_AUTO_QUESTS, memory);
}

void AutoQuestDatabase::SetPreviousAutoQuestDataFramGameState(const DictPtr& gameState) {
    // Cleared before the early returns, so a save without this data doesn't inherit the memory of
    // the game loaded before it.
    m_pPreviousAutoQuests.clear();
    m_pPreviousAutoQuestCharacters.clear();
    const DictPtr farm = MVUtils::TryLoadDict(gameState, "farm");
    const DictPtr memory = farm ? MVUtils::TryLoadDict(farm, PREVIOUS_AUTO_QUESTS) : nullptr;
    if (!memory) return;
    // The two lists are read independently: a missing did list still lets the character lists
    // load.
    if (const ListPtr dids = MVUtils::TryLoadList(memory, AUTO_QUEST_DIDS, ListKind::Any))
        for (const Value& did : *dids)
            m_pPreviousAutoQuests.push_back(MVUtils::LoadIntObjectHelper(did));
    const ListPtr perQuest = MVUtils::TryLoadList(memory, CHARACTERS_PER_QUEST, ListKind::Any);
    if (!perQuest) return;
    for (const Value& element : *perQuest) {
        const DictPtr entry = element.AsDictionary();
        const int32_t did = MVUtils::LoadInt(entry, AUTO_QUEST_DID);
        std::optional<std::vector<int32_t>> characters;
        if (const Value* list = entry->Find(CHARACTER_DIDS); list && !list->IsNull()) {
            // Gives the optional an empty vector first, so an empty saved list stays a list and is
            // not read as absent.
            characters.emplace();
            for (const Value& character : *list->AsList())
                characters->push_back(MVUtils::LoadIntObjectHelper(character));
        }
        m_pPreviousAutoQuestCharacters.insert_or_assign(did, std::move(characters));
    }
}

}  // namespace town
