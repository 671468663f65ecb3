/*
 * Turns the rows of the wish sheet into weighted tables of item dids, kept in a map by each row's
 * own did. The constructor runs the whole load: the rows are walked, the item and odds columns are
 * resolved once, and a row's pairs go to CdfDictionary as records of "p" and "value". GetWishTable
 * then only looks up what the load left in the map.
 */
#include "economy/wishes/WishTableManager.h"

#include <string>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

constexpr const char* SHEET = "WishTables";

}  // namespace

WishTableManager::WishTableManager(const DatabaseManager& database) {
    LoadFromSpreadsheet(database);
}

void WishTableManager::LoadFromSpreadsheet(const DatabaseManager& database) {
    // A missing or empty sheet is no fault here: the game simply has no wishes.
    if (database.GetSheetIndex(SHEET) < 0 || database.GetNumRows(SHEET) <= 0) return;
    NumberedRowWalk walk(database, SHEET);
    if (!walk.IsValid()) return;
    const int32_t sheet = walk.SheetIndex();
    const int32_t didColumn = database.GetColumnIndexInSheet(sheet, "did");

    // "max wishes" of the first row found counts the item columns of every row.
    int32_t maxWishes = -1;
    // Parallel lists: entry i of both belongs to the same wish, so they must grow together.
    // Resolving them once spares a lookup by column name in each row.
    std::vector<int32_t> itemColumns;
    std::vector<int32_t> oddsColumns;
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        if (step.row < 0) {
            MVUtils::ErrorLog(std::string(SHEET) + ": no row for id " + std::to_string(step.id));
            continue;
        }
        // A negative count leaves maxWishes below 0, so the next row found is asked instead. A
        // count of 3 resolves "wish did 1" to "wish did 3" and the matching odds columns.
        if (maxWishes < 0) {
            maxWishes = database.GetIntCell(sheet, step.row, "max wishes");
            for (int32_t i = 1; i <= maxWishes; ++i) {
                const std::string n = std::to_string(i);
                itemColumns.push_back(database.GetColumnIndexInSheet(sheet, "wish did " + n));
                oddsColumns.push_back(database.GetColumnIndexInSheet(sheet, "wish odds " + n));
            }
        }
        const int32_t did = database.GetIntCell(sheet, step.row, didColumn);
        auto choices = List::Create();
        for (size_t i = 0; i < itemColumns.size(); ++i) {
            const int32_t item = database.GetIntCell(sheet, step.row, itemColumns[i]);
            // A negative did marks an unused slot, skipped along with its odds, so a row may offer
            // fewer choices than there are columns. Did 0 is kept.
            if (item < 0) continue;
            auto choice = Dictionary::Create();
            choice->Set(
                "p", static_cast<double>(database.GetFloatCell(sheet, step.row, oddsColumns[i])));
            choice->Set("value", item);
            choices->Add(Value(choice));
        }
        WishTablePtr table = CdfDictionary<int32_t>::FromList(
            choices, [](const Value& value) { return value.AsInt32(); });
        // Unlike the other economy sheets, a repeated did is a content fault that stops the load.
        if (!m_pWishTables.emplace(did, table).second)
            throw ArgumentException("An item with the same key has already been added. Key: " +
                                    std::to_string(did));
    }
}

WishTableManager::WishTablePtr WishTableManager::GetWishTable(int32_t did) const {
    auto it = m_pWishTables.find(did);
    return it == m_pWishTables.end() ? nullptr : it->second;
}

}  // namespace town
