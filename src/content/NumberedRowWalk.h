// The walk every sheet loader makes over a sheet's rows keyed 0, 1, 2, ... in numeric order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace town {

class DatabaseManager;

// For each key 0, 1, 2, ... that the sheet has, the walk reads that row's integer "id" and
// yields the row the id names. A gap in the numbering lengthens the walk by one, but it never
// goes past the largest plain decimal key; rows whose keys are not plain decimals are logged
// once the walk ends.
//
//   NumberedRowWalk walk(db, "Units");
//   NumberedRowWalk::Step step;
//   while (walk.Next(step)) db.GetIntCell(walk.SheetIndex(), step.row, costColumn);
class NumberedRowWalk {
  public:
    struct Step {
        // The decimal key walked and the index of its row.
        int32_t key = -1;
        int32_t walkedRow = -1;
        // The walked row's "id" and the index of the row keyed by it (-1 when the sheet has
        // none: reads there log as a missing row).
        int32_t id = -1;
        int32_t row = -1;
    };

    // Logs "Cannot find database with sheet name: " or "No rows in sheet name: " and yields
    // nothing when the sheet is missing or empty.
    NumberedRowWalk(const DatabaseManager& database, const std::string& sheetName);

    bool IsValid() const { return sheetIndex_ >= 0 && rows_ > 0; }
    int32_t SheetIndex() const { return sheetIndex_; }
    int32_t RowCount() const { return rows_; }
    // The column of "id", looked up once.
    int32_t IdColumn() const { return idColumn_; }
    // The walked sheet's column of that name (-1 when it has none).
    int32_t Column(std::string_view name) const;

    // The next numbered row; false when the walk is over. A row without an "id" cell raises
    // the null-reference failure of DatabaseManager::GetIntCell.
    bool Next(Step& step);

    // Logs each key that is not a plain decimal on its own line, as prefix + key in ascending
    // order, instead of the one combined line.
    void LogSkippedKeysEach(std::string prefix) { skippedKeyPrefix_ = std::move(prefix); }
    // Ends the walk at the missing key after `maxGaps` missing ones, and logs `line` instead
    // of the keys left out when rows were not walked.
    void BoundGaps(int32_t maxGaps, std::string line) {
        maxGaps_ = maxGaps;
        unvisitedLine_ = std::move(line);
    }

  private:
    void LogUnvisited() const;
    int32_t RowOfKey(int64_t key) const;

    const DatabaseManager& database_;
    std::string sheetName_;
    std::string skippedKeyPrefix_;
    std::string unvisitedLine_;
    // The missing keys the walk allows (-1: any) and those met so far.
    int32_t maxGaps_ = -1;
    int32_t gaps_ = 0;
    int32_t sheetIndex_ = -1;
    int32_t idColumn_ = -1;
    int32_t rows_ = 0;
    // The walk's length, grown by each gap, and the largest plain decimal key.
    int64_t limit_ = 0;
    int64_t largestKey_ = -1;
    int64_t next_ = 0;
    // The row of key next_ when already looked up (a look ahead), else -2.
    int32_t aheadRow_ = -2;
    int32_t visited_ = 0;
    bool done_ = false;
};

}  // namespace town
