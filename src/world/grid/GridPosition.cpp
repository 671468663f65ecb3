/*
 * Implements arithmetic, comparison, clamping, text and hashing for grid cells. Sums, differences
 * and hashes go through unsigned integers, because signed overflow is undefined; row 2147483647
 * plus 1 thus becomes -2147483648.
 */
#include "world/grid/GridPosition.h"

namespace town {

namespace {

// Wrapping 32-bit arithmetic.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }

}  // namespace

GridPosition operator+(const GridPosition& lhs, const GridPosition& rhs) {
    return GridPosition(Wrap(static_cast<uint32_t>(lhs.row) + static_cast<uint32_t>(rhs.row)),
                        Wrap(static_cast<uint32_t>(lhs.col) + static_cast<uint32_t>(rhs.col)));
}

GridPosition operator-(const GridPosition& lhs, const GridPosition& rhs) {
    return GridPosition(Wrap(static_cast<uint32_t>(lhs.row) - static_cast<uint32_t>(rhs.row)),
                        Wrap(static_cast<uint32_t>(lhs.col) - static_cast<uint32_t>(rhs.col)));
}

bool GridPosition::Equals(const GridPosition* a, const GridPosition* b) {
    // Also settles two nulls, so the next test meets at most one.
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    return *a == *b;
}

bool GridPosition::Equals(const GridPosition* other) const {
    return other != nullptr && *this == *other;
}

bool GridPosition::Within(const GridPosition& min, const GridPosition& max) const {
    return min.row <= row && row <= max.row && min.col <= col && col <= max.col;
}

// Both maxima must be at least 0: with maxRow -1, row -5 becomes 0 but row 0 becomes -1.
void GridPosition::MakeValid(int32_t maxRow, int32_t maxCol) {
    if (row < 0) {
        row = 0;
    } else if (row > maxRow) {
        row = maxRow;
    }
    if (col < 0) {
        col = 0;
    } else if (col > maxCol) {
        col = maxCol;
    }
}

std::string GridPosition::ToString() const {
    return "(" + std::to_string(row) + ", " + std::to_string(col) + ")";
}

int32_t GridPosition::GetHashCode() const {
    // Cell (2, 3) gives 62 + 3 + 16337 = 16402; (0, 31) and (1, 0) collide, so equality must
    // decide.
    return Wrap(31u * static_cast<uint32_t>(row) + static_cast<uint32_t>(col) + 16337u);
}

}  // namespace town
