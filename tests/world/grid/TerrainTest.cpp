// The terrain grid: sheets, costs, obstacles, paving, bought land, coordinates and rays.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Exception.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/Screen.h"
#include "support/TerrainFixture.h"

namespace town {
namespace {

using platform::LogLevel;
using platform::Vector2;
using platform::Vector3;
using Cell = std::pair<int32_t, int32_t>;

// An override of tile (row, col) with type did.
TerrainNode Tile(int32_t did, int32_t row, int32_t col) {
    TerrainNode node;
    node.did = did;
    // The override stores the row in x and the column in y, so Tile(5, 1, 2) changes the tile
    // whose world position is near x 45, y 25.
    node.x = row;
    node.y = col;
    return node;
}

// The tests put an atlas and the sheets in place first and build the terrain last. Most of them
// start from MakeGround and state positions by its measures: a tile is 20 units wide, a sector is
// 6 tiles or 120 units, and the whole ground is 12 by 12 tiles or 240 by 240 units.
class TerrainTest : public test::TerrainFixture {
  protected:
    // Two by two sectors of mud (cost 10); the types beyond the standard ones: 6 and 61, which
    // never become path, and 7, whose cost 240 overflows on unbought land.
    std::unique_ptr<Terrain> MakeGround(const std::vector<TerrainNode>& overrides = {}) {
        WriteAtlas(1024, 512, {{"mud", 0, 0, 64, 64}});
        Layout layout;
        // The size is left at the layout's default of two by two sectors. The camera tests depend
        // on a frame that spans sectors 0 and 1 both ways, so changing these values changes the
        // boxes they expect.
        layout.frame[0] = 0;
        layout.frame[1] = 1;
        AddTerrainSheet(layout);
        // A sheet without rows would leave the terrain empty.
        AddForegroundSheet(overrides.empty() ? std::vector<TerrainNode>{Tile(3, 0, 0)} : overrides);
        // The extra types are appended to the standard ones, so the ids must not repeat an id
        // already listed: a duplicate makes the Terrain constructor throw.
        std::vector<TypeRow> types = StandardTypes();
        types.push_back({6, 10, "rock.png"});
        types.push_back({61, 10, "deep.png"});
        types.push_back({7, 240, "lava.png"});
        AddTypesSheet(types);
        return MakeTerrain();
    }

    static std::set<Cell> Obstacles(const Terrain& terrain) {
        std::set<Cell> cells;
        for (int32_t r = 0; r < terrain.GridHeight(); ++r) {
            for (int32_t c = 0; c < terrain.GridWidth(); ++c) {
                // The scan covers the tiles of the grid only, and the set makes the comparison
                // independent of the order in which tiles were marked.
                if (terrain.HasObstacle(r, c)) cells.insert({r, c});
            }
        }
        return cells;
    }
};

TEST_F(TerrainTest, ReadsSizesPricesAndOverridesFromTheSheets) {
    WriteAtlas(64, 64, {});
    Layout layout;
    // Sizes are given in sectors: 3 sectors of 6 tiles make 18 columns and 360 units, and 2
    // sectors make 12 rows and 240 units.
    layout.width = 3;
    layout.height = 2;
    layout.prices = {100, 0, 250};  // 0 adds nothing, so 250 moves up
    AddTerrainSheet(layout);
    // (1, 2) is overridden twice (the later wins); (40, 0) lies outside and is ignored.
    AddForegroundSheet({Tile(4, 1, 2), Tile(5, 1, 2), Tile(4, 40, 0), Tile(2, 0, 17)});
    AddTypesSheet(StandardTypes());
    auto terrain = MakeTerrain();

    EXPECT_EQ(terrain->GridWidth(), 18);
    EXPECT_EQ(terrain->GridHeight(), 12);
    EXPECT_EQ(terrain->WorldWidth(), 360);
    EXPECT_EQ(terrain->WorldHeight(), 240);
    // Boxes are compared through their descriptions. The arguments are the x range followed by the
    // y range.
    EXPECT_EQ(terrain->WorldExtent().Describe(), AlignedBox(0, 360, 0, 240).Describe());
    EXPECT_EQ(terrain->BackgroundTerrainType()->Id(), 3);
    EXPECT_EQ(terrain->GetTerrainIdAt(1, 2), 5);
    EXPECT_EQ(terrain->GetTerrainIdAt(0, 17), 2);
    // Row 11 is the last one and has no override, so it shows the background type 3. Row 12 is the
    // first row outside and gives the invalid id.
    EXPECT_EQ(terrain->GetTerrainIdAt(11, 0), 3);
    EXPECT_EQ(terrain->GetTerrainIdAt(12, 0), Terrain::TERRAIN_TYPE_INVALID);
    EXPECT_EQ(terrain->GetTerrainType(GridPosition(-1, 0)), nullptr);
    // World x selects the column and y the row: 45 / 20 gives column 2 and 25 / 20 gives row 1.
    EXPECT_EQ(terrain->GetTerrainType(Vector2(45, 25))->Id(), 5);  // tile (1, 2)

    // This has to be fatal, because the next lines index both entries.
    ASSERT_EQ(terrain->ExpansionCosts().size(), 2u);
    EXPECT_EQ(terrain->ExpansionCosts()[0]->ToDict()->Get("3").NumberAsDouble(), 100);
    EXPECT_EQ(terrain->ExpansionCosts()[1]->ToDict()->Get("3").NumberAsDouble(), 250);
    // The override outside the grid is dropped without an error being logged.
    EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
}

TEST_F(TerrainTest, MissingOrEmptySheetsLeaveAnEmptyTerrain) {
    // Each case leaves out one of the two sheets and names the single error expected for it.
    struct Case {
        bool terrainSheet;
        bool foregroundSheet;
        std::string error;
    };
    const Case cases[] = {
        {false, true, "Cannot find database with sheet name: Terrain"},
        {true, false, "Cannot find database with sheet name: TerrainForeground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // The sheet list and the log outlive an iteration. Without these resets the sheet that a
        // case leaves out could still be listed from the case before, and the exact comparison of
        // errors would also see older lines.
        listed_.clear();
        log_.ClearLines();
        WriteAtlas(64, 64, {});
        Layout layout;
        // The price gives the empty cost list below a meaning: with the Terrain sheet present, the
        // list stays empty only if the description was not applied.
        layout.prices = {100};
        if (c.terrainSheet) AddTerrainSheet(layout);
        if (c.foregroundSheet) AddForegroundSheet({});
        AddTypesSheet(StandardTypes());
        auto terrain = MakeTerrain();
        EXPECT_EQ(terrain->GridWidth(), 0);
        EXPECT_EQ(terrain->GridHeight(), 0);
        EXPECT_TRUE(terrain->ExpansionCosts().empty());
        // The uint8_t argument picks the lookup by type id instead of the one by position.
        EXPECT_NE(terrain->GetTerrainType(uint8_t{3}), nullptr);  // types are still read
        // Comparing the whole list also shows that the missing sheet causes no further errors.
        EXPECT_EQ(log_.Texts(LogLevel::Error), std::vector<std::string>{c.error});
    }
}

TEST_F(TerrainTest, AnEmptyForegroundSheetLeavesNoSectors) {
    // A sheet without rows fails the walk too, so the description is not applied.
    WriteAtlas(64, 64, {});
    AddTerrainSheet(Layout{});
    // The sheet is written as raw text with its two leading lines and no data row after them, so
    // it exists but has nothing to walk.
    AddSheet("TerrainForeground", "i_id,i_terrain type did,i_position x,i_position y\ncolumns\n");
    AddTypesSheet(StandardTypes());
    auto terrain = MakeTerrain();
    EXPECT_EQ(terrain->GridWidth(), 0);
    EXPECT_EQ(terrain->GridHeight(), 0);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "No rows in sheet name: TerrainForeground"));
}

TEST_F(TerrainTest, SizesBeyondTheBoundAreRefusedNamingTheSheet) {
    // 4097 by 1 sectors is just 24582 by 6 tiles, well below the tile bound, so each side is
    // limited as well as the product. The last two would overflow 32-bit arithmetic: 715827883 * 6
    // is 4294967298, which wraps to 2 and would look like a tiny grid.
    const std::pair<int, int> sizes[] = {
        {4097, 1}, {1, 4097}, {2048, 2048}, {INT32_MAX, INT32_MAX}, {715827883, 1}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        listed_.clear();
        WriteAtlas(64, 64, {});
        Layout layout;
        layout.width = width;
        layout.height = height;
        AddTerrainSheet(layout);
        AddForegroundSheet({Tile(3, 0, 0)});
        AddTypesSheet(StandardTypes());
        try {
            MakeTerrain();
            // This failure is not fatal, so the remaining sizes are still tried.
            ADD_FAILURE() << "the size was accepted";
        } catch (const FormatException& e) {
            EXPECT_NE(e.Message().find("the sheet \"Terrain\""), std::string::npos) << e.Message();
        }
    }
    // The largest square within the tile bound still loads its description.
    Terrain terrain(0, nullptr);
    // The description is handed over directly, so the bound is tested without sheets or a
    // database.
    auto data = std::make_shared<Dictionary>();
    data->Add("max_width", Value(682));
    data->Add("max_height", Value(682));
    data->Add("background_terrain", Value(3));
    terrain.LoadTerrain(data);
    // 682 sectors make 4092 tiles a side, and 4092 * 4092 is 16744464. One sector more makes 4098
    // a side and 16793604 tiles, which is refused below.
    EXPECT_EQ(int64_t{terrain.GridWidth()} * terrain.GridHeight(), 16'744'464);
    data->Set("max_width", Value(683));
    data->Set("max_height", Value(683));
    EXPECT_THROW(terrain.LoadTerrain(data), FormatException);
    // The refused load must leave the earlier size in place, so the check on the size has to come
    // before anything is assigned.
    EXPECT_EQ(terrain.SectorHeight(), 682);
}

TEST_F(TerrainTest, TypeSheetFaults) {
    WriteAtlas(64, 64, {});
    AddTerrainSheet(Layout{});
    AddForegroundSheet({Tile(9, 0, 0), Tile(9, 0, 1), Tile(8, 1, 0)});
    // Only type 3 is defined, so the overrides with ids 9 and 8 point at no type. Id 9 is used by
    // two tiles to show that it is logged once.
    AddTypesSheet({{3, 10, "mud.png"}});
    auto terrain = MakeTerrain();
    // Untyped tiles cost 255, cannot be paved, and each id is logged once.
    EXPECT_EQ(terrain->GetTerrainCost(0, 0), Terrain::INVALID_TERRAIN_COST);
    EXPECT_EQ(terrain->GetTerrainType(0, 0), nullptr);
    EXPECT_FALSE(terrain->ChangePath(GridPosition(0, 0)));
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              (std::vector<std::string>{"Terrain: no terrain type for id 9",
                                        "Terrain: no terrain type for id 8"}));

    listed_.clear();
    AddTerrainSheet(Layout{});
    AddForegroundSheet({});
    // Id 3 appears twice with different costs, and another row stands between them, so the check
    // cannot rely on neighbouring rows.
    AddTypesSheet({{3, 10, "mud.png"}, {4, 8, "grass.png"}, {3, 12, "mud2.png"}});
    // The database has to be loaded before the constructor reads it. Loading stays outside the try
    // block, so only the constructor can supply the expected exception.
    ASSERT_TRUE(Load());
    try {
        Terrain duplicate(0, &db_);
        FAIL() << "a duplicate type id was accepted";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "Duplicate terrain type id 3");
    }
}

TEST_F(TerrainTest, TileCosts) {
    // Tile (0, 0) is type 7 (cost 240), (0, 1) an obstacle; sector (0, 0) is bought.
    auto terrain = MakeGround({Tile(7, 0, 0), Tile(7, 0, 6)});
    // The coordinates are world x, then y: (25, 5) falls in row 0, column 1, and (145, 5) in row
    // 0, column 7.
    terrain->SetObstacleAtCoords(25, 5, true);
    terrain->SetObstacleAtCoords(145, 5, true);
    // Sector (0, 0) covers rows and columns 0 to 5, so column 6 is the first unbought one in these
    // rows.
    BuySectors(*terrain, 1, {GridPosition(0, 0)});
    struct Case {
        int32_t row, col;
        int expected;
        const char* what;
    };
    // An obstacle costs 120 whether the land is bought or not, while open ground costs more when
    // unbought. That increase must saturate at 255: wrapping in eight bits would turn the dearest
    // ground into cheap ground.
    const Case cases[] = {
        {0, 1, 120, "obstacle on bought land"},
        {0, 7, 120, "obstacle on unbought land"},
        {1, 1, 10, "bought move cost 10"},
        {1, 7, 30, "unbought move cost 10"},
        {0, 0, 240, "bought move cost 240"},
        {0, 6, 255, "unbought move cost 240 saturates"},
        {-1, 0, 255, "outside"},
        {0, 12, 255, "outside"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terrain->GetTerrainCost(c.row, c.col), c.expected) << c.what;
        // The overload taking a grid position returns the same cost as a float, and must agree
        // with the one taking row and column, outside the grid too.
        EXPECT_EQ(terrain->GetTerrainCost(GridPosition(c.row, c.col)),
                  static_cast<float>(c.expected))
            << c.what;
    }
    EXPECT_EQ(terrain->GetTerrainCost(Vector2(150, 30)), 30.0f);  // tile (1, 7)
}

TEST_F(TerrainTest, ObstacleBoxesMarkTilesCoveredByHalfOrMore) {
    auto terrain = MakeGround();
    struct Case {
        AlignedBox box;
        std::set<Cell> marked;
    };
    // A tile has an area of 400, so 200 is enough to mark it. The box from 15 to 35 covers 5 * 20
    // = 100 of column 0 and 15 * 20 = 300 of column 1, so only column 1 is marked. The box from
    // 230 to 260 has just 10 * 10 = 100 inside tile (11, 11); it marks the tile because the part
    // outside is counted there as well.
    const Case cases[] = {
        {AlignedBox(0, 20, 0, 20), {{0, 0}}},
        {AlignedBox(10, 30, 0, 20), {{0, 0}, {0, 1}}},  // 200 and 200
        {AlignedBox(15, 35, 0, 20), {{0, 1}}},          // 100 and 300
        {AlignedBox(0, 40, 10, 40), {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {AlignedBox(0, 20, 15, 35), {{1, 0}}},
        {AlignedBox(0, 5, 0, 5), {}},
        {AlignedBox(-10, 15, 0, 20), {{0, 0}}},  // a part outside clamps onto the edge tile
        {AlignedBox(230, 260, 230, 260), {{11, 11}}},
        // Far boxes take no longer than near ones and clamp onto the edge tiles the same way.
        {AlignedBox(-3e38f, 5, 0, 20), {{0, 0}}},
        {AlignedBox(0, 20, -1e25f, -1e24f), {{0, 0}}},
        {AlignedBox(1e20f, 1e30f, 230, 260), {{11, 11}}},
        {AlignedBox(-1e30f, -1e29f, -1e30f, -1e29f), {{0, 0}}},
    };
    std::set<Cell> everything;
    std::set<Cell> lastRow;
    for (int32_t r = 0; r < 12; ++r) {
        for (int32_t c = 0; c < 12; ++c) everything.insert({r, c});
        // The grid is square, so r also serves as the column index of the last row.
        lastRow.insert({11, r});
    }
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The width of this box, 6e38, exceeds the largest float, so the area computation has to cope
    // with an extent that is not finite in that type.
    all.push_back({AlignedBox(-3e38f, 3e38f, -3e38f, 3e38f), everything});
    // From y 235 the box covers just 5 of the 20 units of row 11; the part beyond the grid brings
    // those tiles over half.
    all.push_back({AlignedBox(-5, 3e38f, 235, 3e38f), lastRow});
    for (const Case& c : all) {
        SCOPED_TRACE(c.box.Describe());
        terrain->SetOrClearObstacle(c.box, true);
        EXPECT_EQ(Obstacles(*terrain), c.marked);
        // Clearing with the same box must undo exactly what marking did. The cases share one
        // terrain, so a tile left behind would also spoil the next case.
        terrain->SetOrClearObstacle(c.box, false);
        EXPECT_TRUE(Obstacles(*terrain).empty());
    }
}

TEST_F(TerrainTest, ChangePathLaysAndLifts) {
    // (0, 0) sand, (0, 1) type 6, (0, 2) type 61, (0, 3) a path from the sheet.
    auto terrain = MakeGround({Tile(2, 0, 0), Tile(6, 0, 1), Tile(61, 0, 2), Tile(1, 0, 3)});
    struct Case {
        GridPosition cell;
        bool changed;
        uint8_t after;
    };
    // The cases run in order on one terrain. The first two use the same tile: paving turns sand
    // (2) into path (1), and the second call brings back 2, so the type under a path has to be
    // remembered. Outside the grid nothing changes and the id reads 255.
    const Case cases[] = {
        {GridPosition(0, 0), true, 1},     {GridPosition(0, 0), true, 2},
        {GridPosition(0, 1), false, 6},    {GridPosition(0, 2), false, 61},
        {GridPosition(0, 3), true, 1},  // a path of the sheet lifts to itself
        {GridPosition(1, 1), true, 1},     {GridPosition(-1, 0), false, 255},
        {GridPosition(0, 12), false, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.ToString());
        EXPECT_EQ(terrain->ChangePath(c.cell), c.changed);
        EXPECT_EQ(terrain->GetTerrainIdAt(c.cell.row, c.cell.col), c.after);
    }
    // Paving ignores whether the ground may be paved or is bought: the paving mode checks.
    EXPECT_FALSE(terrain->CheckIsPurchasedArea(1, 1));
    // Unbought mud costs 30, as TileCosts shows; paved, the same tile costs 21, so the surcharge
    // for unbought land still applies to a path.
    EXPECT_EQ(terrain->GetTerrainCost(1, 1), 21);
}

TEST_F(TerrainTest, BoughtLandAndExtents) {
    auto terrain = MakeGround();
    // With no land bought there is no box to give, so both extents are empty optionals and callers
    // must test them before use.
    EXPECT_FALSE(terrain->PurchasedExtent().has_value());
    EXPECT_FALSE(terrain->CameraExtents().has_value());
    EXPECT_TRUE(terrain->IsTerrainSectorDisabled(0, 0));
    terrain->AddExpansionSlot(99);  // no such slot: ignored
    EXPECT_TRUE(terrain->purchasedSlots.empty());

    // Sector (5, 5) lies outside the grid and is skipped.
    BuySectors(*terrain, 1, {GridPosition(0, 0), GridPosition(5, 5)});
    EXPECT_EQ(terrain->purchasedSlots, std::set<int32_t>{1});
    EXPECT_FALSE(terrain->IsTerrainSectorDisabled(0, 0));
    EXPECT_TRUE(terrain->IsTerrainSectorDisabled(0, 1));
    // A sector outside the grid counts as disabled.
    EXPECT_TRUE(terrain->IsTerrainSectorDisabled(-1, 0));
    EXPECT_EQ(terrain->PurchasedExtent()->Describe(), AlignedBox(0, 120, 0, 120).Describe());

    struct PointCase {
        Vector2 point;
        bool bought;
    };
    // The sector index is the coordinate divided by 120 and cut towards zero: -50 gives 0, so a
    // strip left of the world counts as sector 0, while -120 gives exactly -1 and is outside.
    const PointCase points[] = {
        {Vector2(-50, 10), true},                                    // truncated to column 0
        {Vector2(-120, 10), false},                                  // sector -1
        {Vector2(119.9f, 119.9f), true}, {Vector2(120, 10), false},  // sector (0, 1) is not bought
        {Vector2(10, 240), false},                                   // outside
    };
    for (const PointCase& c : points) {
        EXPECT_EQ(terrain->CheckIsPurchasedArea(c.point), c.bought)
            << c.point.x << ", " << c.point.y;
    }

    BuySectors(*terrain, 2, {GridPosition(1, 1)});
    // The extent is the box around the bought sectors, so it also contains the unbought sectors
    // (0, 1) and (1, 0). Lying inside it does not mean that land is bought.
    EXPECT_EQ(terrain->PurchasedExtent()->Describe(), AlignedBox(0, 240, 0, 240).Describe());
    // The camera frame is sectors 0-1 by columns and rows; both bought sectors lie inside it.
    EXPECT_EQ(terrain->CameraExtents()->Describe(), AlignedBox(0, 240, 0, 240).Describe());
    struct BoxCase {
        AlignedBox box;
        bool bought;
    };
    // Every sector a box touches must be bought. The upper edge does not count: the box ending at
    // 120 does not touch sector 1, and the one ending at 240 does not leave the grid. The box
    // starting at -20 passes because -20 / 120 is cut to 0.
    const BoxCase boxes[] = {
        {AlignedBox(0, 120, 0, 120), true},      {AlignedBox(120, 240, 120, 240), true},
        {AlignedBox(100, 140, 100, 140), false},  // touches unbought (0, 1) and (1, 0)
        {AlignedBox(0, 240, 0, 120), false},     {AlignedBox(-20, 20, 0, 20), true},
        {AlignedBox(200, 260, 200, 220), false},  // ends outside the grid
    };
    for (const BoxCase& c : boxes) {
        EXPECT_EQ(terrain->CheckIsPurchasedArea(c.box), c.bought) << c.box.Describe();
    }
}

TEST_F(TerrainTest, CameraBoundsClampIntoTheFrame) {
    auto terrain = MakeGround();  // frame columns 0-1, rows 0-1
    // The arguments are row, then column. Column 5 is clamped to 1, which gives x 120 to 240, and
    // row 0 gives y 0 to 120. In the next call row -3 is clamped to 0 with the same result.
    EXPECT_EQ(terrain->GetCameraBounds(0, 5).Describe(), AlignedBox(120, 240, 0, 120).Describe());
    EXPECT_EQ(terrain->GetCameraBounds(-3, 1).Describe(), AlignedBox(120, 240, 0, 120).Describe());
    // These bounds belong to a tile, not a sector: row 2 gives y 40 to 60 and column 3 gives x 60
    // to 80.
    EXPECT_EQ(terrain->GetGridBounds(2, 3).Describe(), AlignedBox(60, 80, 40, 60).Describe());
}

TEST_F(TerrainTest, WorldAndGridCoordinates) {
    struct Case {
        Vector2 world;
        GridPosition cell;
    };
    // Division by 20 cuts towards zero, so x -5 still lands in column 0, and (-25, -45) gives
    // column -1 and row -2. A result of 0 therefore does not prove that the point is inside the
    // world.
    const Case cases[] = {
        {Vector2(-5, 10), GridPosition(0, 0)},     {Vector2(5, 10), GridPosition(0, 0)},
        {Vector2(25, 45), GridPosition(2, 1)},     {Vector2(-25, -45), GridPosition(-2, -1)},
        {Vector2(19.99f, 20), GridPosition(1, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Terrain::ComputeGridPosition(c.world), c.cell) << c.cell.ToString();
    }
    // The way back gives the middle of the tile: column 1 is 1 * 20 + 10 = 30 and row 2 is 2 * 20
    // + 10 = 50.
    const Vector2 centre = Terrain::ComputeWorldPosition(GridPosition(2, 1));
    EXPECT_EQ(centre.x, 30.0f);
    EXPECT_EQ(centre.y, 50.0f);
}

TEST_F(TerrainTest, SnappingRoundsHalvesToEvenAndStaysInside) {
    auto terrain = MakeGround();  // the world is 240 x 240
    // The footprint is 40 units a side in a world of 240, so the largest position that keeps it
    // inside is 200.
    const AlignedBox footprint(0, 40, 0, 40);
    struct Case {
        Vector3 position;
        Vector3 expected;
    };
    // Positions are divided by 20, rounded, multiplied back and then limited. For example, 235 /
    // 20 = 11.75 rounds to 12, giving 240, which is pulled back to 200. Limiting comes last, since
    // rounding can push the footprint out of the world. The height is reset to 0.
    const Case cases[] = {
        {Vector3(30, 50, 7), Vector3(40, 40, 0)},  // 1.5 -> 2, 2.5 -> 2
        {Vector3(50, 50, 0), Vector3(40, 40, 0)},
        {Vector3(70, 89.9f, 0), Vector3(80, 80, 0)},  // 3.5 -> 4
        {Vector3(-50, 10, 0), Vector3(0, 0, 0)},      // -2.5 -> -2, then kept inside
        {Vector3(235, 300, 0), Vector3(200, 200, 0)},
    };
    for (const Case& c : cases) {
        const Vector3 snapped = terrain->CalculateNearestGridPosition(c.position, footprint);
        EXPECT_EQ(snapped.x, c.expected.x) << c.position.x;
        EXPECT_EQ(snapped.y, c.expected.y) << c.position.y;
        EXPECT_EQ(snapped.z, c.expected.z);
    }
    // Constraining alone neither snaps nor touches the height: 230 + 40 would reach 270, so y
    // becomes 200, and z stays 9.
    const Vector3 kept = terrain->ConstrainToAlignedBox(Vector3(-5, 230, 9), footprint);
    EXPECT_EQ(kept.x, 0.0f);
    EXPECT_EQ(kept.y, 200.0f);
    EXPECT_EQ(kept.z, 9.0f);
}

TEST_F(TerrainTest, RaysMeetTheGround) {
    struct Case {
        Vector3 origin, direction;
        bool hit;
        Vector3 point;
    };
    // The ground is the plane z = 0. The slanted ray starts at height 10 and moves one unit along
    // x for each unit it falls, so it lands at x 10.
    const Case cases[] = {
        {Vector3(10, 20, 30), Vector3(0, 0, -1), true, Vector3(10, 20, 0)},
        {Vector3(0, 0, 10), Vector3(1, 0, -1), true, Vector3(10, 0, 0)},
        {Vector3(10, 20, 30), Vector3(1, 0, 0), false, Vector3(10, 20, 30)},  // parallel
        {Vector3(10, 20, 30), Vector3(0, 0, 1), false, Vector3(10, 20, 30)},  // backward
    };
    for (const Case& c : cases) {
        // The start value differs from every expected point, so a miss has to write the ray's
        // origin to the result; leaving it untouched would fail.
        Vector3 point(-1, -1, -1);
        EXPECT_EQ(Terrain::ComputeIntersection(platform::Ray(c.origin, c.direction), point), c.hit);
        EXPECT_NEAR(point.x, c.point.x, 1e-4f);
        EXPECT_NEAR(point.y, c.point.y, 1e-4f);
        EXPECT_NEAR(point.z, c.point.z, 1e-4f);
    }
}

TEST_F(TerrainTest, MainCameraTakesTheColourAndShowsTheGround) {
    // A square screen makes the view as wide as it is high. The orthographic size is half the
    // height, so 60 gives a view of 120 units each way.
    platform::Screen::SetResolution(100, 100);
    platform::SceneGraph scene;
    auto object = scene.CreateObject("Cam");
    auto camera = object->AddComponent<platform::Camera>();
    camera->isMainCamera = true;
    camera->orthographic = true;
    camera->orthographicSize = 60;
    // Looking straight down on the middle of the world.
    object->transform().SetPosition(Vector3(120, 120, 100));
    // Half a turn about x points the camera down the z axis, from height 100 towards the ground.
    object->transform().SetRotation(platform::Quaternion::Euler(180, 0, 0));

    // The camera is already in the scene when the terrain is built, and its colour is checked
    // straight after, with no further call.
    auto terrain = MakeGround();
    // The value is exactly 255 / 256, not 1, so it can be compared without a tolerance.
    EXPECT_EQ(camera->backgroundColor.r, 0.99609375f);
    EXPECT_EQ(camera->backgroundColor.a, 0.99609375f);
    // The view spans tiles 3 to 9 each way; each bound is (int)(v - 0.5).
    EXPECT_EQ(terrain->ComputeVisibleBounds().Describe(), AlignedBox(2, 8, 2, 8).Describe());
    // The resolution is set through a static call and would otherwise carry over into later tests.
    platform::Screen::Reset();
}

TEST_F(TerrainTest, ChangesReachThePathFinder) {
    // Two routes of equal length from start to goal; the change makes one of them cheaper (or
    // the other dearer), so the route shows whether the new cost reached the search grid.
    struct Case {
        const char* what;
        std::function<void(Terrain&)> change;
        GridPosition start, goal, via;
    };
    // Each kind of change comes as a mirrored pair, so a search that simply prefers one route on
    // equal cost would fail one of the two. In the first purchase, sector (0, 1) holds tile (5,
    // 6), which drops from 30 to 10 while (6, 5) stays at 30, so the route must pass (5, 6).
    const Case cases[] = {
        {"obstacle", [](Terrain& t) { t.SetOrClearObstacle(AlignedBox(20, 40, 0, 20), true); },
         GridPosition(0, 0), GridPosition(1, 1), GridPosition(1, 0)},
        {"obstacle", [](Terrain& t) { t.SetOrClearObstacle(AlignedBox(0, 20, 20, 40), true); },
         GridPosition(0, 0), GridPosition(1, 1), GridPosition(0, 1)},
        {"path", [](Terrain& t) { t.ChangePath(GridPosition(1, 0)); }, GridPosition(0, 0),
         GridPosition(1, 1), GridPosition(1, 0)},
        {"path", [](Terrain& t) { t.ChangePath(GridPosition(0, 1)); }, GridPosition(0, 0),
         GridPosition(1, 1), GridPosition(0, 1)},
        {"purchase", [](Terrain& t) { BuySectors(t, 1, {GridPosition(0, 1)}); }, GridPosition(5, 5),
         GridPosition(6, 6), GridPosition(5, 6)},
        {"purchase", [](Terrain& t) { BuySectors(t, 1, {GridPosition(1, 0)}); }, GridPosition(5, 5),
         GridPosition(6, 6), GridPosition(6, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " via " + c.via.ToString());
        listed_.clear();
        // The cost grid is shared between finders. It is dropped so that the finder below builds
        // it from this case's terrain rather than reusing the one of the case before.
        PathFinder2::DropCostGrid();
        auto terrain = MakeGround();
        PathFinder2 finder(*terrain);  // builds the shared grid before the change
        // The order matters: a change made before the grid exists would be picked up when it is
        // built, and the test would pass even if later changes were not passed on.
        c.change(*terrain);
        finder.Start(c.start, c.goal);
        // The search runs without a budget, so one call must finish it; the path is built only
        // after that.
        ASSERT_EQ(finder.Seek(PathFinder2::NOBUDGET), PathFinder2::PROGRESS::DONE);
        std::shared_ptr<Path<GridPosition>> path;
        finder.BuildPath(path);
        ASSERT_TRUE(path);
        std::vector<GridPosition> cells(path->begin(), path->end());
        EXPECT_NE(std::find(cells.begin(), cells.end(), c.via), cells.end());
    }
}

TEST_F(TerrainTest, InitializeDropsThePathGridOfAnEarlierTerrain) {
    auto terrain = MakeGround();
    PathFinder2 finder(*terrain);  // builds the shared grid
    // The grid must exist at this point, otherwise the check after Initialize would prove nothing.
    ASSERT_TRUE(PathFinder2::IsInitialized());
    terrain->Initialize();
    EXPECT_FALSE(PathFinder2::IsInitialized());
}

}  // namespace
}  // namespace town
