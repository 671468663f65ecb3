// A* route search over a padded copy of the terrain's step costs, run in budgeted slices.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/grid/GridPosition.h"
#include "world/grid/Path.h"

namespace town {

class Terrain;

// The terrain grid gets one border cell on every side (cost 255, always closed), so a search
// never steps off it. One cost grid is shared by every search; each search keeps its own state
// per cell (score, open and closed flags, the step it was reached by) and its own open list,
// taken from a pool when it starts and given back when it ends, so a new search allocates
// nothing and clears only the cells the last one opened. Every index, score and link is
// 16-bit, so a padded grid may hold at most 32767 cells; larger grids are refused.
class PathFinder2 {
  public:
    enum class PROGRESS : int32_t { INACTIVE = 0, SEEKING = 1, FAILED = 2, DONE = 3 };

    // The open list: a bucket queue. Priorities are grouped binStep to a bin; a bin gets its
    // slots (one list head per priority) from pages of 10 bins when it is first used and gives
    // them back when it empties. Entries come from a fixed pool. Lowest priority first; among
    // equal priorities, the one pushed last.
    class PriorityQueue {
      public:
        static constexpr uint16_t INVALID_ENTRY = 65535;
        static constexpr uint8_t INVALID_PAGE = 255;
        // Page numbers travel in 8 bits next to INVALID_PAGE.
        static constexpr int32_t MAX_PAGES = 254;

        struct QueueEntry {
            int16_t entryValue = 0;
            uint16_t gridIdx = INVALID_ENTRY;
            uint16_t next = INVALID_ENTRY;
        };
        struct BinEntry {
            uint8_t page = INVALID_PAGE;
            uint8_t binInPage = 0;
            uint16_t entriesCount = 0;
        };
        struct Page {
            // binStep x binsPerPage list heads.
            std::vector<uint16_t> entryStarts;
        };

        // maxValues is capped at 65535 entries and the page count at MAX_PAGES.
        PriorityQueue(int32_t maxBins, int32_t binStep, int32_t maxValues);

        // False when the priority's bin lies outside 0 .. maxBins - 1, no entry is free, or a
        // new bin needs a page that cannot be added.
        bool Push(uint16_t cellIndex, int32_t value);
        // The cell of the lowest priority; INVALID_ENTRY when the queue is empty.
        uint16_t Pop();
        // Moves a queued cell from oldValue to newValue; false when it is not queued there or
        // the Push fails.
        bool Reinsert(uint16_t cellIndex, int32_t oldValue, int32_t newValue);
        bool AddPage();
        // Empty again, as made, keeping the room of its pages.
        void Reset();
        bool SameShape(int32_t maxBins, int32_t binStep, int32_t maxValues) const;

      private:
        uint16_t& Slot(const BinEntry& bin, int32_t slot) {
            return pages[bin.page].entryStarts[bin.binInPage * binStep + slot];
        }
        void ReleaseBin(int32_t bin);
        // value / binStep, by a multiply where that is exact (both below 2^16).
        int32_t BinOf(int32_t value) const {
            return value <= 65535 && binStep <= 65535
                       ? static_cast<int32_t>((uint64_t(value) * binReciprocal) >> 32)
                       : value / binStep;
        }

        int32_t binStep;
        // 2^32 / binStep, rounded down, plus one.
        uint64_t binReciprocal;
        int32_t maxValues;
        int32_t maxBins;
        int16_t binsPerPage = 10;
        uint8_t maxPageCount;
        uint8_t pageCount = 0;
        std::vector<QueueEntry> entries;
        uint16_t firstFreeEntry = 0;
        std::vector<BinEntry> binStarts;
        std::vector<Page> pages;
        uint8_t freePage = INVALID_PAGE;
        uint8_t freeBinInPage = 0;
        int32_t minOccupiedBin = 2147483647;
        int32_t minOccupiedEntryInBin = 0;
    };

    static constexpr int32_t NOBUDGET = 2147483647;
    static constexpr int16_t GRID_OPEN = 1;
    static constexpr int16_t GRID_CLOSED = 2;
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
