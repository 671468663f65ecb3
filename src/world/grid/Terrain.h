// The ground of the town: sectors of 6 x 6 tiles, tile types, obstacles, bought land and meshes.
#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "foundation/Value.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/GridPosition.h"
#include "world/grid/TerrainGrid.h"
#include "world/grid/TerrainNode.h"
#include "world/grid/TerrainSlot.h"
#include "world/grid/TerrainTextureLibrary.h"
#include "world/grid/TerrainType.h"

namespace town {

namespace platform {
class Material;
}
class DatabaseManager;
class DisplayControllerManager;
class Game;
class TerrainSector;

// World x runs along tile columns and world y along tile rows; the ground is the plane z = 0.
// Row 0, column 0 is the tile whose corner is the world origin. A tile is 20 world units, a
// sector 6 x 6 tiles (120 units).
class Terrain {
  public:
    static constexpr uint8_t INVALID_TERRAIN_COST = 255;
    static constexpr uint8_t OBSTACLE_COST = 120;
    static constexpr uint8_t UNPURCHASED_COST = 20;
    static constexpr uint8_t TERRAIN_TYPE_INVALID = 255;
    static constexpr int32_t TERRAIN_TILE_WORLDSIZE = 20;
    static constexpr int32_t SECTOR_TILES = 6;
    static constexpr int32_t SECTOR_WORLDSIZE = SECTOR_TILES * TERRAIN_TILE_WORLDSIZE;
    // The largest terrain: at most this many sectors a side and tiles in all, so that sizes
    // from content cannot ask for an unbounded grid.
    static constexpr int64_t MAX_SECTORS_PER_SIDE = 4096;
    static constexpr int64_t MAX_GRID_TILES = int64_t{1} << 24;
    // The terrain's content category.
    static inline const std::string TERRAIN_PATH = "Terrain";
    // The normal of the ground plane.
    static inline const platform::Vector3 UP{0.0f, 0.0f, 1.0f};

    // The slot map, in order of first appearance in the slot sheet.
    using SlotMap = tsl::ordered_map<int32_t, TerrainSlotPtr>;
    using SectorGrid = TerrainGrid<std::unique_ptr<TerrainSector>>;

    // Reads the sheets of the one database. A sheet "TerrainTypes" naming one id twice fails
    // with an ArgumentException "Duplicate terrain type id <id>"; a missing terrain sheet file
    // fails with the IOException of the read.
    explicit Terrain(int32_t terrainSeed);
    // The same over a given database; with none the sheet loaders read nothing.
    Terrain(int32_t terrainSeed, const DatabaseManager* database);
    ~Terrain();
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;

    // --- Construction and loading ---
    // Runs the three sheet loaders again.
    void LoadTerrain();
    // Sheets "Terrain" and "TerrainForeground" into a description, then LoadTerrain(data).
    void LoadTerrainFromSpread();
    // Applies a terrain description: sizes, background type, camera frame and colour, list
    // prices and the foreground overrides. Sizes beyond the bounds above are a FormatException
    // and change nothing.
    void LoadTerrain(const DictPtr& data);
    // The FormatException for sizes beyond the bounds, naming source; sizes are in sectors.
    static void CheckGridSize(int32_t sectorWidth, int32_t sectorHeight, const std::string& source);
    // A list of {"did", "x", "y"} dictionaries; null gives an empty list.
    static std::vector<TerrainNode> LoadTerrainNodeData(const ListPtr& data);
    // The slot sheets; filled by the expansion slots' loader.
    void LoadTerrainSlotsFromSpread();
    // Sheet "TerrainTypes"; replaces every type.
    void LoadTerrainTypesFromSpread();
    // Builds the grids and the sector objects; drops the path finder's cost grid. Logs
    // "Terrain: no terrain type for id <id>" once per tile type id that names no type.
    void Initialize();
    // Clears the mesh of every sector that exists.
    void Destroy();
    // The content manifest's path list of the category "Terrain".
    std::vector<std::string> GetFilesToLoad() const;
    std::string GetFilePathFromString(const std::string& filePath) const { return filePath; }
    // (row + terrainSeed) x 127 + col.
    int32_t GetSeed(int32_t row, int32_t col) const;

    // --- Sizes and boxes ---
    int32_t GridWidth() const { return sectorWidth * SECTOR_TILES; }
    int32_t GridHeight() const { return sectorHeight * SECTOR_TILES; }
    int32_t WorldWidth() const { return sectorWidth * SECTOR_WORLDSIZE; }
    int32_t WorldHeight() const { return sectorHeight * SECTOR_WORLDSIZE; }
    int32_t SectorWidth() const { return sectorWidth; }
    int32_t SectorHeight() const { return sectorHeight; }
    const AlignedBox& WorldExtent() const { return worldExtent; }
    const std::optional<AlignedBox>& PurchasedExtent() const { return purchasedExtent; }
    const std::optional<AlignedBox>& CameraExtents() const { return cameraExtents; }
    const std::optional<AlignedBox>& FootprintGuide() const { return footprintGuide; }
    // None clears the guide.
    void FootprintGuide(const std::optional<AlignedBox>& value) { footprintGuide = value; }
    const TerrainType* BackgroundTerrainType() const { return GetTerrainType(backgroundTerrain); }
    // The camera frame in sector units (xMin, xMax, yMin, yMax).
    const std::array<float, 4>& SectorInset() const { return sectorInset; }
    const std::vector<CostPtr>& ExpansionCosts() const { return expansionCosts; }
    SlotMap& ExpansionSlots() { return slots; }
    const SlotMap& ExpansionSlots() const { return slots; }
    const TerrainSlotPtr& SelectedSlot() const { return selectedSlot; }

    static AlignedBox GetGridBounds(int32_t row, int32_t col);
    // Sector (row, col).
    static AlignedBox GetSectorBounds(int32_t row, int32_t col);
    // The box of the sector clamped into the camera frame.
    AlignedBox GetCameraBounds(int32_t row, int32_t col) const;
    // The ground the main camera shows, in tile units; an empty box without a main camera.
    AlignedBox ComputeVisibleBounds() const;

    // --- Tiles, types and costs (row, col are tile indices) ---
    // 255 outside the grid.
    uint8_t GetTerrainIdAt(int32_t row, int32_t col) const;
    // Null outside the grid and for an id that names no type.
    const TerrainType* GetTerrainType(int32_t row, int32_t col) const;
    const TerrainType* GetTerrainType(const GridPosition& gridPosition) const;
    const TerrainType* GetTerrainType(const platform::Vector2& worldPosition) const;
    const TerrainType* GetTerrainType(uint8_t type) const;
    // False outside the grid.
    bool HasObstacle(int32_t row, int32_t col) const;
    // 120 with an obstacle; 255 without a type (outside, or an id that names no type); else the
    // type's move cost plus 20 on unbought land, at most 255.
    uint8_t GetTerrainCost(int32_t row, int32_t col) const;
    float GetTerrainCost(const GridPosition& gridPosition) const;
    float GetTerrainCost(const platform::Vector2& worldPosition) const;
    bool ValidTileIndex(int32_t row, int32_t col) const;
    bool ValidTileIndex(const GridPosition& pos) const { return ValidTileIndex(pos.row, pos.col); }
    // Sector indices.
    bool ValidSectorIndex(const GridPosition& pos) const {
        return ValidSectorIndex(pos.row, pos.col);
    }
    bool ValidSectorIndex(int32_t row, int32_t col) const;
    bool ValidSector(int32_t sectorRow, int32_t sectorCol) const {
        return ValidSectorIndex(sectorRow, sectorCol);
    }
    // True outside the sector grid, else whether the sector is not bought.
    bool IsTerrainSectorDisabled(int32_t sectorRow, int32_t sectorCol) const;
    bool IsTerrainSectorBoardwalk(int32_t, int32_t) const { return true; }
    // Every sector under the box bought (false when its first or last sector is outside).
    bool CheckIsPurchasedArea(const AlignedBox& box) const;
    // The sector under the world point bought; false outside the sector grid.
    bool CheckIsPurchasedArea(const platform::Vector2& point) const;
    // The sector of a tile inside the grid bought.
    bool CheckIsPurchasedArea(int32_t row, int32_t col) const;
    // Moves on whenever the bought sectors change, so a caller may keep what it derived from
    // them until then.
    uint64_t PurchaseVersion() const { return purchaseVersion; }

    // --- Coordinates and placement ---
    // (row = (int)(y / 20), col = (int)(x / 20)), each truncated toward zero.
    static GridPosition ComputeGridPosition(const platform::Vector2& worldPosition);
    // The tile's centre.
    static platform::Vector2 ComputeWorldPosition(const GridPosition& gridPosition);
    // Where the ray meets the ground; false (point = the ray's origin) for a ray along the
    // ground or one pointing away from it.
    static bool ComputeIntersection(const platform::Ray& ray, platform::Vector3& point);
    // Keeps a footprint (relative to position) inside the world; z unchanged.
    platform::Vector3 ConstrainToAlignedBox(const platform::Vector3& position,
                                            const AlignedBox& footprint) const;
    // Snaps x and y to tile lines (halves to even), z to 0, then ConstrainToAlignedBox.
    platform::Vector3 CalculateNearestGridPosition(const platform::Vector3& position,
                                                   const AlignedBox& footprint) const;

    // --- Changes ---
    // Lays or lifts a path on one tile; false (nothing changed) outside the grid, for an
    // untyped tile, and for a tile of type 6 or above 60 that is no path.
    bool ChangePath(const GridPosition& gpos);
    // Marks or clears each tile that the box covers by at least 200 square units.
    void SetOrClearObstacle(const AlignedBox& box, bool isSet);
    // Marks or clears the tile under a world point, clamped into the grid.
    void SetObstacleAtCoords(float x, float y, bool isSet);

    // --- Expansion slots ---
    // Buys the slot with that id and opens its land; an id without a slot is ignored.
    void AddExpansionSlot(int32_t id);
    // Opens the slot's sectors (those inside the sector grid) and grows the extents.
    void MarkPurchase(TerrainSlot& slot);
    // The slots whose id is not bought, in map order.
    std::vector<TerrainSlotPtr> UnpurchasedExpansionSlots() const;
    // A new cost: a copy of the slot's own price when it holds an amount, else the list price
    // for the number of bought slots (the last one repeating) added tier times. Without an
    // own price and without list prices: ArgumentException "No list price for expansion slot
    // <id>".
    CostPtr GetExpansionCost(const TerrainSlot& slot) const;
    // A slot of that id has a sector in the last sector column.
    bool IsBorderSlot(int32_t id) const;
    // Makes, shows and places the sign of every slot on offer, in map order.
    void UpdateRealtySigns(DisplayControllerManager* dcm, const BillboardDelegate& billboard,
                           const Game& game);
    void OutlineAvailableExpansionSlots(const Game& game);
    void HideAvailableExpansionSlots();
    void HideAllExpansionSlots();
    void OutlineAllExpansionSlots();
    // Outlines the slot, darkens its sectors and selects it.
    void HighlightSelection(const TerrainSlotPtr& slot);
    // Undoes HighlightSelection; nothing is selected afterwards.
    void DropSelection(const TerrainSlotPtr& slot);
    // The first slot in map order whose sign the ray hits and that the simulation allows;
    // none while the feature "purchase_expansions" is off.
    TerrainSlotPtr CheckTap(const platform::Ray& ray, const Game& game) const;
    // Selects the tapped slot (dropping the one selected before) and runs its listeners.
    bool ProcessTap(const platform::Ray& ray, const Game& game);
    // The town told of a slot it now holds, bought (its price already paid) or granted: the
    // slot's land opened, the signs and the border strip refreshed, PURCHASE sent to each of its
    // landmarks and then its debris, a new-expansion record at the cost (an empty one when
    // null) and the analytics event.
    void GrantExpansionSlot(Game& game, TerrainSlot& slot, const CostPtr& cost);
    // A reward's random land: buys a random slot on offer and records it at no cost.
    void AddRandomAvailableSlot(Game& game);
    // A reward's named land: buys the slot when not yet bought and in every case takes its
    // debris and landmarks out of the registry and the world.
    void AddAndClearExpansionSlot(Game& pGame, int32_t nDID);

    // --- Sector meshes ---
    // The ground material, loaded on first use by texture level of detail.
    static std::shared_ptr<platform::Material> TerrainMaterial();
    // The ground material's resource path at the current texture level of detail.
    static std::string TerrainMaterialPath();
    // Builds every sector's mesh, then sets meshesCreated.
    void CreateTerrainMeshes();
    // Nothing for a sector outside the grid.
    void UpdateSingleSector(int32_t sectorRow, int32_t sectorCol);
    // The sector and its eight neighbours; nothing before CreateTerrainMeshes.
    void UpdateAllSurroundingSectors(int32_t sectorRow, int32_t sectorCol);
    // The sectors whose pictures a change of one tile can affect; nothing before
    // CreateTerrainMeshes.
    void UpdateSectors(int32_t gridRow, int32_t gridCol);
    // The sector object; null outside the sector grid or before Initialize.
    TerrainSector* GetSector(int32_t sectorRow, int32_t sectorCol) const;
    bool MeshesCreated() const { return meshesCreated; }

    // The ground texture's aspect as whole-number ratios and their reciprocals; 0 until the
    // first sector is made.
    static inline float terrainTextureScaleU = 0.0f;
    static inline float terrainTextureScaleV = 0.0f;
    static inline float terrainTextureInvScaleU = 0.0f;
    static inline float terrainTextureInvScaleV = 0.0f;

    // The bought slot ids; the game model replaces the whole set when it loads a saved game.
    std::set<int32_t> purchasedSlots;
    // The ground texture sheet.
    TerrainTextureLibrary terrainTextures;

  private:
    friend class TerrainSector;

    // The cached ground material and whether it was looked up.
    static inline std::shared_ptr<platform::Material> terrainMaterial;
    static inline bool terrainMaterialLoaded = false;

    void AddTerrainType(std::unique_ptr<TerrainType> type);
    // Grows purchasedExtent and cameraExtents by a newly bought sector.
    void GrowExtents(int32_t sectorRow, int32_t sectorCol);
    // Pushes a tile's cost to the path finder when it has its grid.
    void PushCost(int32_t row, int32_t col) const;
    void LogUntypedTiles() const;

    const DatabaseManager* database_ = nullptr;

    std::vector<CostPtr> expansionCosts;
    TerrainSlotPtr selectedSlot;
    // Indexed by type id.
    std::array<std::unique_ptr<TerrainType>, 256> terrainTypes;
    SlotMap slots;
    TerrainGrid<uint8_t> tiles;
    TerrainGrid<uint8_t> nonPathTiles;
    SectorGrid sectors;
    int32_t terrainSeed = 0;
    uint8_t backgroundTerrain = 0;
    int32_t sectorWidth = 0;
    int32_t sectorHeight = 0;
    // xMin, xMax, yMin, yMax.
    std::array<float, 4> sectorInset{};
    AlignedBox worldExtent;
    std::optional<AlignedBox> purchasedExtent;
    std::optional<AlignedBox> footprintGuide;
    std::optional<AlignedBox> cameraExtents;
    TerrainGrid<bool> obstacles;
    TerrainGrid<bool> purchasedSectors;
    uint64_t purchaseVersion = 0;
    std::vector<TerrainNode> foregroundOverrides;
    bool meshesCreated = false;
};

}  // namespace town
