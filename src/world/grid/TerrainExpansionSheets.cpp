// The slot sheets: "TerrainSlots", "DebrisPlacement" and "LandmarkPlacement" into slots.
#include <tsl/ordered_map.h>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "world/grid/Terrain.h"

namespace town {

namespace {

using Descriptions = tsl::ordered_map<int32_t, DictPtr>;

// The corner columns are numbered from 1, so the sheet is asked for "outline corner 1" to "outline
// corner 4".
constexpr int kOutlineCorners = 4;

// A text cell that holds a value: neither missing, empty nor "n/a".
bool HasText(const std::optional<std::string>& text) {
    return text && !text->empty() && *text != "n/a";
}

// Returns a view into the caller's characters, so the text behind it must outlive the result.
std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// A whole 32-bit decimal integer, optionally signed and surrounded by blanks.
std::optional<int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped by hand. It
    // does not skip blanks either, which is why Trim runs first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12a" converts to 12 but stops before the end, and "2147483648" is
    // consumed whole but reports a range error. Either way the caller gets nullopt rather than a
    // partial number.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

DictPtr RowCol(int32_t row, int32_t col) {
    DictPtr entry = Dictionary::Create();
    entry->Set("row", row);
    entry->Set("col", col);
    return entry;
}

// The first row of a slot id: everything but its sector.
DictPtr NewDescription(const DatabaseManager& db, int32_t sheet, int32_t row, int32_t did) {
    DictPtr data = Dictionary::Create();
    data->Set("type", "slot");
    data->Set("did", did);
    data->Set("tier", db.GetIntCell(sheet, row, "cost multiplier"));
    data->Set("row", db.GetIntCell(sheet, row, "row"));
    data->Set("col", db.GetIntCell(sheet, row, "column"));
    data->Set("is_boardwalk", db.GetIntCell(sheet, row, "is boardwalk") == 1);

    // Only positive amounts get an entry: 5 jelly and 0 gold give a dictionary holding just "2"
    // with 5. A slot that costs nothing still carries an empty cost dictionary.
    DictPtr cost = Dictionary::Create();
    const int32_t jelly = db.GetIntCell(sheet, row, "cost jelly");
    if (jelly > 0) cost->Set("2", jelly);
    const int32_t gold = db.GetIntCell(sheet, row, "cost gold");
    if (gold > 0) cost->Set("3", gold);
    data->Set("cost", cost);

    data->Set("sectors", List::Create());
    ListPtr outline = List::Create();
    for (int k = 1; k <= kOutlineCorners; ++k) {
        const std::optional<std::string> cell =
            db.GetStringCell(sheet, row, "outline corner " + std::to_string(k));
        // A corner that is blank or malformed is left out, not replaced, so the outline can hold
        // fewer than four entries. "3|7" becomes row 3, column 7, while "3" and "3|7|1" are both
        // passed over.
        if (!HasText(cell)) continue;
        const std::string_view text = *cell;
        const size_t bar = text.find('|');
        if (bar == std::string_view::npos || text.find('|', bar + 1) != std::string_view::npos)
            continue;
        const std::optional<int32_t> cornerRow = ParseInt(text.substr(0, bar));
        const std::optional<int32_t> cornerCol = ParseInt(text.substr(bar + 1));
        if (cornerRow && cornerCol) outline->Add(Value(RowCol(*cornerRow, *cornerCol)));
    }
    data->Set("outline", outline);

    ListPtr required = List::Create();
    const std::optional<std::string> cell = db.GetStringCell(sheet, row, "required slots");
    if (HasText(cell)) {
        std::string_view rest = *cell;
        // Walks the list separated by bars, dropping pieces that are not integers: "4|x|9" yields
        // 4 and 9. On the last piece bar is npos, so substr takes the whole remainder before the
        // loop ends.
        while (true) {
            const size_t bar = rest.find('|');
            if (std::optional<int32_t> id = ParseInt(rest.substr(0, bar)))
                required->Add(Value(*id));
            if (bar == std::string_view::npos) break;
            rest.remove_prefix(bar + 1);
        }
    }
    data->Set("required_slots", required);
    // These lists must exist from the start, because ReadSlotObjects appends to them without
    // creating them.
    data->Set("debris", List::Create());
    data->Set("landmarks", List::Create());
    return data;
}

// Sheet "TerrainSlots"; false when it is missing or empty.
bool ReadSlots(const DatabaseManager& db, Descriptions& descriptions) {
    NumberedRowWalk walk(db, "TerrainSlots");
    if (!walk.IsValid()) return false;
    const int32_t sheet = walk.SheetIndex();
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        const int32_t did = db.GetIntCell(sheet, step.row, "did");
        // The lookup inserts a null entry for a new id, which the next line fills. Further rows
        // with the same id add only their sector; their tier, cost, outline and other columns are
        // not read.
        DictPtr& data = descriptions[did];
        if (!data) data = NewDescription(db, sheet, step.row, did);
        const int32_t sectorRow = db.GetIntCell(sheet, step.row, "sector row");
        const int32_t sectorCol = db.GetIntCell(sheet, step.row, "sector column");
        // A negative sector row or column adds nothing, so a slot may end up with an empty sector
        // list.
        if (sectorRow >= 0 && sectorCol >= 0)
            data->Get("sectors").AsList()->Add(Value(RowCol(sectorRow, sectorCol)));
    }
    return true;
}

// One of the placement sheets, appended to the slots' list under listKey; false when the sheet
// is missing or empty. A row naming no slot is skipped.
bool ReadSlotObjects(const DatabaseManager& db, const std::string& sheetName,
                     const std::string& didColumn, const char* listKey,
                     const Descriptions& descriptions) {
    NumberedRowWalk walk(db, sheetName);
    if (!walk.IsValid()) return false;
    const int32_t sheet = walk.SheetIndex();
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        // ReadSlots has to run first, since ids are only looked up here and not added.
        auto found = descriptions.find(db.GetIntCell(sheet, step.row, "slot did"));
        if (found == descriptions.end()) continue;
        DictPtr record = Dictionary::Create();
        record->Set("did", db.GetIntCell(sheet, step.row, didColumn));
        const std::optional<std::string> label = db.GetStringCell(sheet, step.row, "label");
        // The label key is absent, not empty, when the cell holds no text.
        if (HasText(label)) record->Set("label", *label);
        record->Set("x", db.GetIntCell(sheet, step.row, "position x"));
        record->Set("y", db.GetIntCell(sheet, step.row, "position y"));
        // The map is const but its dictionaries are reached through shared pointers, so this
        // append does change the slot's description.
        found->second->Get(listKey).AsList()->Add(Value(record));
    }
    return true;
}

}  // namespace

// Starts by dropping the old slots, so a missing database or a sheet that cannot be read leaves
// the terrain with no slots instead of stale or half-filled ones.
void Terrain::LoadTerrainSlotsFromSpread() {
    slots.clear();
    if (!database_) return;
    const DatabaseManager& db = *database_;
    // The slots are made only once all three sheets were read.
    Descriptions descriptions;
    if (!ReadSlots(db, descriptions)) return;
    if (!ReadSlotObjects(db, "DebrisPlacement", "debris did", "debris", descriptions)) return;
    if (!ReadSlotObjects(db, "LandmarkPlacement", "landmark did", "landmarks", descriptions))
        return;
    // The ordered map hands the slots over in the order their ids first appeared in the sheet.
    for (const auto& [did, data] : descriptions)
        slots.insert_or_assign(did, std::make_shared<TerrainSlot>(data));
}

}  // namespace town
