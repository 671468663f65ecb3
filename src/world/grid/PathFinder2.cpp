#include "world/grid/PathFinder2.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/MVUtils.h"
#include "world/grid/Terrain.h"

namespace town {

int32_t PathFinder2::maxRow = 0;
int32_t PathFinder2::maxColumn = 0;
int32_t PathFinder2::gridSize = 0;
std::vector<uint8_t> PathFinder2::costGrid;
std::array<int32_t, 4> PathFinder2::neightbors = {};
bool PathFinder2::initialized = false;
uint32_t PathFinder2::gridGeneration = 0;

namespace {

// A cell's step when it was not reached by one (the start, or not reached at all).
constexpr uint16_t kNoStep = 4;

}  // namespace

struct PathFinder2::Search {
    // Per padded cell: its best score from the start plus one while it is open, kClosed once
    // closed (the border from the start) and kFresh before it is reached, so that a single
    // comparison (score + 1 < best) tells whether a step improves on what the cell has; and
    // the step (an index into the neighbour steps) it was last reached by. The estimate to the
    // goal is worked out from the cell's place when needed.
    struct Cell {
        static constexpr uint16_t kFresh = 65535;
        static constexpr uint16_t kClosed = 0;

        uint16_t best = kFresh;
        uint16_t step = kNoStep;
    };

    Search(int32_t rows, int32_t columns)
        : rows(rows), columns(columns), grid(static_cast<size_t>(rows * columns)) {
        for (int32_t c = 0; c < columns; ++c) {
            grid[c].best = Cell::kClosed;
            grid[(rows - 1) * columns + c].best = Cell::kClosed;
        }
        for (int32_t r = 0; r < rows; ++r) {
            grid[r * columns].best = Cell::kClosed;
            grid[r * columns + columns - 1].best = Cell::kClosed;
        }
    }
    // The cells opened go back to fresh; the border stays closed.
    void Clear() {
        for (uint16_t cell : opened) grid[cell] = Cell{};
        opened.clear();
    }

    int32_t rows;
    int32_t columns;
    std::vector<Cell> grid;
    // The cells opened, so that the next search clears only those.
    std::vector<uint16_t> opened;
    std::unique_ptr<PriorityQueue> queue;
};

std::vector<std::unique_ptr<PathFinder2::Search>>& PathFinder2::Pool() {
    // Never destroyed: a search may end during the exit.
    static auto* pool = new std::vector<std::unique_ptr<Search>>();
    return *pool;
}

// ---- PathFinder2 ----

PathFinder2::PathFinder2(const Terrain& terrain) {
    if (!initialized) BuildCostGrid(terrain);
    rows = maxRow;
    columns = maxColumn;
    cells = gridSize;
    generation = gridGeneration;
}

PathFinder2::~PathFinder2() { GiveBackSearch(); }

void PathFinder2::BuildCostGrid(const Terrain& terrain) {
    const int64_t height = terrain.GridHeight();
    const int64_t width = terrain.GridWidth();
    ++gridGeneration;
    initialized = true;
    costGrid.clear();
    if ((height + 2) * (width + 2) > MAX_GRID_CELLS || height < 0 || width < 0) {
        // Refused: the grid stays empty, so every search over this terrain fails and cost
        // updates are ignored until the next terrain drops it.
        MVUtils::ErrorLog("Path grid too large: " + std::to_string(height + 2) + " x " +
                          std::to_string(width + 2));
        maxRow = maxColumn = gridSize = 0;
        return;
    }
    maxRow = static_cast<int32_t>(height) + 2;
    maxColumn = static_cast<int32_t>(width) + 2;
    gridSize = maxRow * maxColumn;
    costGrid.assign(static_cast<size_t>(gridSize), 255);
    for (int32_t row = 0; row < maxRow - 2; ++row) {
        for (int32_t col = 0; col < maxColumn - 2; ++col) {
            costGrid[RowColToIndex(row, col)] = terrain.GetTerrainCost(row, col);
        }
    }
    neightbors = {-maxColumn, 1, maxColumn, -1};
}

void PathFinder2::DropCostGrid() {
    ++gridGeneration;
    initialized = false;
    costGrid.clear();
    costGrid.shrink_to_fit();
    maxRow = maxColumn = gridSize = 0;
}

void PathFinder2::UpdateCost(int32_t row, int32_t column, uint8_t newCost) {
    if (row < 0 || column < 0 || row >= maxRow - 2 || column >= maxColumn - 2) return;
    costGrid[RowColToIndex(row, column)] = newCost;
}

void PathFinder2::TakeSearch() {
    if (search) {
        search->Clear();
    } else {
        auto& pool = Pool();
        if (!pool.empty()) {
            search = std::move(pool.back());
            pool.pop_back();
        }
        if (!search || search->rows != rows || search->columns != columns)
            search = std::make_unique<Search>(rows, columns);
    }
    const int32_t bins = (rows + columns) * 100 / 20;
    const int32_t values = (rows + columns) * 8;
    if (search->queue && search->queue->SameShape(bins, 20, values))
        search->queue->Reset();
    else
        search->queue = std::make_unique<PriorityQueue>(bins, 20, values);
}

void PathFinder2::GiveBackSearch() {
    if (!search) return;
    search->Clear();
    Pool().push_back(std::move(search));
}

int32_t PathFinder2::ParentOf(int32_t cell) const {
    const uint16_t step = search->grid[cell].step;
    return step == kNoStep ? -1 : cell - neightbors[step];
}

void PathFinder2::Start(const GridPosition& start, const GridPosition& goal) {
    this->goal = goal;
    openCount = 0;
    if (cells == 0 || generation != gridGeneration || !Inside(start) || !Inside(goal)) {
        GiveBackSearch();
        goalGridIdx = -1;
        progress = PROGRESS::FAILED;
        return;
    }
    TakeSearch();
    goalRow = goal.row + 1;
    goalColumn = goal.col + 1;
    goalGridIdx = goalRow * columns + goalColumn;
    const int32_t s = (start.row + 1) * columns + start.col + 1;
    Search::Cell& elem = search->grid[s];
    elem.best = 1;
    elem.step = kNoStep;
    search->opened.push_back(static_cast<uint16_t>(s));
    const int32_t h = std::abs(goal.row - start.row) + std::abs(goal.col - start.col);
    openCount = 1;
    progress = search->queue->Push(static_cast<uint16_t>(s), static_cast<int16_t>(h))
                   ? PROGRESS::SEEKING
                   : PROGRESS::FAILED;
}

PathFinder2::PROGRESS PathFinder2::Seek(int32_t budget) {
    if (progress != PROGRESS::SEEKING) return progress;
    if (generation != gridGeneration) return Fail();
    // Everything the loop reads stays in locals: it stores into the cells and the open list
    // on every step, and members read through this would be reloaded after each store.
    const uint8_t* cost = costGrid.data();
    Search::Cell* grid = search->grid.data();
    std::vector<uint16_t>& opened = search->opened;
    PriorityQueue& open = *search->queue;
    const int32_t goalIdx = goalGridIdx;
    const int32_t goalR = goalRow;
    const int32_t goalC = goalColumn;
    const int32_t width = columns;
    // idx / columns by a multiply, exact for both below 2^16 (a padded grid holds at most
    // 32767 cells).
    const uint64_t rowReciprocal = (uint64_t{1} << 32) / static_cast<uint64_t>(width) + 1;
    int32_t count = openCount;
    int32_t g0 = 0;
    // Looks at one neighbour reached by step k with estimate h; false when the search fails.
    auto visit = [&](int32_t pos, uint16_t k, int32_t h) {
        Search::Cell& next = grid[pos];
        const int32_t g = g0 + cost[pos];
        const int32_t best = next.best;
        if (g + 1 >= best) return true;
        if (best != Search::Cell::kFresh) {
            next.best = static_cast<uint16_t>(g + 1);
            next.step = k;
            return open.Reinsert(static_cast<uint16_t>(pos), best - 1 + h, g + h);
        }
        if (g + h > MAX_SCORE) return false;
        next.best = static_cast<uint16_t>(g + 1);
        next.step = k;
        opened.push_back(static_cast<uint16_t>(pos));
        ++count;
        return open.Push(static_cast<uint16_t>(pos), g + h);
    };
    int32_t n = 1;
    while (count >= 1) {
        if (n > budget) {
            openCount = count;
            return PROGRESS::SEEKING;
        }
        const uint16_t popped = open.Pop();
        if (popped == PriorityQueue::INVALID_ENTRY) return Fail();
        const int32_t idx = popped;
        if (idx == goalIdx) {
            progress = PROGRESS::DONE;
            return progress;
        }
        Search::Cell& current = grid[idx];
        g0 = current.best - 1;
        current.best = Search::Cell::kClosed;
        --count;
        const int32_t row =
            static_cast<int32_t>((static_cast<uint64_t>(idx) * rowReciprocal) >> 32);
        const int32_t dr = goalR - row;
        const int32_t dc = goalC - (idx - row * width);
        // The steps in the order of neightbors: up, right, down, left.
        if (!visit(idx - width, 0, std::abs(dr + 1) + std::abs(dc))) return Fail();
        if (!visit(idx + 1, 1, std::abs(dr) + std::abs(dc - 1))) return Fail();
        if (!visit(idx + width, 2, std::abs(dr - 1) + std::abs(dc))) return Fail();
        if (!visit(idx - 1, 3, std::abs(dr) + std::abs(dc + 1))) return Fail();
        ++n;
    }
    return Fail();
}

void PathFinder2::BuildPath(std::shared_ptr<Path<GridPosition>>& path) const {
    path = std::make_shared<Path<GridPosition>>();
    path->Add(goal);
    if (goalGridIdx < 0 || goalGridIdx >= cells || !search) return;
    int32_t i = ParentOf(goalGridIdx);
    while (i > 0) {
        path->Add(GridPosition(i / columns - 1, i % columns - 1));
        i = ParentOf(i);
    }
}

}  // namespace town
