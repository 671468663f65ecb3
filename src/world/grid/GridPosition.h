// One tile cell of the terrain grid by row and column; X and Y are the column and row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Vector2.h"

namespace town {

class GridPosition {
  public:
    GridPosition() = default;
    GridPosition(int32_t row, int32_t col) : row(row), col(col) {}

    // X is the column, Y the row.
    int32_t X() const { return col; }
    void X(int32_t value) { col = value; }
    int32_t Y() const { return row; }
    void Y(int32_t value) { row = value; }

    friend GridPosition operator+(const GridPosition& lhs, const GridPosition& rhs);
    friend GridPosition operator-(const GridPosition& lhs, const GridPosition& rhs);
    friend bool operator==(const GridPosition& a, const GridPosition& b) {
        return a.row == b.row && a.col == b.col;
    }
    // Equality of possibly missing cells: the same object or both missing is equal, one missing
    // is not, otherwise rows and columns decide.
    static bool Equals(const GridPosition* a, const GridPosition* b);
    // Rows and columns equal; false for a missing cell.
    bool Equals(const GridPosition* other) const;
    bool Equals(const GridPosition& other) const { return *this == other; }

    // Inclusive on all four bounds.
    bool Within(const GridPosition& min, const GridPosition& max) const;
    // Clamps in place: row to [0, maxRow], col to [0, maxCol].
    void MakeValid(int32_t maxRow, int32_t maxCol);
    // (col, row) in tile units, x first.
    platform::Vector2 ToVector2() const {
        return platform::Vector2(static_cast<float>(col), static_cast<float>(row));
    }
    // "(row, col)".
    std::string ToString() const;
    // 31 x row + col + 16337, wrapping.
    int32_t GetHashCode() const;

    int32_t row = 0;
    int32_t col = 0;
};

}  // namespace town

template <>
struct std::hash<town::GridPosition> {
    size_t operator()(const town::GridPosition& p) const {
        return static_cast<size_t>(static_cast<uint32_t>(p.GetHashCode()));
    }
};
