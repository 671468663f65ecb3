// Terrain types from their sheet and descriptions, and the terrain texture sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "support/TerrainFixture.h"
#include "world/grid/TerrainTextureLibrary.h"
#include "world/grid/TerrainType.h"

namespace town {
namespace {

using platform::LogLevel;

// These tests build terrain types two ways, from sheet rows read by a Terrain and straight from a
// Dictionary, and read back ids, costs, kinds and picture names. The later tests write a texture
// atlas to disk and check what a TerrainTextureLibrary makes of it. Order matters in both: sheets
// are added before the Terrain is built, and the atlas is written before the library, because both
// constructors read their input. Description supplies the Dictionary with a fixed move cost of 7
// and leaves "material" out when given a null pointer.
DictPtr Description(int id, const char* material) {
    auto data = std::make_shared<Dictionary>();
    data->Add("id", Value(id));
    data->Add("move_cost", Value(7));
    if (material) data->Add("material", Value(material));
    return data;
}

class TerrainTypeTest : public test::TerrainFixture {};

TEST_F(TerrainTypeTest, SheetRowsMakeTypes) {
    WriteAtlas(64, 64, {});
    AddTerrainSheet(Layout{});
    AddForegroundSheet({});
    // Each row gives id, cost, picture, main kind, paving flag and disabled picture, with trailing
    // entries optional. In the last row 300 - 256 = 44 and 260 - 256 = 4, so that type is looked
    // up below as id 44 with cost 4.
    AddTypesSheet({
        {10, 5, "sand.png", -1},      // no main kind: its own
        {11, 6, "mud.png", 0},        // 0 likewise
        {12, 7, "grass2.png", 4, 0},  // grass that cannot be paved
        {13, 8, "goo.png", 5, 1, "goo_off.png"},
        {300, 260, "big.png"},  // id and cost keep their low 8 bits
    });
    auto terrain = MakeTerrain();
    struct Case {
        uint8_t id;
        uint8_t cost;
        uint8_t mainType;
        bool canPave;
        std::optional<std::string> disabled;
    };
    const Case cases[] = {
        {10, 5, 10, true, std::nullopt}, {11, 6, 11, true, std::nullopt},
        {12, 7, 4, false, std::nullopt}, {13, 8, 5, true, "goo_off.png"},
        {44, 4, 44, true, std::nullopt},
    };
    for (const Case& c : cases) {
        // The cast makes a failure print the id as a number; a uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(static_cast<int>(c.id));
        const TerrainType* type = terrain->GetTerrainType(c.id);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->Id(), c.id);
        EXPECT_EQ(type->Cost(), c.cost);
        EXPECT_EQ(type->MainTypeId(), c.mainType);
        EXPECT_EQ(type->CanPave(), c.canPave);
        EXPECT_EQ(type->GetDisabledMaterial(), c.disabled);
    }
    // Id 12 counts as grass through its main kind 4, not through its own id. The suffix for 15
    // goes between the stem "grass2" and ".png".
    EXPECT_TRUE(terrain->GetTerrainType(uint8_t{12})->IsGrass());
    EXPECT_EQ(terrain->GetTerrainType(uint8_t{12})->GetGrassMaterial(15), "grass2DDUL.png");
    // A main kind of 0, as in the row for id 11, does not bring a type 0 into being.
    EXPECT_EQ(terrain->GetTerrainType(uint8_t{0}), nullptr);
}

TEST_F(TerrainTypeTest, MissingOrEmptyTypeSheetLeavesNoTypes) {
    WriteAtlas(64, 64, {});
    AddTerrainSheet(Layout{});
    AddForegroundSheet({});
    auto terrain = MakeTerrain();
    EXPECT_TRUE(
        log_.Contains(LogLevel::Error, "Cannot find database with sheet name: TerrainTypes"));
    EXPECT_EQ(terrain->BackgroundTerrainType(), nullptr);

    listed_.clear();
    // The log is emptied so that the next check sees only what the second load reports.
    log_.ClearLines();
    AddSheet("TerrainTypes", "i_id,i_type did,i_move cost\ncolumns\n");
    ASSERT_TRUE(Load());
    // The object is built only for its constructor, which reads the type sheet and logs the error.
    // The sheet has its heading lines but no data row.
    Terrain empty(0, &db_);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "No rows in sheet name: TerrainTypes"));
}

TEST_F(TerrainTypeTest, DescriptionDefaultsAndKinds) {
    // Without "main_type" the type's own id serves as its main kind, so id 3 alone makes this one
    // mud.
    const TerrainType plain(Description(3, "mud.png"));
    EXPECT_TRUE(plain.CanPave());  // no "can_pave"
    EXPECT_EQ(plain.MainTypeId(), 3);
    EXPECT_TRUE(plain.IsMud());
    EXPECT_EQ(plain.GenerateDecal(1234), TerrainType::NO_DECAL);
    EXPECT_EQ(TerrainType::GetPathTypeId(), 1);

    struct KindCase {
        int mainType;
        bool path, sand, mud, grass, goo;
    };
    const KindCase kinds[] = {
        {1, true, false, false, false, false}, {2, false, true, false, false, false},
        {3, false, false, true, false, false}, {4, false, false, false, true, false},
        {5, false, false, false, false, true}, {9, false, false, false, false, false}};
    for (const KindCase& k : kinds) {
        // Id 20 lies outside the kinds 1 to 5, so a true answer can come only from "main_type".
        // Kind 9 matches none of the five.
        DictPtr data = Description(20, "x.png");
        data->Add("main_type", Value(k.mainType));
        const TerrainType type(data);
        EXPECT_EQ(type.IsPath(), k.path) << k.mainType;
        EXPECT_EQ(type.IsSand(), k.sand) << k.mainType;
        EXPECT_EQ(type.IsMud(), k.mud) << k.mainType;
        EXPECT_EQ(type.IsGrass(), k.grass) << k.mainType;
        EXPECT_EQ(type.IsGoo(), k.goo) << k.mainType;
    }
}

TEST_F(TerrainTypeTest, PictureNames) {
    DictPtr grassData = Description(4, "grass.png");
    const TerrainType grass(grassData);
    // Bit 1 of the index turns the second and fourth letters on, bit 2 the first and third; a
    // letter that is off is X. Bit 4 changes the second letter from L to D and bit 8 the first,
    // but only where that letter is on. So 7 = 1 + 2 + 4 gives LDUL, while 4 alone stays XXXX.
    const std::vector<std::string> grassNames = {
        "grassXXXX.png", "grassXLXL.png", "grassLXUX.png", "grassLLUL.png",
        "grassXXXX.png", "grassXDXL.png", "grassLXUX.png", "grassLDUL.png",
        "grassXXXX.png", "grassXLXL.png", "grassDXUX.png", "grassDLUL.png",
        "grassXXXX.png", "grassXDXL.png", "grassDXUX.png", "grassDDUL.png"};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(grass.GetGrassMaterial(i), grassNames[i]) << i;
    EXPECT_EQ(grass.GetBorderMaterial(0), "");  // only path types have border pictures
    // The index is a four-bit mask, so 15 is the last valid value.
    EXPECT_THROW(grass.GetGrassMaterial(16), ArgumentException);

    const TerrainType path(Description(1, "path.png"));
    // Index bit 1 puts U in the first place and bit 2 puts R in the second, so 3 gives UR. Index 4
    // is not a further bit but the separate outer corner picture.
    const std::vector<std::string> borders = {"pathXX.png", "pathUX.png", "pathXR.png",
                                              "pathUR.png", "pathOuterCorner.png"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(path.GetBorderMaterial(i), borders[i]) << i;
    EXPECT_EQ(path.GetPathMaterial(13), "path13.png");
    EXPECT_EQ(path.GetPathMaterial(0), "path0.png");
    // Not grass: the grass names stay bare words.
    EXPECT_EQ(path.GetGrassMaterial(5), "XDXL");
    // The stem is cut at the last ".png".
    EXPECT_EQ(TerrainType(Description(1, "a.png.png")).GetPathMaterial(2), "a.png2.png");
}

TEST_F(TerrainTypeTest, EdgeAndCornerTable) {
    WriteAtlas(64, 64, {});
    const TerrainTextureLibrary library;
    // kind << 3 | rotation per side code (1 bottom, 2 right, 4 top, 8 left).
    const uint8_t expected[16] = {0, 11, 10, 18, 9, 0, 17, 0, 8, 19, 0, 0, 16, 0, 0, 0};
    // One side gives kind 1 and two adjacent sides give kind 2. Opposite sides (5 and 10) and
    // three or more sides give 0. Code 1 yields 1 << 3 | 3 = 11, and code 12, top and left, yields
    // 2 << 3 | 0 = 16.
    for (uint8_t code = 0; code < 16; ++code) {
        EXPECT_EQ(library.GetTileTypeAndRotation(code), expected[code]) << int{code};
    }
    EXPECT_EQ(library.GetTileTypeAndRotation(12) >> TerrainTextureLibrary::TT_TYPE_SHIFT,
              TerrainTextureLibrary::TT_CORNER);
    EXPECT_EQ(library.GetTileTypeAndRotation(1) & TerrainTextureLibrary::TT_ROTATION_MASK, 3);
    EXPECT_THROW(library.GetTileTypeAndRotation(16), ArgumentException);
}

TEST_F(TerrainTypeTest, TextureCoordinatesRunFromTheBottom) {
    WriteAtlas(1024, 512, {{"grassXLXL.png", 0, 0, 64, 64}, {"rock", 128, 256, 32, 128}});
    const TerrainTextureLibrary library;
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Loading Terrain Texture file: " +
                                                  ShippedPath("Terrain/terrainsheet.txt")));
    struct Case {
        const char* name;
        platform::Rect uvs;
    };
    // Frames are measured in pixels from the top, the results as fractions from the bottom. For
    // "rock" the y is (512 - 256 - 128) / 512 = 0.25 and the width 32 / 1024 = 0.03125. A name
    // matches with or without ".png", whichever way the atlas spells it.
    const Case cases[] = {
        {"grassXLXL.png", platform::Rect(0, 0.875f, 0.0625f, 0.125f)},
        {"grassXLXL", platform::Rect(0, 0.875f, 0.0625f, 0.125f)},
        {"rock.png", platform::Rect(0.125f, 0.25f, 0.03125f, 0.25f)},
    };
    for (const Case& c : cases) {
        const auto uvs = library.GetMaterialUVs(c.name);
        ASSERT_TRUE(uvs.has_value()) << c.name;
        EXPECT_EQ(*uvs, c.uvs) << c.name << " " << uvs->ToString();
    }
    EXPECT_FALSE(library.GetMaterialUVs("missing.png").has_value());
}

TEST_F(TerrainTypeTest, AtlasPathPrefersThePatchedCopyAndIsKept) {
    WriteAtlas(64, 64, {});
    Patched("Terrain/terrainsheet.txt", "{\"frames\": {}}");
    const std::string path = TerrainTextureLibrary::TerrainAtlasFile();
    EXPECT_EQ(path, PatchedPath("Terrain/terrainsheet.txt"));
    const TerrainTextureLibrary library;
    EXPECT_TRUE(library.Atlas()->frames.empty());
    // Resolved once: a later patch folder change is not seen until a reset.
    std::filesystem::remove(PatchedPath("Terrain/terrainsheet.txt"));
    EXPECT_EQ(TerrainTextureLibrary::TerrainAtlasFile(), path);
    // The kept path now names a removed file, so building a library fails instead of falling back
    // to the shipped atlas.
    EXPECT_THROW(TerrainTextureLibrary{}, IOException);
    TerrainTextureLibrary::ResetTerrainAtlasFile();
    EXPECT_EQ(TerrainTextureLibrary::TerrainAtlasFile(), ShippedPath("Terrain/terrainsheet.txt"));
}

}  // namespace
}  // namespace town
