// Terrain changes: paving, obstacles and opening bought land.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "world/grid/PathFinder2.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSector.h"

namespace town {

namespace {

// Tile types that never become path: 6 and every id above 60.
constexpr uint8_t kUnpavableType = 6;
constexpr uint8_t kLastPavableType = 60;
// A tile counts as covered when the box covers at least half of it.
constexpr float kHalfTileArea = 200.0f;
constexpr int64_t kTile = Terrain::TERRAIN_TILE_WORLDSIZE;

// The tile line at or below value toward zero, as (int)(value / 20) x 20.
int64_t TileLine(float value) {
    const float tiles = std::clamp(std::trunc(value / static_cast<float>(kTile)), -1e12f, 1e12f);
    return static_cast<int64_t>(tiles) * kTile;
}

// The parts of [lo, hi) between tile lines, as (start, length): a first part up to the line
// after TileLine(lo), whole tiles, and the rest up to hi. Whole tiles wholly before the grid
// (start below 0) or after it (start at extent or beyond) all clamp onto the same edge tile,
// so each such run is walked as one tile: a box far outside costs no more than one inside.
template <class Part>
void ForEachTilePart(float lo, float hi, int64_t extent, Part part) {
    if (!(hi > lo)) return;
    const int64_t first = TileLine(lo) + kTile;
    if (!(hi > static_cast<float>(first))) {
        part(lo, hi - lo);
        return;
    }
    part(lo, static_cast<float>(first) - lo);
    // The last tile line below hi, counted in whole tiles from first.
    constexpr double kMaxTiles = 2e12;
    double tiles = std::ceil((static_cast<double>(hi) - static_cast<double>(first)) / kTile) - 1;
    int64_t count = static_cast<int64_t>(std::clamp(tiles, 0.0, kMaxTiles));
    while (count > 0 && !(hi > static_cast<float>(first + count * kTile))) --count;
    while (count < kMaxTiles && hi > static_cast<float>(first + (count + 1) * kTile)) ++count;
    const int64_t last = first + count * kTile;
    // Whole tiles start at first ... last - kTile; one stands for each run outside the grid.
    const int64_t lastStart = last - kTile;
    int64_t start = std::max(first, std::min(-kTile, lastStart));
    const int64_t end = std::min(lastStart, std::max(extent, first));
    for (; start <= end; start += kTile) {
        part(static_cast<float>(start),
             static_cast<float>(start + kTile) - static_cast<float>(start));
    }
    part(static_cast<float>(last), hi - static_cast<float>(last));
}

}  // namespace

bool Terrain::ChangePath(const GridPosition& gpos) {
    const TerrainType* type = GetTerrainType(gpos);
    if (!type) return false;
    const int32_t row = gpos.row;
    const int32_t col = gpos.col;
    if (type->MainTypeId() == TerrainType::TERRAIN_TYPE_PATH) {
        tiles(row, col) = nonPathTiles(row, col);  // the path is lifted
    } else {
        const uint8_t id = tiles(row, col);
        if (id > kLastPavableType || id == kUnpavableType) return false;
        tiles(row, col) = TerrainType::GetPathTypeId();
    }
    UpdateSectors(row, col);
    PushCost(row, col);
    return true;
}

void Terrain::SetOrClearObstacle(const AlignedBox& box, bool isSet) {
    // The box is cut along tile lines; each part of at least half a tile marks its tile.
    // Tile lines are counted in integers so that far coordinates still advance.
    if (!std::isfinite(box.xmin) || !std::isfinite(box.xmax) || !std::isfinite(box.ymin) ||
        !std::isfinite(box.ymax)) {
        return;
    }
    const int64_t width = int64_t{obstacles.Columns()} * kTile;
    const int64_t height = int64_t{obstacles.Rows()} * kTile;
    ForEachTilePart(box.ymin, box.ymax, height, [&](float y0, float h) {
        ForEachTilePart(box.xmin, box.xmax, width, [&](float x0, float w) {
            if (h * w >= kHalfTileArea) SetObstacleAtCoords(x0, y0, isSet);
        });
    });
}

void Terrain::SetObstacleAtCoords(float x, float y, bool isSet) {
    if (obstacles.Empty()) return;
    GridPosition cell = ComputeGridPosition(platform::Vector2(x, y));
    cell.MakeValid(obstacles.Rows() - 1, obstacles.Columns() - 1);
    obstacles(cell.row, cell.col) = isSet;
    PushCost(cell.row, cell.col);
}

void Terrain::PushCost(int32_t row, int32_t col) const {
    if (PathFinder2::IsInitialized()) PathFinder2::UpdateCost(row, col, GetTerrainCost(row, col));
}

void Terrain::AddExpansionSlot(int32_t id) {
    auto found = slots.find(id);
    if (found == slots.end() || !found->second) return;
    purchasedSlots.insert(id);
    MarkPurchase(*found->second);
}

void Terrain::MarkPurchase(TerrainSlot& slot) {
    for (const GridPosition& sector : slot.Sectors()) {
        const int32_t sr = sector.row;
        const int32_t sc = sector.col;
        if (!purchasedSectors.Contains(sr, sc)) continue;
        purchasedSectors(sr, sc) = true;
        ++purchaseVersion;
        if (TerrainSector* mesh = GetSector(sr, sc)) mesh->Highlighted(false);
        UpdateAllSurroundingSectors(sr, sc);
        GrowExtents(sr, sc);
        if (PathFinder2::IsInitialized()) {
            for (int32_t r = sr * SECTOR_TILES; r < (sr + 1) * SECTOR_TILES; ++r) {
                for (int32_t c = sc * SECTOR_TILES; c < (sc + 1) * SECTOR_TILES; ++c) {
                    PathFinder2::UpdateCost(r, c, GetTerrainCost(r, c));
                }
            }
        }
    }
    selectedSlot.reset();
    slot.ClearOutline();
    slot.ClearSign();
}

void Terrain::GrowExtents(int32_t sectorRow, int32_t sectorCol) {
    const AlignedBox sectorBox = GetSectorBounds(sectorRow, sectorCol);
    purchasedExtent = purchasedExtent ? AlignedBox::Union(*purchasedExtent, sectorBox) : sectorBox;
    const AlignedBox cameraBox = GetCameraBounds(sectorRow, sectorCol);
    cameraExtents = cameraExtents ? AlignedBox::Union(*cameraExtents, cameraBox) : cameraBox;
}

}  // namespace town
