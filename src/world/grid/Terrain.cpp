// Terrain construction, the terrain description and Initialize.
#include "world/grid/Terrain.h"

#include <algorithm>
#include <set>

#include "content/DatabaseManager.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "platform/engine/Camera.h"
#include "services/store/Config.h"
#include "world/grid/PathFinder2.h"
#include "world/grid/TerrainSector.h"

namespace town {

namespace {

// Colour bytes become fractions of 256, so 255 stays below 1.
constexpr float kColourScale = 0.00390625f;

}  // namespace

// Construction only reads the sheets. The tile and sector grids stay empty until Initialize sizes
// them from the loaded description.
Terrain::Terrain(int32_t terrainSeed) : Terrain(terrainSeed, &DatabaseManager::Instance()) {}

Terrain::Terrain(int32_t terrainSeed, const DatabaseManager* database)
    : database_(database), terrainSeed(terrainSeed) {
    LoadTerrainFromSpread();
    LoadTerrainSlotsFromSpread();
    LoadTerrainTypesFromSpread();
}

// Defined here because the header only forward-declares TerrainSector, and destroying the
// unique_ptr grid needs the complete type.
Terrain::~Terrain() = default;

void Terrain::LoadTerrain() {
    LoadTerrainFromSpread();
    LoadTerrainSlotsFromSpread();
    LoadTerrainTypesFromSpread();
}

void Terrain::CheckGridSize(int32_t width, int32_t height, const std::string& source) {
    // The sides first, so that the tile count, in 64 bits, cannot overflow; negative sides make
    // no tiles.
    const bool tooWide = width > MAX_SECTORS_PER_SIDE || height > MAX_SECTORS_PER_SIDE;
    // The side limit alone is not enough. 682 x 682 sectors make 4092 x 4092 = 16,744,464 tiles
    // and pass, while 683 x 683 make 16,793,604, above the 16,777,216 allowed, and throw.
    if (tooWide || int64_t{std::max(width, 0)} * SECTOR_TILES * std::max(height, 0) * SECTOR_TILES >
                       MAX_GRID_TILES) {
        throw FormatException("Terrain: " + source + " asks for " + std::to_string(width) + " x " +
                              std::to_string(height) + " sectors; at most " +
                              std::to_string(MAX_SECTORS_PER_SIDE) + " a side and " +
                              std::to_string(MAX_GRID_TILES) + " tiles are allowed");
    }
}

void Terrain::LoadTerrain(const DictPtr& data) {
    // Both sizes stay in locals until CheckGridSize has accepted them, so a refused description
    // leaves the current terrain as it was.
    const int32_t width = MVUtils::LoadInt(data, "max_width");
    const int32_t height = MVUtils::LoadInt(data, "max_height");
    CheckGridSize(width, height, "the terrain description");
    sectorWidth = width;
    sectorHeight = height;
    backgroundTerrain = static_cast<uint8_t>(MVUtils::LoadInt(data, "background_terrain"));

    if (DictPtr frame = MVUtils::TryLoadDict(data, "camera_frame")) {
        sectorInset = {static_cast<float>(MVUtils::LoadInt(frame, "xMin")),
                       static_cast<float>(MVUtils::LoadInt(frame, "xMax")),
                       static_cast<float>(MVUtils::LoadInt(frame, "yMin")),
                       static_cast<float>(MVUtils::LoadInt(frame, "yMax"))};
    } else {
        // Without a frame the whole sector grid is used, counted from 1: 10 x 8 sectors give {1,
        // 10, 1, 8}. This reads the sizes stored above, so they must be set first.
        sectorInset = {1.0f, static_cast<float>(sectorWidth), 1.0f,
                       static_cast<float>(sectorHeight)};
    }

    if (DictPtr colour = MVUtils::TryLoadDict(data, "camera_color")) {
        const platform::Color background(
            static_cast<float>(MVUtils::LoadInt(colour, "r")) * kColourScale,
            static_cast<float>(MVUtils::LoadInt(colour, "g")) * kColourScale,
            static_cast<float>(MVUtils::LoadInt(colour, "b")) * kColourScale,
            static_cast<float>(MVUtils::LoadInt(colour, "a")) * kColourScale);
        // The colour is not kept in the terrain: with no main camera at this moment it is dropped.
        if (platform::Camera* camera = platform::Camera::main())
            camera->backgroundColor = background;
    }

    // Emptied first so that loading again replaces the prices. Their order matters, since
    // GetExpansionCost picks by the number of bought slots.
    expansionCosts.clear();
    if (ListPtr costs = MVUtils::TryLoadList(data, "expansion_costs", ListKind::Any)) {
        for (const Value& entry : *costs)
            expansionCosts.push_back(Cost::FromDict(entry.AsDictionary()));
    }

    // These wait here until Initialize lays them onto the tiles; a missing list leaves none.
    foregroundOverrides =
        LoadTerrainNodeData(MVUtils::TryLoadList(data, "foreground_tiles", ListKind::Any));

    // Computed from the new sizes, in world units: 10 sectors across give a width of 1200.
    worldExtent =
        AlignedBox(0.0f, static_cast<float>(WorldWidth()), 0.0f, static_cast<float>(WorldHeight()));
}

std::vector<TerrainNode> Terrain::LoadTerrainNodeData(const ListPtr& data) {
    std::vector<TerrainNode> nodes;
    if (!data) return nodes;
    nodes.reserve(data->Count());
    for (const Value& entry : *data) {
        DictPtr node = entry.AsDictionary();
        TerrainNode read;
        read.did = MVUtils::LoadInt(node, "did");
        read.x = MVUtils::LoadInt(node, "x");
        read.y = MVUtils::LoadInt(node, "y");
        nodes.push_back(read);
    }
    return nodes;
}

// LoadTerrainSlotsFromSpread: TerrainExpansionSheets.cpp.

void Terrain::Initialize() {
    const int32_t rows = GridHeight();
    const int32_t columns = GridWidth();
    tiles.Resize(rows, columns);
    nonPathTiles.Resize(rows, columns);
    obstacles.Resize(rows, columns);
    obstacles.Fill(false);
    purchasedSectors.Resize(sectorHeight, sectorWidth);
    // Only the sector flags are cleared; purchasedSlots keeps its ids. Land already bought has to
    // be opened again through MarkPurchase after this.
    purchasedSectors.Fill(false);
    ++purchaseVersion;
    // GrowExtents starts from the first sector it gets when these are empty; old boxes would
    // otherwise be merged into the new ones.
    purchasedExtent.reset();
    cameraExtents.reset();

    tiles.Fill(backgroundTerrain);
    for (const TerrainNode& node : foregroundOverrides) {
        // A node's x is the tile row and its y the column, unlike world coordinates. Nodes outside
        // the grid are skipped, and of two nodes on one tile the later wins.
        if (tiles.Contains(node.x, node.y)) tiles(node.x, node.y) = static_cast<uint8_t>(node.did);
    }
    // The overrides are used up here. Another Initialize without loading the description again
    // lays the background type alone.
    foregroundOverrides.clear();
    foregroundOverrides.shrink_to_fit();
    // ChangePath restores a lifted path from this copy, so it is taken after the overrides are in
    // place.
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) nonPathTiles(r, c) = tiles(r, c);
    }
    LogUntypedTiles();

    // The search grid of an earlier terrain no longer fits: the first search rebuilds it.
    PathFinder2::DropCostGrid();

    sectors.Resize(sectorHeight, sectorWidth);
    // Until CreateTerrainMeshes sets this again, UpdateSectors and UpdateAllSurroundingSectors do
    // nothing, so no mesh is refreshed for a half-built grid.
    meshesCreated = false;
    for (int32_t sr = 0; sr < sectorHeight; ++sr) {
        for (int32_t sc = 0; sc < sectorWidth; ++sc) {
            // Assigning frees any sector object held in this place, so pointers from an earlier
            // GetSector must not be kept across Initialize.
            sectors(sr, sc) = std::make_unique<TerrainSector>(0, sr, sc);
        }
    }
}

void Terrain::LogUntypedTiles() const {
    std::set<uint8_t> logged;
    for (int32_t r = 0; r < tiles.Rows(); ++r) {
        for (int32_t c = 0; c < tiles.Columns(); ++c) {
            const uint8_t id = tiles(r, c);
            // A uint8_t id cannot run past the 256 entries. The insert fails for an id already
            // seen, so 36 tiles of one untyped id log a single line.
            if (terrainTypes[id] || !logged.insert(id).second) continue;
            MVUtils::ErrorLog(Value("Terrain: no terrain type for id " + std::to_string(id)));
        }
    }
}

void Terrain::Destroy() {
    for (int32_t sr = 0; sr < sectors.Rows(); ++sr) {
        for (int32_t sc = 0; sc < sectors.Columns(); ++sc) {
            // Only the meshes go; the sector objects stay in the grid and GetSector still finds
            // them.
            if (sectors(sr, sc)) sectors(sr, sc)->Destroy();
        }
    }
}

std::vector<std::string> Terrain::GetFilesToLoad() const {
    // Config's path list, not this class's own TERRAIN_PATH, which is the category name. An unset
    // list gives an empty one.
    return Config::TERRAIN_PATH.value_or(std::vector<std::string>{});
}

// Row 2, column 4 with terrain seed 3 gives (2 + 3) x 127 + 4 = 639. The sum is unsigned because
// signed overflow would be undefined. Seeds can repeat: column 127 of one row equals column 0 of
// the next.
int32_t Terrain::GetSeed(int32_t row, int32_t col) const {
    // Wrapping arithmetic, as the seed is only a hash.
    const uint32_t mixed =
        (static_cast<uint32_t>(row) + static_cast<uint32_t>(terrainSeed)) * 127u +
        static_cast<uint32_t>(col);
    return static_cast<int32_t>(mixed);
}

TerrainSector* Terrain::GetSector(int32_t sectorRow, int32_t sectorCol) const {
    if (!sectors.Contains(sectorRow, sectorCol)) return nullptr;
    // The grid keeps ownership; callers only borrow the pointer.
    return sectors(sectorRow, sectorCol).get();
}

}  // namespace town
