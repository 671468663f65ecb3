// A dense two-dimensional array indexed [row, column]: the terrain's tile, obstacle and sector
// grids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace town {

template <typename T>
class TerrainGrid {
  public:
    TerrainGrid() = default;
    TerrainGrid(int32_t rows, int32_t columns) { Resize(rows, columns); }

    // Drops every cell and makes rows x columns default cells (negative sizes count as 0).
    void Resize(int32_t rows, int32_t columns) {
        rows_ = rows > 0 ? rows : 0;
        columns_ = columns > 0 ? columns : 0;
        size_ = static_cast<size_t>(rows_) * static_cast<size_t>(columns_);
        cells_ = size_ > 0 ? std::make_unique<T[]>(size_) : nullptr;
    }
    void Fill(const T& value) {
        for (size_t i = 0; i < size_; ++i) cells_[i] = value;
    }

    int32_t Rows() const { return rows_; }
    int32_t Columns() const { return columns_; }
    bool Empty() const { return size_ == 0; }
    bool Contains(int32_t row, int32_t column) const {
        return row >= 0 && column >= 0 && row < rows_ && column < columns_;
    }

    // Unchecked: callers test Contains first.
    T& operator()(int32_t row, int32_t column) { return cells_[Index(row, column)]; }
    const T& operator()(int32_t row, int32_t column) const { return cells_[Index(row, column)]; }

  private:
    size_t Index(int32_t row, int32_t column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) +
               static_cast<size_t>(column);
    }

    int32_t rows_ = 0;
    int32_t columns_ = 0;
    size_t size_ = 0;
    // A plain array, so bool cells are real bools and move-only cells work.
    std::unique_ptr<T[]> cells_;
};

}  // namespace town
