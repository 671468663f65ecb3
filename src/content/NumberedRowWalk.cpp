/*
 * Visits a sheet's numbered rows by counting upward and asking the database for each key's row.
 * The constructor measures the sheet and finds its largest plain key; Next then advances one
 * shared position, skipping gaps, until the length limit or that key is passed. When rows remain
 * unvisited at the end, LogUnvisited reports them once. BoundGaps and LogSkippedKeysEach change
 * the ending or the report, so they belong before the first Next.
 */
#include "content/NumberedRowWalk.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "content/DatabaseManager.h"
#include "foundation/MVError.h"
#include "foundation/MVUtils.h"

namespace town {
namespace {

// The value of a key written as a plain non-negative decimal ("0", "17"; not "007", "+1" or
// "-1") within 32 bits, else -1: only such keys are ever tried by the walk.
int64_t PlainDecimal(const std::string& key) {
    // Ten digits are enough for any 32-bit value and cannot overflow the 64-bit sum, so the range
    // is checked only at the end: "2147483647" passes and "2147483648" gives -1.
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) return -1;
    int64_t value = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value <= std::numeric_limits<int32_t>::max() ? value : -1;
}

}  // namespace

NumberedRowWalk::NumberedRowWalk(const DatabaseManager& database, const std::string& sheetName)
    : database_(database), sheetName_(sheetName) {
    sheetIndex_ = database.GetSheetIndex(sheetName);
    if (sheetIndex_ < 0) {
        MVError::DM_LOG_ERROR_INVALID_SHEET(sheetName);
        done_ = true;
        return;
    }
    rows_ = database.GetNumRows(sheetName);
    if (rows_ <= 0) {
        MVError::DM_LOG_ERROR_NO_ROWS(sheetName);
        done_ = true;
        return;
    }
    limit_ = rows_;
    idColumn_ = database.GetColumnIndexInSheet(sheetIndex_, "id");
    for (const std::string& key : *database.GetSheetKeys(sheetName)) {
        int64_t value = PlainDecimal(key);
        if (value > largestKey_) largestKey_ = value;
    }
}

int32_t NumberedRowWalk::Column(std::string_view name) const {
    return database_.GetColumnIndexInSheet(sheetIndex_, name);
}

bool NumberedRowWalk::Next(Step& step) {
    while (!done_) {
        // Keys 0, 1, 3 start with a limit of 3; the gap at 2 raises it to 4, so 3 is still
        // reached. The largest key is the real stop: with keys 0 and "a", each gap would push the
        // limit ahead of the position forever.
        if (next_ >= limit_ || next_ > largestKey_) {
            done_ = true;
            if (visited_ < rows_) LogUnvisited();
            break;
        }
        auto key = static_cast<int32_t>(next_++);
        // -2 means not looked up yet, while -1 means looked up and missing, so a known gap is not
        // searched for again.
        int32_t walked = aheadRow_ != -2 ? aheadRow_ : RowOfKey(key);
        aheadRow_ = -2;
        if (walked < 0) {
            if (maxGaps_ >= 0 && gaps_ >= maxGaps_) {
                done_ = true;
                if (visited_ < rows_) LogUnvisited();
                break;
            }
            ++gaps_;
            ++limit_;  // a gap lengthens the walk by one
            continue;
        }
        ++visited_;
        step.key = key;
        step.walkedRow = walked;
        step.id = database_.GetIntCell(sheetIndex_, walked, idColumn_);
        // The key only finds the id: if the row keyed 2 has id 7, step.row is the row keyed "7".
        step.row = database_.GetRowIndex(sheetIndex_, std::to_string(step.id));
        // The next key's row is looked up now and its cells fetched while this row is read.
        if (next_ < limit_ && next_ <= largestKey_) {
            aheadRow_ = RowOfKey(next_);
            database_.PrefetchRow(sheetIndex_, aheadRow_);
        }
        return true;
    }
    return false;
}

int32_t NumberedRowWalk::RowOfKey(int64_t key) const {
    return database_.GetRowIndex(sheetIndex_, std::to_string(key));
}

void NumberedRowWalk::LogUnvisited() const {
    // A fixed line takes precedence over the prefix form, and that over the combined line.
    if (!unvisitedLine_.empty()) {
        MVUtils::ErrorLog(unvisitedLine_);
        return;
    }
    std::vector<std::string> skipped;
    for (const std::string& key : *database_.GetSheetKeys(sheetName_))
        if (PlainDecimal(key) < 0) skipped.push_back(key);
    if (!skippedKeyPrefix_.empty()) {
        // The order is that of text, so "10x" comes before "2x".
        std::sort(skipped.begin(), skipped.end());
        for (const std::string& key : skipped) MVUtils::ErrorLog(skippedKeyPrefix_ + key);
        return;
    }
    std::string keys;
    for (const std::string& key : skipped) {
        if (!keys.empty()) keys += ", ";
        keys += key;
    }
    MVUtils::ErrorLog("Rows of sheet " + sheetName_ + " not keyed 0, 1, 2, ...: " + keys);
}

}  // namespace town
