// The community event manager's sheets: "CommunityEvents" and "CommunityEventItems".
#include <set>
#include <string>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

constexpr const char* kEventsSheet = "CommunityEvents";
constexpr const char* kItemsSheet = "CommunityEventItems";

// A row's cells by column name; a column the sheet lacks reads as empty.
class RowCells {
  public:
    // Keeps references to the database and the walk, so it must not outlive either; the loader
    // makes one for each row.
    RowCells(const DatabaseManager& database, const NumberedRowWalk& walk, int32_t row)
        : database_(database), walk_(walk), row_(row) {}

    // The fallback covers only a column the sheet lacks; a column that exists gives whatever the
    // database reads from the cell.
    int32_t Int(std::string_view column, int32_t otherwise = 0) const {
        const int32_t at = walk_.Column(column);
        return at < 0 ? otherwise : database_.GetIntCell(walk_.SheetIndex(), row_, at);
    }
    std::string Text(std::string_view column) const {
        const int32_t at = walk_.Column(column);
        if (at < 0) return std::string();
        return database_.GetStringCell(walk_.SheetIndex(), row_, at).value_or("");
    }

  private:
    const DatabaseManager& database_;
    const NumberedRowWalk& walk_;
    int32_t row_;
};

// The index is checked first, so rows are counted only for a sheet that exists.
bool HasRows(const DatabaseManager& database, const char* sheet) {
    return database.GetSheetIndex(sheet) >= 0 && database.GetNumRows(sheet) > 0;
}

// clang-format off
// Record key <- text column of an event row.
constexpr std::pair<const char*, const char*> kEventTexts[] = {
    {"name",                              "name"},
    {"start_date",                        "start date"},
    {"end_date",                          "end date"},
    {"event_button_texture",              "event button texture"},
    {"tab_one_texture",                   "tab texture 1"},
    {"tab_two_texture",                   "tab texture 2"},
    {"left_banner_texture",               "header texture"},
    {"right_banner_texture",              "title backing texture"},
    {"right_banner_title",                "title"},
    {"right_banner_description",          "individual tab header"},
    {"individual_footer_text",            "individual tab footer"},
    {"community_header_text",             "community tab header"},
    {"community_footer_text",             "community tab footer"},
    {"community_footer_all_unlocks_text", "community tab footer all unlocks"},
    {"community_footer_texture",          "community tab footer texture"},
    {"quest_icon",                        "quest list event reminder icon"},
};
// Record key <- int column of a gift row.
constexpr std::pair<const char*, const char*> kGiftInts[] = {
    {"did",             "did"},
    {"width",           "width"},
    {"height",          "height"},
    {"dialog_sequence", "dialog sequence"},
    {"auto_place_x",    "auto place x"},
    {"auto_place_y",    "auto place y"},
};
// clang-format on

}  // namespace

// Works in three passes: event rows become records, gift rows are added to their event's record,
// and the definitions are built last, when each record has its gifts. Sheet order is kept
// throughout.
void CommunityEventManager::LoadSheets(const DatabaseManager& database) {
    m_pCommunityEventDefinitions.clear();
    // Without event rows the definitions stay empty and the item sheet is not read, as its gifts
    // would have no owner.
    if (!HasRows(database, kEventsSheet)) return;

    std::vector<DictPtr> records;
    std::set<int32_t> taken;
    std::set<int32_t> disabled;
    {
        NumberedRowWalk walk(database, kEventsSheet);
        NumberedRowWalk::Step step;
        while (walk.Next(step)) {
            if (step.row < 0) continue;
            const RowCells cells(database, walk, step.row);
            const int32_t did = cells.Int("did", -1);
            // The first row of a did decides, even when it is disabled: if did 7 comes first with
            // "enabled" 0 and again with 1, the second row is logged and dropped, and the event is
            // not loaded.
            if (taken.count(did) || disabled.count(did)) {
                MVUtils::ErrorLog("Community Event Collision! DID: " + std::to_string(did));
                continue;
            }
            // Anything but 1 disables the event, and so does a missing column, which reads as 0.
            // The did is remembered so that its gifts can be passed over quietly below.
            if (cells.Int("enabled") != 1) {
                disabled.insert(did);
                continue;
            }
            taken.insert(did);
            DictPtr record = Dictionary::Create();
            record->Set("did", Value(did));
            record->Set("value_did", Value(cells.Int("currency type", -1)));
            record->Set("prerequisite_quest", Value(cells.Int("prerequisite quest", -1)));
            record->Set("hide_ui", Value(cells.Int("hide ui") == 1));
            for (const auto& [key, column] : kEventTexts)
                record->Set(key, Value(cells.Text(column)));
            // Each record starts with an empty list, because the item pass adds to it without
            // checking that it is there.
            record->Set("rewards", Value(List::Create()));
            records.push_back(record);
        }
    }

    if (HasRows(database, kItemsSheet)) {
        NumberedRowWalk walk(database, kItemsSheet);
        NumberedRowWalk::Step step;
        int32_t landColumns = -1;
        while (walk.Next(step)) {
            if (step.row < 0) continue;
            const RowCells cells(database, walk, step.row);
            // The count of land columns comes from the first row and holds for every row.
            if (landColumns < 0) landColumns = cells.Int("max unlocked land slots");
            const int32_t eventDid = cells.Int("event did", -1);
            // At most one record can match, since the first pass lets each did in once.
            DictPtr owner;
            for (const DictPtr& record : records)
                if (record->Get("did").AsInt32() == eventDid) owner = record;
            if (!owner) {
                // A gift of a disabled event is expected and dropped without a word; only a did
                // that no event row introduced is logged.
                if (!disabled.count(eventDid))
                    MVUtils::ErrorLog(
                        "Community Event can not be found for event item! Event DID: " +
                        std::to_string(eventDid));
                continue;
            }
            DictPtr gift = Dictionary::Create();
            for (const auto& [key, column] : kGiftInts) gift->Set(key, Value(cells.Int(column)));
            gift->Set("hide_name_when_locked", Value(cells.Int("hide name when locked") == 1));
            gift->Set("entity_type", Value(cells.Text("reward type")));
            gift->Set("texture", Value(cells.Text("texture")));
            // An empty cell and the text "n/a" both mean no locked texture and are stored as a
            // null value, not as text.
            const std::string locked = cells.Text("Locked Texture");
            gift->Set("locked_texture",
                      locked.empty() || locked == "n/a" ? Value() : Value(locked));
            ListPtr lands = List::Create();
            // The land columns are numbered from 1: a count of 3 reads "unlocked land did 1" to
            // "unlocked land did 3". Missing columns and negative cells are left out, so cells of
            // 5, -1 and 8 give the list 5, 8.
            for (int32_t i = 1; i <= landColumns; ++i) {
                const int32_t land = cells.Int("unlocked land did " + std::to_string(i), -1);
                if (land >= 0) lands->Add(Value(land));
            }
            gift->Set("land_dids", Value(lands));
            // The list is shared with the record, so adding here changes the record that the
            // definition is built from.
            owner->Get("rewards").AsList()->Add(Value(gift));
        }
    }

    for (const DictPtr& record : records)
        m_pCommunityEventDefinitions.push_back(std::make_shared<CommunityEvent>(record));
}

}  // namespace town
