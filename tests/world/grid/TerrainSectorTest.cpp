// Terrain sector meshes: quads and their turned pictures, the picture rules per kind of ground,
// the ground material, and which sectors a change rebuilds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CommonUtils.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/resources/Resources.h"
#include "support/TerrainFixture.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSector.h"

namespace town {
namespace {

using platform::LogLevel;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;
using Sector = std::pair<int32_t, int32_t>;

// At 16 units a cell, a row of the sheet holds 1024 / 16 = 64 cells. PictureNames gives 7 + 9 + 16
// = 32 names, so the whole set lies in the top row. The sides are powers of two, which makes every
// cell's texture coordinates exact as floats.
constexpr int kSheetWidth = 1024;
constexpr int kSheetHeight = 512;
constexpr int kCell = 16;

// Every picture the rules can choose, each in its own 16 x 16 cell of a 1024 x 512 sheet.
// "goo" is left out: a missing picture.
std::vector<std::string> PictureNames() {
    // A name's place in this list decides its cell, so the order carries no meaning beyond keeping
    // the cells apart. What matters is that no name repeats: QuadAt recognises a picture by its
    // cell, and MakeGround keys the rectangles by name.
    std::vector<std::string> names = {"mud",
                                      "sand",
                                      "moss",
                                      "moss_off",
                                      "disabled_terrainXX",
                                      "disabled_terrainXL",
                                      "disabled_terrainUL"};
    for (const char* word :
         {"XXXX", "XLXL", "LXUX", "LLUL", "XDXL", "LDUL", "DXUX", "DLUL", "DDUL"}) {
        names.push_back(std::string("grass") + word);
    }
    for (int code = 0; code < 16; ++code) names.push_back("path" + std::to_string(code));
    return names;
}

// The argument order differs from the struct's: the type id comes first here but last in
// TerrainNode. Tile(4, 5, 2) is therefore type 4 at row 5, column 2.
TerrainNode Tile(int32_t did, int32_t row, int32_t col) { return TerrainNode{row, col, did}; }

// Names the corner of a picture's rectangle that a vertex shows: a (u min, v min),
// b (u min, v max), c (u max, v min), d (u max, v max). The four letters of P0..P3 tell the
// quad's mirror or turn: "abcd" plain, "badc" mirrored top to bottom, "cdab" left to right,
// "dcba" both (or a half turn), "cadb" a quarter turn, "bdac" three quarters.
std::string Signature(const std::array<Vector2, 4>& uv, const Rect& rect) {
    // A coordinate that is not on the high edge counts as being on the low one, so the rectangle
    // must already be the right one for the quad; QuadAt matches the rectangle before it asks for
    // the letters. Corners (u min, v min), (u min, v max), (u max, v min), (u max, v max) read
    // "abcd".
    std::string letters;
    for (const Vector2& p : uv) {
        const bool highU = std::abs(p.x - (rect.x + rect.width)) < 1e-6f;
        const bool highV = std::abs(p.y - (rect.y + rect.height)) < 1e-6f;
        letters += highU ? (highV ? 'd' : 'c') : (highV ? 'b' : 'a');
    }
    return letters;
}

// Gives each test an engine, a known texture level and a 64 x 32 ground material. The usual course
// is MakeGround, then CreateTerrainMeshes, then QuadAt for pictures or Versions and Rebuilt for
// changes. The levels, the sector class state and the resource registries are global, so SetUp
// puts them in a known state and TearDown undoes that.
class TerrainSectorTest : public test::TerrainFixture {
  protected:
    void SetUp() override {
        test::TerrainFixture::SetUp();
        // Saved before the level is overwritten, because the levels are global and TearDown has to
        // hand them back to whichever test runs next.
        savedLevels_ = CommonUtils::CurrentLevels;
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
        // The class state and loaded resources outlive a single sector. Both are dropped before
        // any sector is built, so that the first one picks its material by the level set above and
        // from the files of this test.
        TerrainSector::ResetClassState();
        platform::Resources::Clear();
        engine_ =
            std::make_unique<platform::Engine>(std::make_shared<platform::FixedStepClock>(0.1));
        WriteMaterial("terrainsheet", 64, 32);
    }
    // Runs SetUp backwards: the registered scene objects are released while the engine still
    // exists, then the engine goes, then the class state and resources, and the base fixture comes
    // last.
    void TearDown() override {
        OrvelGameResources::Reset();
        engine_->Shutdown();
        engine_.reset();
        TerrainSector::ResetClassState();
        platform::Resources::Clear();
        CommonUtils::CurrentLevels = savedLevels_;
        test::TerrainFixture::TearDown();
    }

    // "Materials/lod/<name>" over a texture of that size, with render queue 3000.
    void WriteMaterial(const std::string& name, int width, int height) {
        // The texture's pixels are never set, since the tests depend on its size alone: the sides
        // give the texture scales. The material names the texture relative to the Resources folder
        // and without the .png ending.
        platform::Texture2D texture(width, height);
        auto png = texture.EncodeToPNG();
        temp_.Write("content/Resources/Textures/" + name + ".png",
                    std::string(png.begin(), png.end()));
        temp_.Write(
            "content/Resources/Materials/lod/" + name + ".mat",
            R"({"shader": "Unlit/Texture", "renderQueue": 3000, "mainTexture": "Textures/)" + name +
                "\"}");
    }

    // Sheets for a terrain of width x height sectors of mud with the standard types plus moss
    // (8, drawn "moss_off" on unbought land) and the overrides; the listed sectors are bought.
    std::unique_ptr<Terrain> MakeGround(int width, int height,
                                        const std::vector<TerrainNode>& overrides,
                                        const std::vector<GridPosition>& bought) {
        // The order matters: atlas and sheets are written first, MakeTerrain then reads them, and
        // sectors are bought on the finished terrain. The meshes are left to the caller, so a test
        // can also look at the state before they exist.
        std::vector<Frame> frames;
        const std::vector<std::string> names = PictureNames();
        for (size_t i = 0; i < names.size(); ++i) {
            const int x = static_cast<int>(i % (kSheetWidth / kCell)) * kCell;
            const int y = static_cast<int>(i / (kSheetWidth / kCell)) * kCell;
            frames.push_back({names[i], x, y, kCell, kCell});
            // The frame counts y from the top of the sheet, while the texture's v runs from the
            // bottom, hence the flip. For "mud", the first cell, this gives u = 0, v = (512 - 16)
            // / 512 = 0.96875, width 0.015625 and height 0.03125.
            rects_[names[i]] = Rect(static_cast<float>(x) / kSheetWidth,
                                    static_cast<float>(kSheetHeight - (y + kCell)) / kSheetHeight,
                                    static_cast<float>(kCell) / kSheetWidth,
                                    static_cast<float>(kCell) / kSheetHeight);
        }
        WriteAtlas(kSheetWidth, kSheetHeight, frames);
        Layout layout;
        layout.width = width;
        layout.height = height;
        AddTerrainSheet(layout);
        // A sheet without rows would leave the terrain empty: lead with the background type.
        std::vector<TerrainNode> rows = {Tile(3, 0, 0)};
        // The overrides follow the leading row so that they win where both name tile (0, 0). The
        // case with a path in the grid's corner relies on this: it overrides that very tile and
        // expects "path4".
        rows.insert(rows.end(), overrides.begin(), overrides.end());
        AddForegroundSheet(rows);
        std::vector<TypeRow> types = StandardTypes();
        types.push_back({8, 10, "moss.png", -1, 1, "moss_off.png"});
        AddTypesSheet(types);
        auto terrain = MakeTerrain();
        if (!bought.empty()) BuySectors(*terrain, 1, bought);
        return terrain;
    }

    // What a test compares: the name of the picture drawn and, as letters from Signature, which of
    // its corners each vertex shows.
    struct Quad {
        std::string picture;
        std::string signature;
    };
    // The quad drawn for tile (row, col) of the terrain, found by its first corner; none when
    // the tile has no quad.
    std::optional<Quad> QuadAt(const Terrain& terrain, int32_t row, int32_t col) const {
        // A sector is 6 x 6 tiles of 20 units, and its vertices are relative to the sector. Tile
        // (2, 6) belongs to sector (0, 1) and starts there at x = 0, y = 40. Columns run along x,
        // rows along y.
        const TerrainSector* sector = terrain.GetSector(row / 6, col / 6);
        const Vector3 corner(static_cast<float>(col % 6 * 20), static_cast<float>(row % 6 * 20),
                             0.0f);
        // The quad's index can't be computed from row and column, because a tile without a picture
        // adds no vertices and later quads move forward. The search therefore compares P0, the
        // first vertex in each group of four.
        for (int32_t i = 0; i < sector->VertexCount(); i += 4) {
            if (!(sector->Vertices()[i].position == corner)) continue;
            std::array<Vector2, 4> uv;
            for (int k = 0; k < 4; ++k) uv[k] = sector->Vertices()[i + k].texcoord;
            for (const auto& [name, rect] : rects_) {
                // Mirroring and turning change which vertex holds which corner, but not the lowest
                // u and v among the four. Those identify the cell whatever the orientation; the
                // tolerance of 1e-6 is far below a cell's width of 0.015625.
                const float uMin = std::min({uv[0].x, uv[1].x, uv[2].x, uv[3].x});
                const float vMin = std::min({uv[0].y, uv[1].y, uv[2].y, uv[3].y});
                if (std::abs(uMin - rect.x) < 1e-6f && std::abs(vMin - rect.y) < 1e-6f) {
                    return Quad{name, Signature(uv, rect)};
                }
            }
            // A quad that shows no known picture is told apart from a tile without a quad: "?"
            // fails the comparison of names, while nullopt fails the check that a quad exists.
            return Quad{"?", ""};
        }
        return std::nullopt;
    }

    // Mesh versions of every sector, to see which ones a change rebuilt.
    static std::map<Sector, uint64_t> Versions(const Terrain& terrain) {
        std::map<Sector, uint64_t> versions;
        for (int32_t sr = 0; sr < terrain.SectorHeight(); ++sr) {
            for (int32_t sc = 0; sc < terrain.SectorWidth(); ++sc) {
                versions[{sr, sc}] = terrain.GetSector(sr, sc)->GetMesh()->version();
            }
        }
        return versions;
    }
    static std::set<Sector> Rebuilt(const std::map<Sector, uint64_t>& before,
                                    const Terrain& terrain) {
        // Takes the versions anew and keeps the sectors whose number differs from the earlier one.
        // Both maps must come from terrains of the same size, since at() throws for a sector that
        // is missing from the earlier map.
        std::set<Sector> changed;
        for (const auto& [sector, version] : Versions(terrain)) {
            if (before.at(sector) != version) changed.insert(sector);
        }
        return changed;
    }

    std::unique_ptr<platform::Engine> engine_;
    CommonUtils::DeviceLevels savedLevels_;
    // Texture rectangle of each picture by name, filled by MakeGround and read by QuadAt. Until
    // MakeGround has run it is empty, and any quad found would be reported as "?".
    std::map<std::string, Rect> rects_;
};

TEST_F(TerrainSectorTest, ABoughtSectorOfOneGroundHasThirtySixPlainQuads) {
    auto terrain = MakeGround(2, 2, {}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    terrain->CreateTerrainMeshes();
    const TerrainSector* sector = terrain->GetSector(0, 1);
    ASSERT_NE(sector, nullptr);
    // 36 tiles with 4 vertices and 6 indices each: 144 and 216.
    EXPECT_EQ(sector->VertexCount(), 144);
    EXPECT_EQ(sector->IndexCount(), 216);
    for (int32_t row = 0; row < 6; ++row) {
        for (int32_t col = 6; col < 12; ++col) {
            auto quad = QuadAt(*terrain, row, col);
            ASSERT_TRUE(quad);
            EXPECT_EQ(quad->picture, "mud");
            EXPECT_EQ(quad->signature, "abcd");
        }
    }
    // Tile (0, 1) is the second quad: corners P0..P3 and the two triangles P2 P1 P0, P1 P2 P3.
    const std::vector<Vector3> corners = {{20, 0, 0}, {20, 20, 0}, {40, 0, 0}, {40, 20, 0}};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(sector->Vertices()[4 + k].position, corners[k]);
    EXPECT_EQ(std::vector<int32_t>(sector->Indices().begin() + 6, sector->Indices().begin() + 12),
              (std::vector<int32_t>{6, 5, 4, 5, 6, 7}));

    const auto& object = sector->GameObject();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->name(), "TerrainSector0x1");
    // One sector along x is 6 tiles of 20 units, so sector column 1 starts at x = 120.
    EXPECT_EQ(object->transform().position(), Vector3(120, 0, 0));
    EXPECT_EQ(object->GetComponent<platform::MeshFilter>()->sharedMesh(), sector->GetMesh());
    EXPECT_EQ(sector->GetMesh()->vertexCount(), 144);
    EXPECT_EQ(sector->GetMesh()->triangles().size(), 216u);
    const auto& registered = OrvelGameResources::GameObjects();
    EXPECT_EQ(std::count(registered.begin(), registered.end(), object), 1);
    EXPECT_EQ(registered.size(), 4u);

    terrain->Destroy();
    // The sector pointer is used after Destroy, so this check relies on Destroy emptying the mesh
    // while the sector object itself stays alive.
    EXPECT_EQ(sector->GetMesh()->vertexCount(), 0);
}

TEST_F(TerrainSectorTest, PicturesAndTurnsFollowTheGroundAndItsNeighbours) {
    struct Case {
        const char* what;
        int size;  // sectors per side
        std::vector<TerrainNode> overrides;
        std::vector<GridPosition> bought;
        GridPosition tile;
        std::string picture;
        std::string signature;
    };
    // "Above" is the next higher row: the path at (3, 2) lies above (2, 2). Open or unbought is
    // decided by the neighbour's sector, not the tile's own. Tile (5, 2) looks up to row 6 in
    // sector (1, 0), and tile (11, 11) looks right to column 12 in sector (1, 2). The 3 x 3
    // grounds put the unbought tile in the middle sector (1, 1), which has neighbours on all
    // sides.
    const Case cases[] = {
        {"grass, row 5, mud above in unbought land: code 5, mirrored",
         2,
         {Tile(4, 5, 2)},
         {{0, 0}},
         {5, 2},
         "grassXDXL",
         "badc"},
        {"grass, top right corner, mud above and right in open sectors: code 3, both mirrors",
         2,
         {Tile(4, 5, 5)},
         {{0, 0}, {0, 1}, {1, 0}},
         {5, 5},
         "grassLLUL",
         "dcba"},
        {"grass, row 0 at the grid's edge: the outside is no grass and never open",
         2,
         {Tile(4, 0, 2)},
         {{0, 0}},
         {0, 2},
         "grassXDXL",
         "abcd"},
        {"grass, column 0 with mud left in an open sector: code 2",
         2,
         {Tile(4, 2, 6)},
         {{0, 0}, {0, 1}},
         {2, 6},
         "grassLXUX",
         "abcd"},
        {"grass inside grass", 2, {Tile(4, 2, 2), Tile(4, 3, 2)}, {}, {2, 2}, "grassXXXX", "abcd"},
        {"path with paths above and to the left: code 9",
         2,
         {Tile(1, 2, 2), Tile(1, 3, 2), Tile(1, 2, 1)},
         {},
         {2, 2},
         "path9",
         "abcd"},
        {"path in the grid's corner with a path to the right: code 4",
         2,
         {Tile(1, 0, 0), Tile(1, 0, 1)},
         {},
         {0, 0},
         "path4",
         "abcd"},
        {"unbought sand, row 0 column 0, open below and left: corner turned three quarters",
         3,
         {Tile(2, 6, 6)},
         {{0, 1}, {1, 0}},
         {6, 6},
         "disabled_terrainUL",
         "bdac"},
        {"the same corner next to grass.png ground: the inner picture, still turned",
         3,
         {Tile(2, 6, 6), Tile(4, 6, 5)},
         {{0, 1}, {1, 0}},
         {6, 6},
         "disabled_terrainXX",
         "bdac"},
        {"unbought sand, row 0 column 2, open below: an edge turned three quarters",
         3,
         {Tile(2, 6, 8)},
         {{0, 1}},
         {6, 8},
         "disabled_terrainXL",
         "bdac"},
        {"unbought sand, row 5 column 5, open right: an edge turned a half",
         3,
         {Tile(2, 11, 11)},
         {{1, 2}},
         {11, 11},
         "disabled_terrainXL",
         "dcba"},
        {"unbought sand away from bought land",
         2,
         {Tile(2, 2, 2)},
         {},
         {2, 2},
         "disabled_terrainXX",
         "abcd"},
        {"sand on bought land is plain", 2, {Tile(2, 2, 2)}, {{0, 0}}, {2, 2}, "sand", "abcd"},
        {"a disabled material on unbought land",
         2,
         {Tile(8, 2, 2)},
         {},
         {2, 2},
         "moss_off",
         "abcd"},
        {"the same ground on bought land", 2, {Tile(8, 2, 2)}, {{0, 0}}, {2, 2}, "moss", "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture and write their sheets anew, so what the previous round
        // listed and registered is cleared before the next ground is made.
        listed_.clear();
        OrvelGameResources::Reset();
        auto terrain = MakeGround(c.size, c.size, c.overrides, c.bought);
        terrain->CreateTerrainMeshes();
        auto quad = QuadAt(*terrain, c.tile.row, c.tile.col);
        // Needed before the optional is read. As an assertion it ends the whole test, so later
        // cases do not run after a missing quad, whereas a wrong picture or turn lets the loop go
        // on.
        ASSERT_TRUE(quad);
        EXPECT_EQ(quad->picture, c.picture);
        EXPECT_EQ(quad->signature, c.signature);
    }
}

TEST_F(TerrainSectorTest, TilesWithoutAPictureOrATypeGetNoQuad) {
    // Goo (5) has no picture in the sheet; id 9 names no type.
    auto terrain = MakeGround(2, 2, {Tile(5, 0, 1), Tile(9, 3, 4)}, {{0, 0}});
    terrain->CreateTerrainMeshes();
    const TerrainSector* sector = terrain->GetSector(0, 0);
    // Two of the 36 tiles drop out, which leaves 34 quads: 136 vertices and 204 indices.
    EXPECT_EQ(sector->VertexCount(), 34 * 4);
    EXPECT_EQ(sector->IndexCount(), 34 * 6);
    EXPECT_FALSE(QuadAt(*terrain, 0, 1));
    EXPECT_FALSE(QuadAt(*terrain, 3, 4));
    // Later tiles move forward: tile (0, 2) is the second quad.
    EXPECT_EQ(sector->Vertices()[4].position, Vector3(40, 0, 0));
    // The complete list is compared: the unknown id must be reported exactly once, and the missing
    // goo picture must not be logged as an error at all.
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              std::vector<std::string>{"Terrain: no terrain type for id 9"});
}

TEST_F(TerrainSectorTest, CreateQuadMirrorsAndTurnsTheRectangle) {
    // Building a sector is what sets the terrain's texture scales, so it has to come before the
    // two checks. The 64 x 32 material from SetUp gives 1 and 2.
    TerrainSector sector(0, 0, 0);
    ASSERT_EQ(Terrain::terrainTextureScaleU, 1.0f);
    ASSERT_EQ(Terrain::terrainTextureScaleV, 2.0f);
    // The frame (0, 0, 64, 64) of a 1024 x 512 sheet.
    const Rect frame(0.0f, 0.875f, 0.0625f, 0.125f);
    // 0 is plain, 5 to 7 mirror, and 1 to 3 turn by quarters. Both mirrors (7) and a half turn (2)
    // put the same corners on the same vertices, so they share "dcba".
    const std::pair<int32_t, std::string> cases[] = {
        {0, "abcd"}, {5, "badc"}, {6, "cdab"}, {7, "dcba"}, {1, "cadb"}, {2, "dcba"}, {3, "bdac"}};
    for (const auto& [rotation, signature] : cases) {
        SCOPED_TRACE(rotation);
        // CreateQuad appends, so the count before the call is the index of the new quad's P0. All
        // the quads lie on the same tile, as only their texture coordinates are looked at.
        const int32_t first = sector.VertexCount();
        sector.CreateQuad(20, 0, 0, frame, rotation);
        ASSERT_EQ(sector.VertexCount(), first + 4);
        std::array<Vector2, 4> uv;
        for (int k = 0; k < 4; ++k) uv[k] = sector.Vertices()[first + k].texcoord;
        EXPECT_EQ(Signature(uv, frame), signature);
    }

    // A quarter turn on a sheet twice as wide as high, exactly: the fifth quad above.
    const int32_t at = 4 * 4;
    EXPECT_EQ(sector.Vertices()[at + 0].texcoord, Vector2(0.0625f, 0.875f));
    EXPECT_EQ(sector.Vertices()[at + 1].texcoord, Vector2(0.0f, 0.875f));
    EXPECT_EQ(sector.Vertices()[at + 2].texcoord, Vector2(0.0625f, 1.0f));
    EXPECT_EQ(sector.Vertices()[at + 3].texcoord, Vector2(0.0f, 1.0f));
}

TEST_F(TerrainSectorTest, CreateQuadSkipsMissingCoordinatesAndAFullBuffer) {
    TerrainSector sector(0, 0, 0);
    sector.CreateQuad(20, 0, 0, std::nullopt, 0);
    EXPECT_EQ(sector.VertexCount(), 0);
    // Asks for one quad more than the sector can hold. The last call must add neither vertices nor
    // indices, so the counts stay at those of 36 full tiles.
    for (int i = 0; i < TerrainSector::TileMaximum() + 1; ++i) {
        sector.CreateQuad(20, i / 6, i % 6, Rect(0, 0, 1, 1), 0);
    }
    EXPECT_EQ(sector.VertexCount(), 144);
    EXPECT_EQ(sector.IndexCount(), 216);
    EXPECT_EQ(sector.CreateVertex(0, 0, 0, 0), TerrainSector::INVALID_IMAGE_INDEX);
    sector.UpdateMesh();
    EXPECT_EQ(sector.GetMesh()->vertexCount(), 144);
}

TEST_F(TerrainSectorTest, TextureScalesAreWholeRatiosOfTheTexturesSides) {
    struct Case {
        int width, height;
        float u, v;
    };
    // The longer side is divided by the shorter and the fraction dropped, and the result goes to
    // the axis of the shorter side: 100 x 30 gives 100 / 30 = 3 for v, 30 x 100 gives 3 for u. The
    // other axis keeps 1.
    const Case cases[] = {{64, 32, 1, 2}, {100, 30, 1, 3}, {30, 100, 3, 1}, {16, 16, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Each round rewrites the same material name. Without both resets, the next sector could
        // go on using the scales or the texture of the previous round.
        TerrainSector::ResetClassState();
        platform::Resources::Clear();
        WriteMaterial("terrainsheet", c.width, c.height);
        TerrainSector sector(0, 0, 0);
        EXPECT_EQ(Terrain::terrainTextureScaleU, c.u);
        EXPECT_EQ(Terrain::terrainTextureScaleV, c.v);
        EXPECT_EQ(Terrain::terrainTextureInvScaleU, 1.0f / c.u);
        EXPECT_EQ(Terrain::terrainTextureInvScaleV, 1.0f / c.v);
    }
}

TEST_F(TerrainSectorTest, TheGroundMaterialFollowsTheTextureLevel) {
    WriteMaterial("terrainsheet_lr", 64, 32);
    WriteMaterial("terrainsheet_lr2", 64, 32);
    using Lod = CommonUtils::LevelOfDetail;
    const std::pair<Lod, std::string> cases[] = {{Lod::High, "terrainsheet"},
                                                 {Lod::Standard, "terrainsheet_lr"},
                                                 {Lod::Low, "terrainsheet_lr2"}};
    for (const auto& [lod, name] : cases) {
        SCOPED_TRACE(name);
        // The material is held for the whole class, so it must be dropped before a new level can
        // take effect. The loaded resources may stay here, because each level uses a file name of
        // its own.
        TerrainSector::ResetClassState();
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(lod);
        TerrainSector sector(0, 1, 2);
        ASSERT_TRUE(Terrain::TerrainMaterial());
        EXPECT_EQ(Terrain::TerrainMaterial()->name, name);
        // The sector draws its own copy, in the terrain's render queue.
        auto own = sector.Renderer()->material();
        // A copy per sector lets one be tinted without the others, which the highlight test relies
        // on; the texture behind the copies is still the shared one.
        EXPECT_NE(own, Terrain::TerrainMaterial());
        EXPECT_EQ(own->renderQueue(), 0);
        EXPECT_EQ(Terrain::TerrainMaterial()->renderQueue(), 3000);
        EXPECT_EQ(own->mainTexture(), Terrain::TerrainMaterial()->mainTexture());
    }
}

TEST_F(TerrainSectorTest, HighlightTintsTheSectorAndBuyingClearsIt) {
    auto terrain = MakeGround(2, 2, {}, {});
    terrain->CreateTerrainMeshes();
    TerrainSector* sector = terrain->GetSector(1, 0);
    sector->Highlighted(true);
    EXPECT_TRUE(sector->Highlighted());
    EXPECT_EQ(sector->Renderer()->material()->color(), platform::Color(0.75f, 0.75f, 0.75f, 1));
    // A neighbour must stay white: the tint goes to the sector's own material, not to the one the
    // terrain shares.
    EXPECT_EQ(terrain->GetSector(0, 0)->Renderer()->material()->color(), platform::Color::white);

    BuySectors(*terrain, 1, {{1, 0}});
    EXPECT_FALSE(sector->Highlighted());
    EXPECT_EQ(sector->Renderer()->material()->color(), platform::Color(1, 1, 1, 1));
}

TEST_F(TerrainSectorTest, PavingRebuildsTheSectorsTheTileBorders) {
    struct Case {
        GridPosition tile;
        std::set<Sector> rebuilt;
    };
    // A tile's picture depends on its neighbours, so paving at a sector's border also affects the
    // sector across it. Tile (5, 5) is the corner of sector (0, 0) and touches three others, the
    // diagonal one included; (6, 3) touches just the one below; (2, 3) lies inside and touches
    // none.
    const Case cases[] = {
        {{5, 5}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {{2, 3}, {{0, 0}}},
        {{6, 6}, {{1, 1}, {0, 1}, {1, 0}, {0, 0}}},
        {{6, 3}, {{1, 0}, {0, 0}}},
        {{3, 11}, {{0, 1}}},  // the grid's right edge
        {{11, 11}, {{1, 1}}},
        {{0, 0}, {{0, 0}}},
    };
    auto terrain = MakeGround(2, 2, {}, {});
    terrain->CreateTerrainMeshes();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tile.row) + ", " + std::to_string(c.tile.col));
        // The terrain is kept through all the cases and the paths add up, so the versions are
        // taken anew each round. The tiles must differ, because ChangePath has to report a change
        // every time.
        auto before = Versions(*terrain);
        ASSERT_TRUE(terrain->ChangePath(c.tile));
        EXPECT_EQ(Rebuilt(before, *terrain), c.rebuilt);
        // Just the prefix is compared, as the number after it depends on the neighbouring paths.
        EXPECT_EQ(QuadAt(*terrain, c.tile.row, c.tile.col)->picture.substr(0, 4), "path");
    }
}

TEST_F(TerrainSectorTest, BuyingRebuildsTheSectorAndItsEightNeighbours) {
    auto terrain = MakeGround(4, 4, {}, {});
    terrain->CreateTerrainMeshes();
    auto before = Versions(*terrain);
    BuySectors(*terrain, 1, {{1, 1}});
    std::set<Sector> around;
    // Sector (1, 1) has all eight neighbours inside the 4 x 4 ground, so rows and columns 0 to 2
    // make nine sectors. The corner sector (3, 3) below has three, which makes four rebuilt.
    for (int32_t sr = 0; sr <= 2; ++sr) {
        for (int32_t sc = 0; sc <= 2; ++sc) around.insert({sr, sc});
    }
    EXPECT_EQ(Rebuilt(before, *terrain), around);

    before = Versions(*terrain);
    BuySectors(*terrain, 2, {{3, 3}});
    EXPECT_EQ(Rebuilt(before, *terrain), (std::set<Sector>{{3, 3}, {2, 3}, {3, 2}, {2, 2}}));
}

TEST_F(TerrainSectorTest, BeforeTheMeshesExistChangesRebuildNothing) {
    auto terrain = MakeGround(2, 2, {}, {});
    auto before = Versions(*terrain);
    // Paving and buying must still change the terrain's data, though no mesh follows. MakeGround
    // depends on this: it buys sectors first, and the meshes built later show them as bought.
    ASSERT_TRUE(terrain->ChangePath(GridPosition(5, 5)));
    BuySectors(*terrain, 1, {{0, 0}});
    EXPECT_EQ(terrain->GetTerrainIdAt(5, 5), TerrainType::TERRAIN_TYPE_PATH);
    EXPECT_TRUE(terrain->CheckIsPurchasedArea(5, 5));
    EXPECT_TRUE(Rebuilt(before, *terrain).empty());
    EXPECT_EQ(terrain->GetSector(0, 0)->VertexCount(), 0);
    EXPECT_FALSE(terrain->MeshesCreated());
}

// Uses no fixture, so there is no engine and no current scene, and the test has to save and
// restore the global state itself. The first assertion comes before any of that state is changed,
// so leaving early there needs no restoring.
TEST(TerrainSectorWithoutScene, KeepsAMeshButNoSceneObject) {
    ASSERT_EQ(platform::SceneGraph::Current(), nullptr);
    const CommonUtils::DeviceLevels saved = CommonUtils::CurrentLevels;
    CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
    TerrainSector::ResetClassState();
    TerrainSector sector(0, 0, 0);
    EXPECT_FALSE(sector.GameObject());
    EXPECT_FALSE(sector.Renderer());
    // Without a renderer there is nothing to tint, but the flag must still be kept.
    sector.Highlighted(true);
    EXPECT_TRUE(sector.Highlighted());
    sector.CreateQuad(20, 1, 2, Rect(0, 0, 1, 1), 0);
    sector.UpdateMesh();
    EXPECT_EQ(sector.GetMesh()->vertexCount(), 4);
    EXPECT_TRUE(OrvelGameResources::GameObjects().empty());
    TerrainSector::ResetClassState();
    CommonUtils::CurrentLevels = saved;
}

}  // namespace
}  // namespace town
