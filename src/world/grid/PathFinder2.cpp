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

// The four steps from a cell, in the order a search looks at them, as rows and columns.
constexpr std::array<int32_t, 4> kStepRows = {-1, 0, 1, 0};
constexpr std::array<int32_t, 4> kStepColumns = {0, 1, 0, -1};
// A cell's step when it was not reached by one (the start, or not reached at all).
constexpr uint8_t kNoStep = 4;

}  // namespace

struct PathFinder2::Search {
    // Per padded cell: its score from the start, its flags and the step (an index into the
    // neighbour steps) it was last reached by. The estimate to the goal is worked out from the
    // cell's place when needed.
    struct Cell {
        int16_t gscore = 0;
        uint8_t flags = 0;
        uint8_t step = kNoStep;
    };

    Search(int32_t rows, int32_t columns)
        : rows(rows), columns(columns), grid(static_cast<size_t>(rows * columns)) {
        for (int32_t c = 0; c < columns; ++c) {
            grid[c].flags = GRID_CLOSED;
            grid[(rows - 1) * columns + c].flags = GRID_CLOSED;
        }
        for (int32_t r = 0; r < rows; ++r) {
            grid[r * columns].flags = GRID_CLOSED;
            grid[r * columns + columns - 1].flags = GRID_CLOSED;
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

// ---- PriorityQueue ----

PathFinder2::PriorityQueue::PriorityQueue(int32_t maxBins, int32_t binStep, int32_t maxValues)
    : binStep(std::max(binStep, 1)),
      binReciprocal((uint64_t{1} << 32) / static_cast<uint64_t>(this->binStep) + 1),
      maxValues(maxValues),
      maxBins(std::max(maxBins, 0)),
      maxPageCount(static_cast<uint8_t>(std::clamp(this->maxBins / 10, 0, MAX_PAGES))) {
    const int32_t count = std::clamp(maxValues, 0, static_cast<int32_t>(INVALID_ENTRY));
    entries.resize(static_cast<size_t>(count));
    binStarts.resize(static_cast<size_t>(this->maxBins));
    pages.reserve(maxPageCount);
    Reset();
}

bool PathFinder2::PriorityQueue::SameShape(int32_t bins, int32_t step, int32_t values) const {
    return maxBins == std::max(bins, 0) && binStep == std::max(step, 1) && maxValues == values;
}

void PathFinder2::PriorityQueue::Reset() {
    const int32_t count = static_cast<int32_t>(entries.size());
    for (int32_t i = 0; i < count; ++i) {
        entries[i] = QueueEntry{0, INVALID_ENTRY,
                                i + 1 < count ? static_cast<uint16_t>(i + 1) : INVALID_ENTRY};
    }
    firstFreeEntry = count > 0 ? 0 : INVALID_ENTRY;
    std::fill(binStarts.begin(), binStarts.end(), BinEntry{});
    pageCount = 0;
    freePage = INVALID_PAGE;
    freeBinInPage = 0;
    minOccupiedBin = 2147483647;
    minOccupiedEntryInBin = 0;
}

bool PathFinder2::PriorityQueue::AddPage() {
    if (pageCount >= maxPageCount) return false;
    // A page made before a Reset keeps its room.
    if (pages.size() == pageCount) pages.emplace_back();
    std::vector<uint16_t>& starts = pages[pageCount].entryStarts;
    starts.assign(static_cast<size_t>(binStep * binsPerPage), INVALID_ENTRY);
    for (int32_t k = 0; k + 1 < binsPerPage; ++k) {
        starts[k * binStep] = static_cast<uint16_t>((pageCount << 8) | (k + 1));
    }
    starts[(binsPerPage - 1) * binStep] = static_cast<uint16_t>((freePage << 8) | freeBinInPage);
    freePage = pageCount;
    freeBinInPage = 0;
    ++pageCount;
    return true;
}

bool PathFinder2::PriorityQueue::Push(uint16_t cellIndex, int32_t value) {
    if (value < 0 || value > MAX_SCORE) return false;
    const int32_t b = BinOf(value);
    if (b >= maxBins) return false;
    if (firstFreeEntry == INVALID_ENTRY) return false;
    BinEntry& bin = binStarts[b];
    if (bin.entriesCount == 0) {
        if (freePage == INVALID_PAGE && !AddPage()) return false;
        bin.page = freePage;
        bin.binInPage = freeBinInPage;
        uint16_t& first = Slot(bin, 0);
        freePage = static_cast<uint8_t>(first >> 8);
        freeBinInPage = static_cast<uint8_t>(first & 0xff);
        first = INVALID_ENTRY;
    }
    const uint16_t e = firstFreeEntry;
    QueueEntry& entry = entries[e];
    firstFreeEntry = entry.next;
    ++bin.entriesCount;
    const int32_t d = value - b * binStep;
    uint16_t& head = Slot(bin, d);
    entry.entryValue = static_cast<int16_t>(value);
    entry.gridIdx = cellIndex;
    entry.next = head;
    head = e;
    if (b < minOccupiedBin) {
        minOccupiedBin = b;
        minOccupiedEntryInBin = d;
    } else if (b == minOccupiedBin && d < minOccupiedEntryInBin) {
        minOccupiedEntryInBin = d;
    }
    return true;
}

void PathFinder2::PriorityQueue::ReleaseBin(int32_t b) {
    BinEntry& bin = binStarts[b];
    Slot(bin, 0) = static_cast<uint16_t>((freePage << 8) | freeBinInPage);
    freePage = bin.page;
    freeBinInPage = bin.binInPage;
    bin.page = INVALID_PAGE;
}

uint16_t PathFinder2::PriorityQueue::Pop() {
    if (minOccupiedBin >= maxBins) return INVALID_ENTRY;
    if (binStarts[minOccupiedBin].page == INVALID_PAGE) {
        int32_t b = minOccupiedBin + 1;
        while (b < maxBins && binStarts[b].page == INVALID_PAGE) ++b;
        minOccupiedBin = b;
        minOccupiedEntryInBin = 0;
        if (b >= maxBins) return INVALID_ENTRY;
    }
    BinEntry& bin = binStarts[minOccupiedBin];
    uint16_t* heads = &Slot(bin, 0);
    while (minOccupiedEntryInBin < binStep && heads[minOccupiedEntryInBin] == INVALID_ENTRY) {
        ++minOccupiedEntryInBin;
    }
    if (minOccupiedEntryInBin >= binStep) return INVALID_ENTRY;
    uint16_t& head = heads[minOccupiedEntryInBin];
    const uint16_t e = head;
    QueueEntry& entry = entries[e];
    const uint16_t cell = entry.gridIdx;
    head = entry.next;
    entry.gridIdx = INVALID_ENTRY;
    entry.next = firstFreeEntry;
    firstFreeEntry = e;
    if (--bin.entriesCount == 0) ReleaseBin(minOccupiedBin);
    return cell;
}

bool PathFinder2::PriorityQueue::Reinsert(uint16_t cellIndex, int32_t oldValue, int32_t newValue) {
    if (oldValue < 0) return false;
    const int32_t b = BinOf(oldValue);
    if (b >= maxBins) return false;
    BinEntry& bin = binStarts[b];
    if (bin.page == INVALID_PAGE) return false;
    uint16_t* link = &Slot(bin, oldValue - b * binStep);
    while (*link != INVALID_ENTRY && entries[*link].gridIdx != cellIndex) {
        link = &entries[*link].next;
    }
    if (*link == INVALID_ENTRY) return false;
    const uint16_t e = *link;
    QueueEntry& entry = entries[e];
    *link = entry.next;
    entry.gridIdx = INVALID_ENTRY;
    entry.next = firstFreeEntry;
    firstFreeEntry = e;
    if (--bin.entriesCount == 0) ReleaseBin(b);
    return Push(cellIndex, newValue);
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
    const uint8_t step = search->grid[cell].step;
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
    elem.flags |= GRID_OPEN;
    elem.gscore = 0;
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
    const uint8_t* cost = costGrid.data();
    Search::Cell* grid = search->grid.data();
    std::vector<uint16_t>& opened = search->opened;
    const std::array<int32_t, 4> steps = neightbors;
    PriorityQueue& open = *search->queue;
    int32_t n = 1;
    while (openCount >= 1) {
        if (n > budget) return PROGRESS::SEEKING;
        const uint16_t popped = open.Pop();
        if (popped == PriorityQueue::INVALID_ENTRY) return Fail();
        const int32_t idx = popped;
        if (idx == goalGridIdx) {
            progress = PROGRESS::DONE;
            return progress;
        }
        Search::Cell& current = grid[idx];
        current.flags = static_cast<uint8_t>((current.flags & ~GRID_OPEN) | GRID_CLOSED);
        --openCount;
        // The neighbours' rows and columns follow from the cell's: one division a cell.
        const int32_t row = idx / columns;
        const int32_t col = idx - row * columns;
        for (size_t k = 0; k < steps.size(); ++k) {
            const int32_t pos = idx + steps[k];
            Search::Cell& next = grid[pos];
            if (next.flags & GRID_CLOSED) continue;
            const int32_t g = current.gscore + cost[pos];
            const int32_t h = std::abs(goalRow - (row + kStepRows[k])) +
                              std::abs(goalColumn - (col + kStepColumns[k]));
            if (next.flags & GRID_OPEN) {
                if (g >= next.gscore) continue;
                if (!open.Reinsert(static_cast<uint16_t>(pos), next.gscore + h, g + h)) {
                    return Fail();
                }
                next.gscore = static_cast<int16_t>(g);
                next.step = static_cast<uint8_t>(k);
            } else {
                if (g + h > MAX_SCORE) return Fail();
                next.gscore = static_cast<int16_t>(g);
                next.flags |= GRID_OPEN;
                next.step = static_cast<uint8_t>(k);
                opened.push_back(static_cast<uint16_t>(pos));
                ++openCount;
                if (!open.Push(static_cast<uint16_t>(pos), g + h)) return Fail();
            }
        }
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
