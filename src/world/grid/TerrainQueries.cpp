// Terrain queries: tiles, types, costs, bought land, coordinates and boxes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Camera.h"
#include "world/grid/Terrain.h"

namespace town {

namespace {

// Truncation toward zero that saturates instead of overflowing; NaN lands far outside.
int32_t Truncate(float value) {
    // Converting a float outside the int32_t range is undefined in C++, so such values are caught
    // before the cast. The upper test uses 2147483648 because the largest int32_t has no exact
    // float form; the lowest int32_t has one and passes through.
    if (std::isnan(value)) return std::numeric_limits<int32_t>::min();
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The nearest integer of a 32-bit float quotient, halves to the even neighbour.
float RoundHalfEven(float value) {
    // For example, 2.5 gives 2 and 3.5 gives 4. Negative values work the same way because floor
    // goes downward: -1.5 has the lower neighbour -2, which is even and is returned.
    const float lower = std::floor(value);
    const float fraction = value - lower;
    if (fraction > 0.5f) return lower + 1.0f;
    if (fraction < 0.5f) return lower;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

float Dot(const platform::Vector3& a, const platform::Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr float kTile = static_cast<float>(Terrain::TERRAIN_TILE_WORLDSIZE);
constexpr float kSector = static_cast<float>(Terrain::SECTOR_WORLDSIZE);

}  // namespace

// Columns run along world x and rows along world y, so the arguments swap places on their way into
// the box, which takes both x limits before the y limits.
AlignedBox Terrain::GetGridBounds(int32_t row, int32_t col) {
    const float x = static_cast<float>(col) * kTile;
    const float y = static_cast<float>(row) * kTile;
    return AlignedBox(x, x + kTile, y, y + kTile);
}

AlignedBox Terrain::GetSectorBounds(int32_t row, int32_t col) {
    const float x = static_cast<float>(col) * kSector;
    const float y = static_cast<float>(row) * kSector;
    return AlignedBox(x, x + kSector, y, y + kSector);
}

AlignedBox Terrain::GetCameraBounds(int32_t row, int32_t col) const {
    // The inset is held in sector units in the order lowest column, highest column, lowest row,
    // highest row. A position outside it is moved to the nearest permitted sector before the
    // bounds are taken.
    const int32_t xMin = Truncate(sectorInset[0]);
    const int32_t xMax = Truncate(sectorInset[1]);
    const int32_t yMin = Truncate(sectorInset[2]);
    const int32_t yMax = Truncate(sectorInset[3]);
    if (col > xMax) {
        col = xMax;
    } else if (col < xMin) {
        col = xMin;
    }
    if (row > yMax) {
        row = yMax;
    } else if (row < yMin) {
        row = yMin;
    }
    return GetSectorBounds(row, col);
}

AlignedBox Terrain::ComputeVisibleBounds() const {
    const platform::Camera* camera = platform::Camera::main();
    // Without a main camera the result is a default box, so callers cannot take it for a real
    // view.
    if (!camera) return AlignedBox();
    // The corners of the viewport, each sent through a ray to the ground; the box spans the four
    // hits.
    static constexpr float kCorners[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    for (const auto& corner : kCorners) {
        platform::Vector3 point;
        // The result is not tested: when a ray misses the ground, point holds the ray's origin,
        // and that position is taken into the box.
        ComputeIntersection(camera->ViewportPointToRay(platform::Vector3(corner[0], corner[1], 0)),
                            point);
        const float x = point.x / kTile;
        const float y = point.y / kTile;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // The box is in whole tile units, not world units. With minX 3.2 and maxX 10.4 the half-tile
    // shift gives 2.7 and 9.9, which truncate to 2 and 9.
    return AlignedBox(
        static_cast<float>(Truncate(minX - 0.5f)), static_cast<float>(Truncate(maxX - 0.5f)),
        static_cast<float>(Truncate(minY - 0.5f)), static_cast<float>(Truncate(maxY - 0.5f)));
}

uint8_t Terrain::GetTerrainIdAt(int32_t row, int32_t col) const {
    return ValidTileIndex(row, col) ? tiles(row, col) : TERRAIN_TYPE_INVALID;
}

const TerrainType* Terrain::GetTerrainType(int32_t row, int32_t col) const {
    // Null has two meanings here: the tile lies outside the grid, or its id has no type
    // registered. The range test must come first because the grid's own access is unchecked.
    return ValidTileIndex(row, col) ? terrainTypes[tiles(row, col)].get() : nullptr;
}

const TerrainType* Terrain::GetTerrainType(const GridPosition& gridPosition) const {
    return GetTerrainType(gridPosition.row, gridPosition.col);
}

const TerrainType* Terrain::GetTerrainType(const platform::Vector2& worldPosition) const {
    return GetTerrainType(ComputeGridPosition(worldPosition));
}

const TerrainType* Terrain::GetTerrainType(uint8_t type) const { return terrainTypes[type].get(); }

// Positions outside the obstacle grid count as free of obstacles; GetTerrainCost still rejects
// them through the missing tile type.
bool Terrain::HasObstacle(int32_t row, int32_t col) const {
    return obstacles.Contains(row, col) && obstacles(row, col);
}

uint8_t Terrain::GetTerrainCost(int32_t row, int32_t col) const {
    // An obstacle decides the cost before type or ownership is looked at, so it costs the same on
    // bought and unbought land.
    if (HasObstacle(row, col)) return OBSTACLE_COST;
    const TerrainType* type = GetTerrainType(row, col);
    if (!type) return INVALID_TERRAIN_COST;
    // Summed in 32 bits so that the surcharge cannot wrap before the cap below is applied.
    int32_t cost = type->Cost();
    if (!CheckIsPurchasedArea(row, col)) cost += UNPURCHASED_COST;
    // A dear tile on unbought land saturates rather than wrapping round to a cheap one.
    return static_cast<uint8_t>(std::min<int32_t>(cost, INVALID_TERRAIN_COST));
}

float Terrain::GetTerrainCost(const GridPosition& gridPosition) const {
    return static_cast<float>(GetTerrainCost(gridPosition.row, gridPosition.col));
}

float Terrain::GetTerrainCost(const platform::Vector2& worldPosition) const {
    return GetTerrainCost(ComputeGridPosition(worldPosition));
}

bool Terrain::ValidTileIndex(int32_t row, int32_t col) const {
    // The grid itself, so a terrain not yet initialised has no valid tile.
    return tiles.Contains(row, col);
}

bool Terrain::ValidSectorIndex(int32_t row, int32_t col) const {
    // Tests against the sector counts, not the purchase grid, so it says nothing about whether the
    // sector is bought.
    return row >= 0 && col >= 0 && row < sectorHeight && col < sectorWidth;
}

bool Terrain::IsTerrainSectorDisabled(int32_t sectorRow, int32_t sectorCol) const {
    // Outside the grid counts as disabled, which lets mesh code ask about neighbours of a border
    // sector without its own range check.
    if (!purchasedSectors.Contains(sectorRow, sectorCol)) return true;
    return !purchasedSectors(sectorRow, sectorCol);
}

// True only when the sectors the box covers are all bought; a box reaching outside the grid is
// refused as a whole.
bool Terrain::CheckIsPurchasedArea(const AlignedBox& box) const {
    const GridPosition a = ComputeGridPosition(platform::Vector2(box.xmin, box.ymin));
    const GridPosition b = ComputeGridPosition(platform::Vector2(box.xmax, box.ymax));
    // The last sector is that of the tile before b in each direction.
    const int32_t firstRow = a.row / SECTOR_TILES;
    const int32_t firstCol = a.col / SECTOR_TILES;
    // A box ending exactly on a sector's far edge has b in the first tile of the next sector, and
    // stepping back one tile keeps that sector out of the test. The lowest int32_t, which Truncate
    // gives for NaN, is not decremented because that would overflow; it then fails the Contains
    // test.
    const int32_t lastRow =
        b.row == std::numeric_limits<int32_t>::min() ? b.row : (b.row - 1) / SECTOR_TILES;
    const int32_t lastCol =
        b.col == std::numeric_limits<int32_t>::min() ? b.col : (b.col - 1) / SECTOR_TILES;
    // Two corners are enough: when both lie inside the grid, so does each sector between them, and
    // the unchecked access in the loop stays in range.
    if (!purchasedSectors.Contains(firstRow, firstCol) ||
        !purchasedSectors.Contains(lastRow, lastCol)) {
        return false;
    }
    for (int32_t r = firstRow; r <= lastRow; ++r) {
        for (int32_t c = firstCol; c <= lastCol; ++c) {
            if (!purchasedSectors(r, c)) return false;
        }
    }
    return true;
}

bool Terrain::CheckIsPurchasedArea(const platform::Vector2& point) const {
    // Goes from world units to sectors directly, without passing through tiles; x gives the column
    // and y the row.
    const int32_t r = Truncate(point.y) / SECTOR_WORLDSIZE;
    const int32_t c = Truncate(point.x) / SECTOR_WORLDSIZE;
    if (r < 0 || c < 0 || r >= sectorHeight || c >= sectorWidth) return false;
    return purchasedSectors.Contains(r, c) && purchasedSectors(r, c);
}

bool Terrain::CheckIsPurchasedArea(int32_t row, int32_t col) const {
    const int32_t r = row / SECTOR_TILES;
    const int32_t c = col / SECTOR_TILES;
    return purchasedSectors.Contains(r, c) && purchasedSectors(r, c);
}

// World y picks the row and world x the column. Far-off and NaN positions saturate in Truncate, so
// they end up as indices that fail the grid checks.
GridPosition Terrain::ComputeGridPosition(const platform::Vector2& worldPosition) {
    return GridPosition(Truncate(worldPosition.y / kTile), Truncate(worldPosition.x / kTile));
}

platform::Vector2 Terrain::ComputeWorldPosition(const GridPosition& gridPosition) {
    // Gives the tile's centre, not its corner: column 3 lies at 3.5 tile sizes. Converting that
    // point back with ComputeGridPosition yields the same tile.
    return platform::Vector2((static_cast<float>(gridPosition.col) + 0.5f) * kTile,
                             (static_cast<float>(gridPosition.row) + 0.5f) * kTile);
}

// Intersects the ray with the plane through the world origin perpendicular to UP. On failure point
// is still written and holds the ray's origin.
bool Terrain::ComputeIntersection(const platform::Ray& ray, platform::Vector3& point) {
    point = ray.origin;
    const float d = Dot(ray.direction, UP);
    // Compares the square so that the sign of d does not matter; it also keeps the division below
    // away from zero.
    if (d * d < 1.0000001e-6f) return false;  // along the ground
    // An origin 10 above the ground with d of -0.5 gives t = 20, and 20 steps of -0.5 bring the
    // height down to 0.
    const float t = -(1.0f / d) * Dot(ray.origin, UP);
    if (t < 0.0f) return false;  // the ground lies behind the origin
    point = ray.origin + ray.direction * t;
    return true;
}

// The footprint is measured from the position, so only the upper limits are reduced by its size.
// With the extent ending at 100 and a footprint reaching 12, an x of 95 is moved back to 88. The z
// value passes through unchanged.
platform::Vector3 Terrain::ConstrainToAlignedBox(const platform::Vector3& position,
                                                 const AlignedBox& footprint) const {
    platform::Vector3 result = position;
    if (position.x < worldExtent.xmin) {
        result.x = worldExtent.xmin;
    } else if (position.x > worldExtent.xmax - footprint.xmax) {
        result.x = worldExtent.xmax - footprint.xmax;
    }
    if (position.y < worldExtent.ymin) {
        result.y = worldExtent.ymin;
    } else if (position.y > worldExtent.ymax - footprint.ymax) {
        result.y = worldExtent.ymax - footprint.ymax;
    }
    return result;
}

platform::Vector3 Terrain::CalculateNearestGridPosition(const platform::Vector3& position,
                                                        const AlignedBox& footprint) const {
    const float x = kTile * RoundHalfEven(position.x / kTile);
    const float y = kTile * RoundHalfEven(position.y / kTile);
    // The clamp comes after the snap, so staying inside the world wins over lying on a tile line.
    // The height is reset to 0.
    return ConstrainToAlignedBox(platform::Vector3(x, y, 0.0f), footprint);
}

}  // namespace town
