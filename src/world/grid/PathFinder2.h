// A* route search over a padded copy of the terrain's step costs, run in budgeted slices.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/grid/GridPosition.h"
#include "world/grid/Path.h"
#include "world/grid/PathBucketQueue.h"

namespace town {

class Terrain;

// The terrain grid gets one border cell on every side (cost 255, always closed), so a search
// never steps off it. One cost grid is shared by every search; each search keeps its own state
// per cell (its best score, which also tells open from closed, and the step it was reached by)
// and its own open list, taken from a pool when it starts and given back when it ends, so a
// new search allocates nothing and clears only the cells the last one opened. Every index, score
// and link is 16-bit, so a padded grid may hold at most 32767 cells; larger grids are refused.
class PathFinder2 {
  public:
    enum class PROGRESS : int32_t { INACTIVE = 0, SEEKING = 1, FAILED = 2, DONE = 3 };

    // The open list; priorities are grouped 20 to a bin, which sets the queue's limits.
    using PriorityQueue = PathBucketQueue;

    static constexpr int32_t NOBUDGET = 2147483647;
    // Highest cell count, score and priority that 16 bits hold.
    static constexpr int32_t MAX_GRID_CELLS = 32767;
    static constexpr int32_t MAX_SCORE = 32767;

    // Builds the shared cost grid from this terrain when none is built, then this search's
    // state.
    explicit PathFinder2(const Terrain& terrain);
    ~PathFinder2();
    PathFinder2(const PathFinder2&) = delete;
    PathFinder2& operator=(const PathFinder2&) = delete;

    // Index of a terrain cell in the padded grid.
    static int32_t RowColToIndex(int32_t row, int32_t col) {
        return (row + 1) * maxColumn + col + 1;
    }

    // Begins the search. FAILED at once when either cell lies outside the terrain or the
    // grid was refused.
    void Start(const GridPosition& start, const GridPosition& goal);
    // Expands at most budget cells. FAILED and DONE are final.
    PROGRESS Seek(int32_t budget);
    // The route from the start cell to the goal; meaningful after DONE.
    void BuildPath(std::shared_ptr<Path<GridPosition>>& path) const;

    // Also true after a grid was refused; updates to it are ignored.
    static bool IsInitialized() { return initialized; }
    // Sets the cost of stepping onto a terrain cell; cells outside the grid are ignored.
    static void UpdateCost(int32_t row, int32_t column, uint8_t newCost);
    // Forgets the shared grid (a new terrain was set up): the next search rebuilds it, and
    // searches made over the old grid end FAILED.
    static void DropCostGrid();

  private:
    // One search's cells and open list (PathFinder2.cpp); pooled.
    struct Search;
    static std::vector<std::unique_ptr<Search>>& Pool();

    static void BuildCostGrid(const Terrain& terrain);
    // The pooled search state for this grid, its cells fresh and its open list empty.
    void TakeSearch();
    void GiveBackSearch();
    // The cell this one was reached from; -1 for the start and for cells not reached.
    int32_t ParentOf(int32_t cell) const;
    PROGRESS Fail() {
        progress = PROGRESS::FAILED;
        return progress;
    }
    bool Inside(const GridPosition& cell) const {
        return cell.row >= 0 && cell.col >= 0 && cell.row < rows - 2 && cell.col < columns - 2;
    }

    static int32_t maxRow;
    static int32_t maxColumn;
    static int32_t gridSize;
    static std::vector<uint8_t> costGrid;
    static std::array<int32_t, 4> neightbors;
    static bool initialized;
    // Bumped whenever the shared grid is built or dropped; a search checks it is still on
    // the grid it was made for.
    static uint32_t gridGeneration;

    // This search's copy of the grid's shape.
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t cells = 0;
    uint32_t generation = 0;

    std::unique_ptr<Search> search;
    int32_t goalGridIdx = -1;
    PROGRESS progress = PROGRESS::INACTIVE;
    int32_t goalRow = 0;
    int32_t goalColumn = 0;
    int32_t openCount = 0;
    GridPosition goal;
};

}  // namespace town
