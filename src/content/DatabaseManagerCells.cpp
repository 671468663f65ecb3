/*
 * Keeps the cells of one sheet in a flat array of 32-bit values, with the characters of its texts
 * in a shared buffer, and makes object rows from them when asked. A sheet is filled row by row,
 * either packed, from BeginRow to EndRow or DropRow, or as ready rows through AddRow; Finish then
 * sizes the handle tables for the rows. The typed lookups use a made row when there is one and the
 * packed values otherwise. A mutex guards the handles, since they are filled in by const methods.
 */
#include "content/DatabaseManagerCells.h"

#include <bit>
#include <cstring>
#include <utility>

namespace town {

DatabaseManagerCells::DatabaseManagerCells(const std::vector<CSVTypeInfo>& columns)
    : keys_(std::make_shared<MArray<std::string>>()) {
    kinds_.reserve(columns.size());
    for (const CSVTypeInfo& column : columns) kinds_.push_back(column.id);
    // Row r covers starts_[r] up to, but not including, starts_[r + 1], so there is one more entry
    // than rows. Rows of 3 and 2 cells give 0, 3, 5.
    starts_.push_back(0);
}

void DatabaseManagerCells::Reserve(size_t fileBytes) {
    // A guess of four bytes of the file a cell and a quarter of the file in texts: room a little
    // short is grown once, a little over costs nothing until used.
    cells_.reserve(fileBytes / 4);
    texts_.reserve(fileBytes / 4);
    textEnds_.reserve(fileBytes / 16);
}

void DatabaseManagerCells::BeginRow() {
    textsAtRow_ = texts_.size();
    textCountAtRow_ = textEnds_.size();
}

std::string DatabaseManagerCells::Text(uint32_t number) const {
    // With ends of 2, 2 and 5, text 1 is empty and text 2 covers positions 2 to 4.
    uint32_t start = number == 0 ? 0 : textEnds_[number - 1];
    return std::string(texts_.data() + start, textEnds_[number] - start);
}

void DatabaseManagerCells::EndRow(const std::string& key) {
    starts_.push_back(static_cast<uint32_t>(cells_.size()));
    keys_->addObject(key);
}

// Works only before EndRow, which moves the last start past the row, and needs the marks set by
// BeginRow.
void DatabaseManagerCells::DropRow() {
    cells_.resize(starts_.back());
    texts_.resize(textsAtRow_);
    textEnds_.resize(textCountAtRow_);
}

void DatabaseManagerCells::AddRow(RowPtr row, const std::string& key) {
    // Pads with empty handles for packed rows added before, so that the new handle lands at its
    // own row number.
    handles_.resize(static_cast<size_t>(RowCount()));
    handles_.push_back(std::move(row));
    EndRow(key);
}

void DatabaseManagerCells::Finish() {
    const auto rows = static_cast<size_t>(RowCount());
    handles_.resize(rows);
    made_ = std::make_unique<std::atomic<const Row*>[]>(rows);
    for (size_t r = 0; r < rows; ++r) made_[r].store(handles_[r].get(), std::memory_order_relaxed);
}

const MObject* DatabaseManagerCells::MadeCell(const Row& row, int32_t column) const {
    if (column < 0 || column >= row.count()) return nullptr;
    return row.objectAtIndex(column).get();
}

bool DatabaseManagerCells::HasCell(int32_t row, int32_t column) const {
    if (const Row* made = Made(row)) return MadeCell(*made, column) != nullptr;
    return column >= 0 && starts_[row] + static_cast<uint32_t>(column) < starts_[row + 1];
}

int32_t DatabaseManagerCells::IntAt(int32_t row, int32_t column) const {
    // The cell must exist (see HasCell): a missing one in a made row is not checked for here.
    if (const Row* made = Made(row)) return MadeCell(*made, column)->valueAsInt();
    if (kinds_[column] != CSVTypeInfo::kInteger) return 0;
    return static_cast<int32_t>(cells_[starts_[row] + column]);
}

float DatabaseManagerCells::FloatAt(int32_t row, int32_t column) const {
    if (const Row* made = Made(row)) return MadeCell(*made, column)->valueAsFloat();
    if (kinds_[column] != CSVTypeInfo::kFloat) return 0.0f;
    return std::bit_cast<float>(cells_[starts_[row] + column]);
}

std::optional<std::string> DatabaseManagerCells::TextAt(int32_t row, int32_t column) const {
    if (const Row* made = Made(row)) return MadeCell(*made, column)->valueAsString();
    if (kinds_[column] != CSVTypeInfo::kText) return std::nullopt;
    return Text(cells_[starts_[row] + column]);
}

void DatabaseManagerCells::Prefetch(int32_t row) const {
    if (row < 0 || row >= RowCount() || Made(row)) return;
    const uint32_t first = starts_[row];
    const uint32_t last = starts_[row + 1];
    for (uint32_t c = first; c < last; c += 64 / sizeof(Packed)) __builtin_prefetch(&cells_[c]);
    // The row may start in the middle of a cache line, so steps of 16 cells can miss the line its
    // last cell is on.
    if (last > first) __builtin_prefetch(&cells_[last - 1]);
}

DatabaseManagerCells::RowPtr DatabaseManagerCells::Make(int32_t row) const {
    const uint32_t first = starts_[row];
    const auto count = static_cast<int32_t>(starts_[row + 1] - first);
    // One block holds the row's cells; each cell handle shares ownership of the block.
    auto block = std::make_shared<std::vector<MObject>>();
    // The handles point into this vector, so it must not reallocate; without the reserve, growth
    // would leave earlier handles dangling.
    block->reserve(static_cast<size_t>(count));
    auto made = std::make_shared<Row>(count);
    for (int32_t n = 0; n < count; ++n) {
        const Packed cell = cells_[first + n];
        switch (kinds_[n]) {
            case CSVTypeInfo::kText:
                block->emplace_back(Text(cell));
                break;
            case CSVTypeInfo::kInteger:
                block->emplace_back(static_cast<int32_t>(cell));
                break;
            case CSVTypeInfo::kFloat:
                block->emplace_back(std::bit_cast<float>(cell));
                break;
            default:
                block->emplace_back();
                break;
        }
        made->addObject(std::shared_ptr<MObject>(block, &block->back()));
    }
    return made;
}

const DatabaseManagerCells::RowPtr& DatabaseManagerCells::RowHandle(int32_t row) const {
    std::lock_guard<std::mutex> hold(lock_);
    RowPtr& handle = handles_[static_cast<size_t>(row)];
    if (!handle) {
        handle = Make(row);
        // Stored with release order once the row is complete, so that a thread loading the pointer
        // with acquire order sees the filled row. handles_ keeps the row alive.
        made_[static_cast<size_t>(row)].store(handle.get(), std::memory_order_release);
    }
    return handle;
}

DatabaseManagerCells::RowPtr DatabaseManagerCells::RowCopy(int32_t row) const {
    {
        std::lock_guard<std::mutex> hold(lock_);
        const RowPtr& handle = handles_[static_cast<size_t>(row)];
        if (handle) return handle;
    }
    // Made outside the lock, since it only reads the packed cells, and not kept.
    return Make(row);
}

}  // namespace town
