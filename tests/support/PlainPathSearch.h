// A plainly written budgeted A* with the path finder's exact rules, to check its results.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

#include "world/grid/GridPosition.h"

namespace town::test {

// The same search as PathFinder2, written for reading rather than speed: a step costs the
// entered cell, Manhattan distance is the estimate, neighbours are looked at up, right, down,
// left; the open list takes the lowest priority first and among equals the one pushed last
// (a moved cell counts as pushed anew). Like the path finder it fails a search when a new
// cell's priority passes 32767 or the open list refuses a push: a priority of at least
// (rows + columns + 4) x 100 or more than (rows + columns + 4) x 8 cells open at once. (The
// terrain's sides are whole sectors, so the list's pages always hold every bin.)
class PlainPathSearch {
  public:
    enum class Progress { SEEKING, FAILED, DONE };

    PlainPathSearch(const std::vector<uint8_t>& costs, int32_t rows, int32_t columns)
        : costs_(costs), rows_(rows), columns_(columns) {}

    void Start(const GridPosition& start, const GridPosition& goal) {
        goal_ = goal;
        cells_.assign(costs_.size(), Cell{});
        open_.clear();
        order_ = 0;
        count_ = 1;
        progress_ = Progress::FAILED;
        if (!Inside(start.row, start.col) || !Inside(goal.row, goal.col)) return;
        const int32_t s = start.row * columns_ + start.col;
        cells_[s].open = true;
        if (Push(s, Estimate(s))) progress_ = Progress::SEEKING;
    }

    Progress Seek(int32_t budget) {
        if (progress_ != Progress::SEEKING) return progress_;
        for (int32_t n = 1; count_ >= 1; ++n) {
            if (n > budget) return Progress::SEEKING;
            if (open_.empty()) return progress_ = Progress::FAILED;
            const int32_t cell = std::get<2>(*open_.begin());
            open_.erase(open_.begin());
            if (cell == goal_.row * columns_ + goal_.col) return progress_ = Progress::DONE;
            cells_[cell].open = false;
            cells_[cell].closed = true;
            --count_;
            const int32_t row = cell / columns_, col = cell % columns_;
            for (int32_t k = 0; k < 4; ++k) {
                const int32_t r = row + kRows[k], c = col + kColumns[k];
                if (!Inside(r, c)) continue;  // the border
                const int32_t next = r * columns_ + c;
                Cell& to = cells_[next];
                if (to.closed) continue;
                const int32_t g = cells_[cell].g + costs_[next];
                const int32_t h = Estimate(next);
                if (to.open) {
                    if (g >= to.g) continue;
                    open_.erase(std::make_tuple(to.g + h, -to.order, next));
                } else {
                    if (g + h > 32767) return progress_ = Progress::FAILED;
                    to.open = true;
                    ++count_;
                }
                to.g = g;
                to.parent = cell;
                if (!Push(next, g + h)) return progress_ = Progress::FAILED;
            }
        }
        return progress_ = Progress::FAILED;
    }

    // Start to goal; meaningful after DONE.
    std::vector<GridPosition> Route() const {
        std::vector<GridPosition> route;
        for (int32_t i = goal_.row * columns_ + goal_.col; i >= 0; i = cells_[i].parent) {
            route.insert(route.begin(), GridPosition(i / columns_, i % columns_));
        }
        return route;
    }

  private:
    static constexpr int32_t kRows[4] = {-1, 0, 1, 0};
    static constexpr int32_t kColumns[4] = {0, 1, 0, -1};

    struct Cell {
        int32_t g = 0;
        int64_t order = 0;
        int32_t parent = -1;
        bool open = false;
        bool closed = false;
    };

    bool Inside(int32_t row, int32_t col) const {
        return row >= 0 && col >= 0 && row < rows_ && col < columns_;
    }
    int32_t Estimate(int32_t cell) const {
        return std::abs(goal_.row - cell / columns_) + std::abs(goal_.col - cell % columns_);
    }
    bool Push(int32_t cell, int32_t value) {
        const int32_t sides = rows_ + columns_ + 4;
        if (value >= sides * 100 || static_cast<int32_t>(open_.size()) >= sides * 8) return false;
        cells_[cell].order = ++order_;
        open_.insert(std::make_tuple(value, -order_, cell));
        return true;
    }

    const std::vector<uint8_t>& costs_;
    int32_t rows_;
    int32_t columns_;
    GridPosition goal_;
    std::vector<Cell> cells_;
    // (priority, minus the push order, cell): the lowest first, the last pushed first.
    std::set<std::tuple<int32_t, int64_t, int32_t>> open_;
    int64_t order_ = 0;
    int32_t count_ = 0;
    Progress progress_ = Progress::FAILED;
};

}  // namespace town::test
