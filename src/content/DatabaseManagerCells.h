// The rows of one loaded sheet, packed by column type; row handles are made on first request.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/CSVTypeInfo.h"
#include "foundation/mtools/MArray.h"
#include "foundation/mtools/MObject.h"

namespace town {

// A cell is 4 bytes (an int, a float's bits, or the number of a text in one text block) instead of
// an MObject behind a handle, so a large database stays small and quick to walk. A row asked for as
// handles (GetCell, GetEntireRow) is made once, exactly as the reader would have made it, and
// from then on its handles are the row: changes made through them are what later reads see.
// Reads are safe from several threads at once.
class DatabaseManagerCells {
  public:
    using Row = MArray<MObject>;
    using RowPtr = std::shared_ptr<Row>;

    // The type code of each column, which is the type of every cell under it.
    explicit DatabaseManagerCells(const std::vector<CSVTypeInfo>& columns);
    DatabaseManagerCells(const DatabaseManagerCells&) = delete;
    DatabaseManagerCells& operator=(const DatabaseManagerCells&) = delete;

    // Room for the cells of a sheet file of that many bytes, so that building copies nothing.
    void Reserve(size_t fileBytes);
    // Building, one row at a time: the cells of an open row follow its columns' types.
    void BeginRow();
    void AddInt(int32_t value) { cells_.push_back(static_cast<uint32_t>(value)); }
    void AddFloat(float value) { cells_.push_back(std::bit_cast<uint32_t>(value)); }
    void AddText(std::string_view text) {
        cells_.push_back(static_cast<uint32_t>(textEnds_.size()));
        texts_.append(text);
        textEnds_.push_back(static_cast<uint32_t>(texts_.size()));
    }
    void AddEmpty() { cells_.push_back(0); }
    // Closes the open row under key.
    void EndRow(const std::string& key);
    // Drops the open row.
    void DropRow();
    // Appends a row already made as handles (rows read from the binary files).
    void AddRow(RowPtr row, const std::string& key);
    // Ends the building; reads need it.
    void Finish();

    int32_t RowCount() const { return keys_->count(); }
    const std::shared_ptr<MArray<std::string>>& Keys() const { return keys_; }

    // Whether the row has a cell at column (false past a short row). row must be a row.
    bool HasCell(int32_t row, int32_t column) const;
    // The slots of a present cell, as MObject reads them.
    int32_t IntAt(int32_t row, int32_t column) const;
    float FloatAt(int32_t row, int32_t column) const;
    std::optional<std::string> TextAt(int32_t row, int32_t column) const;

    // Starts fetching the row's cells toward the cache.
    void Prefetch(int32_t row) const;

    // The row's handles, made on first request and kept.
    const RowPtr& RowHandle(int32_t row) const;
    // The row's handles when made, else a new row that is not kept.
    RowPtr RowCopy(int32_t row) const;

  private:
    // An int's or a float's bits, or the number of a text.
    using Packed = uint32_t;

    const Row* Made(int32_t row) const {
        return made_ ? made_[static_cast<size_t>(row)].load(std::memory_order_acquire) : nullptr;
    }
    const MObject* MadeCell(const Row& row, int32_t column) const;
    RowPtr Make(int32_t row) const;
    std::string Text(uint32_t number) const;

    std::vector<int32_t> kinds_;
    std::vector<Packed> cells_;
    // Row r's cells are cells_[starts_[r]] to cells_[starts_[r + 1] - 1].
    std::vector<uint32_t> starts_;
    std::string texts_;
    // Where each text ends in texts_ (it starts where the one before ends).
    std::vector<uint32_t> textEnds_;
    size_t textsAtRow_ = 0;
    size_t textCountAtRow_ = 0;
    std::shared_ptr<MArray<std::string>> keys_;

    // Rows made as handles, or given so: the pointers (set by Finish and on first request) are
    // read without the lock, the handles kept under it.
    mutable std::mutex lock_;
    mutable std::unique_ptr<std::atomic<const Row*>[]> made_;
    mutable std::vector<RowPtr> handles_;
};

}  // namespace town
