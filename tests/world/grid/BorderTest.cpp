// The terrain border: its switch, the flat frame's cover, the top strips, the bought-land strip,
// the level-of-detail materials and the decor objects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/resources/Resources.h"
#include "support/TerrainFixture.h"
#include "support/WorldAtlasFixture.h"
#include "world/grid/Border.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSector.h"

namespace town {
namespace {

using platform::Rect;
using platform::SceneObjectPtr;
using platform::Vector2;
using platform::Vector3;
using Level = CommonUtils::LevelOfDetail;

// Tolerance for positions, in world units. It is a tenth of the 0.01 by which the flat frame is
// inset.
constexpr float kTolerance = 1e-3f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Texture coordinates need a finer tolerance than positions. One texel of a 1024 wide atlas is
// about 0.00098, so a tolerance of 1e-3 would let a picture that is off by a texel pass.
void ExpectNear(const Vector2& actual, const Vector2& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

// Twice the signed area of the triangle: positive when counter-clockwise seen from above.
float Cross(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Only x and y enter, so height is ignored. For (0, 0), (1, 0), (0, 1) the result is 1, and
    // swapping the last two corners gives -1.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects a counter-clockwise triangle; a clockwise one contains no point by this test. A point on
// an edge gives a zero and is outside, so two triangles sharing an edge do not both claim it.
bool StrictlyInside(float x, float y, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 p(x, y, 0.0f);
    return Cross(a, b, p) > 0.0f && Cross(b, c, p) > 0.0f && Cross(c, a, p) > 0.0f;
}

// The border's switch, the level of detail, the object registry and the resource cache are static
// and outlive a test. The fixture therefore saves or clears them around each one, and gives each
// test its own engine and scene.
class BorderTest : public test::TerrainFixture {
  protected:
    void SetUp() override {
        test::TerrainFixture::SetUp();
        // Saved before anything below changes them, so that TearDown can put back what the test
        // found.
        savedEnabled_ = Border::BorderEnabled;
        savedLevels_ = CommonUtils::CurrentLevels;
        // High selects the material paths without a suffix, which are the ones most tests here
        // write.
        SetLevel(Level::High);
        Border::ResetBorderDecorFile();
        TerrainSector::ResetClassState();
        platform::Resources::Clear();
        engine_ =
            std::make_unique<platform::Engine>(std::make_shared<platform::FixedStepClock>(0.1));
        // The sheet's material gets render queue 3000, the value the edge strip test later expects
        // to find unchanged on the terrain.
        WriteMaterial("Materials/lod/terrainsheet", true);
    }
    void TearDown() override {
        // The registry is emptied while the engine still exists, since the registered objects
        // stand in that engine's scene.
        OrvelGameResources::Reset();
        engine_->Shutdown();
        engine_.reset();
        Border::BorderEnabled = savedEnabled_;
        Border::ResetBorderDecorFile();
        TerrainSector::ResetClassState();
        platform::Resources::Clear();
        CommonUtils::CurrentLevels = savedLevels_;
        test::TerrainFixture::TearDown();
    }

    // Changes the texture level alone; the other device levels keep their values, and TearDown
    // restores the whole set.
    static void SetLevel(Level level) {
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(level);
    }

    // A material resource at the path (render queue 3000); with a texture when asked.
    void WriteMaterial(const std::string& path, bool textured = false) {
        // The JSON object is left open here so that the texture entry can be added; the closing
        // brace comes with the final write.
        std::string text = R"({"shader": "Unlit/Texture", "renderQueue": 3000)";
        if (textured) {
            // The picture's content does not matter, only that the path resolves to a real PNG of
            // a known size, 64 x 32.
            platform::Texture2D texture(64, 32);
            auto png = texture.EncodeToPNG();
            temp_.Write("content/Resources/Textures/" + path + ".png",
                        std::string(png.begin(), png.end()));
            text += R"(, "mainTexture": "Textures/)" + path + "\"";
        }
        temp_.Write("content/Resources/" + path + ".mat", text + "}");
    }
    // The template names its material by path, so that material is written along with it.
    void WriteFrameTemplate() {
        WriteMaterial("Materials/lod/terrainBorder");
        temp_.Write("content/Resources/Prefabs/TerrainBorder.template",
                    R"({"name": "TerrainBorder", "components": [{"type": "MeshFilter"},
                        {"type": "MeshRenderer", "fields": {"materials":
                        [{"asset": "Materials/lod/terrainBorder"}]}}]})");
    }
    void WriteDecor(const std::string& text) { Shipped("Border/border_decor.json", text); }

    // A terrain of width x height sectors whose sheet has the two edge-strip pictures.
    std::unique_ptr<Terrain> MakeGround(int width, int height) {
        // A sector is 120 units a side, six cells of 20, so a ground of 2 x 3 sectors is 240 wide
        // and 360 high.
        Layout layout;
        layout.width = width;
        layout.height = height;
        AddStandardSheets(layout);
        // The two edge-strip pictures differ in place and in size, 32 x 32 against 32 x 16, so a
        // row drawn with the wrong one shows in its texture coordinates.
        WriteAtlas(1024, 512,
                   {{"mud", 0, 0, 64, 64},
                    {"disabled_terrainXX", 64, 0, 32, 32},
                    {"disabled_terrainXL", 96, 64, 32, 16}});
        return MakeTerrain();
    }

    // Everything the border can enable at once: template, decor file and a 2 x 3 terrain.
    std::unique_ptr<Terrain> PrepareEnabledBorder() {
        // The decor list is empty but present: with the border enabled a missing file throws,
        // while an empty list makes no objects.
        WriteFrameTemplate();
        WriteDecor("[]");
        Border::BorderEnabled = true;
        return MakeGround(2, 3);
    }

    // Looks in the registry and not in the scene, so objects dropped by a registry reset are no
    // longer found, even before a frame has destroyed them. Null entries are skipped.
    static std::vector<SceneObjectPtr> Registered(const std::string& name) {
        std::vector<SceneObjectPtr> found;
        for (const auto& object : OrvelGameResources::GameObjects()) {
            if (object && object->name() == name) found.push_back(object);
        }
        return found;
    }
    // The one registered object of that name.
    static SceneObjectPtr Only(const std::string& name) {
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns one. With duplicates the first is returned after the failure is noted, with
        // none a null pointer.
        auto found = Registered(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? nullptr : found.front();
    }
    // A null object or a missing filter gives a null mesh, so a caller needs one check for the
    // whole chain.
    static std::shared_ptr<platform::Mesh> MeshOf(const SceneObjectPtr& object) {
        auto filter = object ? object->GetComponent<platform::MeshFilter>() : nullptr;
        return filter ? filter->sharedMesh() : nullptr;
    }
    static std::shared_ptr<platform::Material> Load(const std::string& path) {
        return platform::Resources::Load<platform::Material>(path);
    }

    std::unique_ptr<platform::Engine> engine_;
    // What SetUp found, held for TearDown.
    bool savedEnabled_ = false;
    CommonUtils::DeviceLevels savedLevels_;
};

// Covers each entry point separately, because each must honour the switch when it is called on its
// own.
TEST_F(BorderTest, WhileDisabledNothingIsMadeOrRead) {
    // Neither the frame template nor a readable decor file exists: any attempt would fail.
    WriteDecor("this is not JSON");
    auto terrain = MakeGround(2, 3);
    ASSERT_FALSE(Border::BorderEnabled);
    // Counted after the ground is made, so the terrain's own objects are in both counts and any
    // difference comes from the border.
    const size_t before = OrvelGameResources::GameObjects().size();
    const size_t objects = engine_->scene().objectCount();

    Border border;
    border.Initialize(*terrain);
    border.CreateTerrainBorder(*terrain);
    border.CreateTerrainTopBorder(*terrain, 160.0f, 1, true);
    border.UpdateTerrainBorderStrip(*terrain);
    border.CreateBorderObjects();
    // Starts with a value so that its clearing can be seen; an empty optional would pass even if
    // the call left it alone.
    std::optional<Rect> rect = Rect(0, 0, 1, 1);
    EXPECT_EQ(Border::GetMeterialAndUVs("Materials/lod/terrainsheet", rect), nullptr);
    EXPECT_FALSE(rect.has_value());

    EXPECT_EQ(OrvelGameResources::GameObjects().size(), before);
    // The scene is counted as well as the registry, which catches an object that was created but
    // not registered.
    EXPECT_EQ(engine_->scene().objectCount(), objects);
    EXPECT_EQ(border.StripBorderGO(), nullptr);
}

// The frame has strips below, above and to the left of the world. The right side has none, as the
// edge strip stands there from x = 240 to 260. Coverage is checked by sampling points, so the test
// does not depend on how the strips are cut into triangles.
TEST_F(BorderTest, TheFlatFrameCoversItsThreeStripsExactlyOnce) {
    auto terrain = PrepareEnabledBorder();
    Border border;
    border.Initialize(*terrain);

    SceneObjectPtr frame = Only("BorderFlatTerrain");
    auto mesh = MeshOf(frame);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), 12);
    for (int32_t i = 0; i < 12; ++i) {
        const Vector3& p = mesh->vertices()[i];
        // The texture follows the position at 0.05 per unit, so it repeats every 20 units, the
        // side of one cell. A vertex at x = -400 has u = -20.
        ExpectNear(mesh->uv()[i], Vector2(p.x * 0.05f, p.y * 0.05f), "uv " + std::to_string(i));
    }
    const std::vector<int32_t>& tris = mesh->triangles();
    ASSERT_EQ(tris.size(), 30u);  // ten triangles
    // Corner k of triangle t, looked up through the index list: triangle 3 uses indices 9 to 11.
    auto corner = [&](size_t t, int k) { return mesh->vertices()[tris[t * 3 + k]]; };
    for (size_t t = 0; t < 10; ++t) {
        // The value is twice the area, so the bound refuses slivers as well as triangles wound the
        // wrong way.
        EXPECT_GT(Cross(corner(t, 0), corner(t, 1), corner(t, 2)), 1.0f)
            << "triangle " << t << " has no area or faces down";
    }

    // W = 240, H = 360, frame width 400, epsilon 0.01: the frame is the box from
    // (-400, -400) to (259.99, 760) less the world inside (0.01 .. 259.99, 0.01 .. 359.99).
    const float right = 259.99f;
    const float inner = 359.99f;
    int covered = 0;
    // The grid has 50 columns and 98 rows, 4900 points. Their fractional starts and steps keep
    // them off the triangle edges, where a point would count as inside neither neighbour and look
    // like a gap.
    for (float x = -398.77f; x < right; x += 13.37f) {
        for (float y = -397.31f; y < 760.0f; y += 11.93f) {
            const bool inFrame = y < 0.01f || y > inner || x < 0.01f;
            int hits = 0;
            for (size_t t = 0; t < 10; ++t) {
                if (StrictlyInside(x, y, corner(t, 0), corner(t, 1), corner(t, 2))) ++hits;
            }
            // No hit inside the frame means a gap, two mean overlapping triangles, and any hit in
            // the world's area means that the frame covers the ground.
            EXPECT_EQ(hits, inFrame ? 1 : 0) << "at (" << x << ", " << y << ")";
            if (inFrame) ++covered;
        }
    }
    // Guards against a loop that checks next to nothing. About 4300 of the points fall in the
    // frame and the other 600 in the hole.
    EXPECT_GT(covered, 1000);
}

// The strips hang from the frame's top edge in square tiles of 160. Adding 0.99 of a tile before
// truncating rounds the count up: for H = 360 the span of 1160 needs 7.25 tiles and gets 8.
TEST_F(BorderTest, TopStripsRunDownFromTheFrameTopPastItsBottom) {
    struct Case {
        int sectorsHigh;
        bool front;
        const char* name;
        float x;
        int rows;
        int quads;
    };
    // n = (400 + (H + 400) + 0.99 x 160) / 160, truncated: H = 360 gives 8.24, H = 120 6.74.
    const Case cases[] = {
        {3, true, "BorderTopFront", 245.0f, 1, 8},
        {3, false, "BorderTopBack", 405.0f, 2, 8},
        {1, true, "BorderTopFront", 245.0f, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " over " + std::to_string(c.sectorsHigh) + " sectors");
        Border::BorderEnabled = true;
        auto terrain = MakeGround(2, c.sectorsHigh);
        // The object sits at the top edge and its mesh runs down into negative y, so the local
        // heights below are all zero or less.
        const float top = static_cast<float>(terrain->WorldHeight()) + 400.0f;
        Border border;
        border.CreateTerrainTopBorder(*terrain, 160.0f, c.rows, c.front);

        SceneObjectPtr strip = Only(c.name);
        ASSERT_NE(strip, nullptr);
        ExpectNear(strip->transform().localPosition(), Vector3(c.x, top, 0.3f), "position");
        auto mesh = MeshOf(strip);
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->vertexCount(), 4 * c.quads);
        ASSERT_EQ(mesh->triangles().size(), static_cast<size_t>(6 * c.quads));
        const float across = 160.0f * static_cast<float>(c.rows);
        const auto r = static_cast<float>(c.rows);
        // The last quad, as every one: corners and their texture coordinates.
        const int k = 4 * (c.quads - 1);
        // Top edge of the last tile in the strip's own space: with 8 tiles it is -1120, and the
        // tile ends at -1280.
        const float f = -160.0f * static_cast<float>(c.quads - 1);
        const Vector3 corners[] = {
            {0, f - 160, 0}, {across, f - 160, 0}, {across, f, 0}, {0, f, 0}};
        // The picture lies turned by a quarter: u runs up the strip, and v runs across it,
        // repeating once per row. Two rows thus give v = 2 at the far side instead of a stretched
        // picture.
        const Vector2 uvs[] = {{0, 0}, {0, r}, {1, r}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            ExpectNear(mesh->vertices()[k + i], corners[i], "corner " + std::to_string(i));
            ExpectNear(mesh->uv()[k + i], uvs[i], "uv " + std::to_string(i));
        }
        // Two triangles share the diagonal from the first corner to the third. For the eighth tile
        // k is 28, giving 28, 29, 30 and 28, 30, 31.
        const std::vector<int32_t> expected = {k, k + 1, k + 2, k, k + 2, k + 3};
        EXPECT_EQ(std::vector<int32_t>(mesh->triangles().end() - 6, mesh->triangles().end()),
                  expected);
        // The strip's foot lies below the frame's bottom edge at -400.
        EXPECT_LT(top + f - 160.0f, -400.0f);
        if (c.front) {
            auto renderer = strip->GetComponent<platform::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_FALSE(renderer->castShadows);
            EXPECT_FALSE(renderer->receiveShadows);
        }
        // Each pass expects exactly one strip of its name, and two of the cases share a name, so
        // the registry must be empty before the next pass.
        OrvelGameResources::Reset();
        listed_.clear();
    }
}

// The strip has one quad per cell row along the right edge, so only the last column of sectors
// matters to it. Positions are given as row, then column: sector (1, 1) is the second row's last
// sector and covers cell rows 6 to 11.
TEST_F(BorderTest, TheEdgeStripShowsARowBoughtOnceItsLastSectorIs) {
    struct Case {
        const char* label;
        std::vector<GridPosition> bought;
        std::set<int32_t> boughtRows;
    };
    // Three sectors of six cell rows each make 18 rows.
    std::set<int32_t> allRows;
    for (int32_t r = 0; r < 18; ++r) allRows.insert(r);
    const Case cases[] = {
        {"nothing bought", {}, {}},
        {"a sector of the first column", {{1, 0}}, {}},
        {"a sector of the last column", {{1, 1}}, {6, 7, 8, 9, 10, 11}},
        {"everything", {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}, allRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Border::BorderEnabled = true;
        auto terrain = MakeGround(2, 3);
        const Rect xx = *terrain->terrainTextures.GetMaterialUVs("disabled_terrainXX");
        const Rect xl = *terrain->terrainTextures.GetMaterialUVs("disabled_terrainXL");
        Border border;
        // The first call makes the strip over unbought land. The purchase then happens between two
        // updates, so the second call has to refresh an existing strip.
        border.UpdateTerrainBorderStrip(*terrain);
        SceneObjectPtr strip = border.StripBorderGO();
        ASSERT_NE(strip, nullptr);
        // With nothing bought the second update runs over unchanged ground and must leave the same
        // strip.
        if (!c.bought.empty()) BuySectors(*terrain, 7, c.bought);
        border.UpdateTerrainBorderStrip(*terrain);

        // The same object must be kept and its mesh refilled; a second strip in the registry would
        // be drawn over the first.
        EXPECT_EQ(border.StripBorderGO(), strip);
        EXPECT_EQ(Registered("BorderStrip").size(), 1u);
        ExpectNear(strip->transform().localPosition(), Vector3(240, 0, 0), "position");
        auto mesh = MeshOf(strip);
        ASSERT_NE(mesh, nullptr);
        // Four corners and six indices for each of the 18 rows. Rows share no vertices, because
        // neighbours may need different pictures at the same point.
        ASSERT_EQ(mesh->vertexCount(), 72);
        ASSERT_EQ(mesh->triangles().size(), 108u);
        for (int32_t r = 0; r < 18; ++r) {
            // The row's picture is chosen by its sector: XL where it is bought, XX where it is
            // not.
            const Rect& rect = c.boughtRows.count(r) ? xl : xx;
            const float y = 20.0f * static_cast<float>(r);
            const Vector3 corners[] = {{0, y, 0}, {20, y, 0}, {20, y + 20, 0}, {0, y + 20, 0}};
            const Vector2 uvs[] = {{rect.xMin(), rect.yMin()},
                                   {rect.xMax(), rect.yMin()},
                                   {rect.xMax(), rect.yMax()},
                                   {rect.xMin(), rect.yMax()}};
            for (int i = 0; i < 4; ++i) {
                const std::string what =
                    "row " + std::to_string(r) + " corner " + std::to_string(i);
                ExpectNear(mesh->vertices()[4 * r + i], corners[i], what);
                ExpectNear(mesh->uv()[4 * r + i], uvs[i], what);
            }
        }
        // The strip draws over the ground at queue 2998 without changing the sectors' material.
        auto renderer = strip->GetComponent<platform::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->material(), nullptr);
        EXPECT_EQ(renderer->material()->renderQueue(), 2998);
        ASSERT_NE(Terrain::TerrainMaterial(), nullptr);
        // The sectors still use the queue their material was loaded with. Had the strip changed
        // the shared material, this would read 2998 too.
        EXPECT_EQ(Terrain::TerrainMaterial()->renderQueue(), 3000);

        OrvelGameResources::Reset();
        listed_.clear();
    }
}

// The border keeps a pointer to its strip, and the registry can destroy the object behind that
// pointer. The next update must notice this and build a new strip instead of filling a dead one.
TEST_F(BorderTest, AResetRegistryGivesTheEdgeStripANewObject) {
    Border::BorderEnabled = true;
    auto terrain = MakeGround(2, 3);
    Border border;
    border.UpdateTerrainBorderStrip(*terrain);
    SceneObjectPtr first = border.StripBorderGO();
    OrvelGameResources::Reset();
    // Destruction is carried out by the frame, so without it the object would still be waiting to
    // be destroyed.
    engine_->RunFrame();
    ASSERT_TRUE(first->IsDestroyed());

    border.UpdateTerrainBorderStrip(*terrain);
    // The test's own pointer keeps the old object's memory in use, so a new object cannot get the
    // same address and the comparison is sound.
    ASSERT_NE(border.StripBorderGO(), first);
    EXPECT_FALSE(border.StripBorderGO()->IsDestroyPending());
    EXPECT_EQ(MeshOf(border.StripBorderGO())->vertexCount(), 72);
}

// The level is read when a border is initialized, so each pass sets it first and then uses a new
// Border. One Initialize call makes all three objects that are checked.
TEST_F(BorderTest, MaterialsFollowTheTextureLevelOfDetail) {
    struct Case {
        Level level;
        std::string frame;  // "" keeps the template's
        std::string front;
        std::string back;
    };
    const Case cases[] = {
        {Level::Standard, "Materials/lod/terrainBorder_lr",
         "Materials/lod/TerrainBorderTopFront_lr", "Materials/lod/TerrainBorderTopBack_lr"},
        {Level::Low, "Materials/lod/terrainBorder_lr2", "Materials/lod/TerrainBorderTopFront_lr2",
         "Materials/lod/TerrainBorderTopBack_lr2"},
        {Level::High, "Materials/lod/terrainBorder", "Materials/lod/TerrainBorderTopFront",
         "Materials/lod/TerrainBorderTopBack"},
    };
    auto terrain = PrepareEnabledBorder();
    // Materials for all levels exist before the first pass, so choosing the wrong level loads a
    // real material and shows up as a wrong name.
    for (const Case& c : cases) {
        for (const std::string& path : {c.frame, c.front, c.back}) WriteMaterial(path);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(CommonUtils::LevelName(c.level));
        SetLevel(c.level);
        Border border;
        border.Initialize(*terrain);
        const std::pair<const char*, std::string> expected[] = {
            {"BorderFlatTerrain", c.frame}, {"BorderTopFront", c.front}, {"BorderTopBack", c.back}};
        for (const auto& [name, path] : expected) {
            auto renderer = Only(name)->GetComponent<platform::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << name;
            ASSERT_NE(renderer->sharedMaterial(), nullptr) << name;
            // The front strip draws with its own copy ("<name> (Instance)") for its queue.
            std::string drawn = renderer->sharedMaterial()->name;
            const std::string copy = " (Instance)";
            // Cutting the suffix lets a renderer's own copy and a shared material be compared with
            // the resource by the same name.
            if (drawn.ends_with(copy)) drawn.resize(drawn.size() - copy.size());
            EXPECT_EQ(drawn, Load(path)->name) << name;
        }
        // Clears the registry for the next level's single-object lookups, and the frame then
        // finishes destroying the old objects.
        OrvelGameResources::Reset();
        engine_->RunFrame();
    }
}

// A sprite entry may name a picture in the world atlas or a material by its path. The first draws
// with the atlas material and the picture's rectangle, the second with its own material and the
// whole texture.
TEST_F(BorderTest, DecorObjectsStandOnTheirPositionsFacingTheCamera) {
    test::WorldAtlasFixture atlas;
    WriteMaterial("Materials/lod/world_test");
    WriteMaterial("Materials/decor/hedge");
    // The second entry gives x alone, so the missing y and z must be read as 0.
    WriteDecor(R"([{"width": 40, "height": 30, "sprite": "dropshadow.png",
                    "position": {"x": -100, "y": 50, "z": 2}},
                   {"width": 10, "height": 20, "sprite": "Materials/decor/hedge",
                    "position": {"x": 7}}])");
    SceneObjectPtr eye = platform::SceneObject::Create("Eye");
    auto camera = eye->AddComponent<platform::Camera>();
    camera->isMainCamera = true;
    // A tilted view with z as up makes the facing check meaningful on all three axes. No frame is
    // run before the check, so the objects must be turned when they are made.
    eye->transform().LookAt(Vector3(1, 1, -0.8f), Vector3(0, 0, 1));
    Border::BorderEnabled = true;

    Border border;
    border.CreateBorderObjects();

    // Matched to the expected entries by index, so the objects must be registered in the order of
    // the file.
    auto objects = Registered(Border::BORDER_OBJ_NAME);
    ASSERT_EQ(objects.size(), 2u);
    struct Expected {
        Vector3 position;
        float width, height;
        std::shared_ptr<platform::Material> material;
        Rect rect;
    };
    // dropshadow: 16 x 16 at (260, 0) in a 1024 x 512 atlas, v counted from the bottom.
    const Expected expected[] = {
        {{-100, 50, 2},
         40,
         30,
         Load("Materials/lod/world_test"),
         Rect(260.0f / 1024, 1.0f - 16.0f / 512, 16.0f / 1024, 16.0f / 512)},
        {{7, 0, 0}, 10, 20, Load("Materials/decor/hedge"), Rect(0, 0, 1, 1)},
    };
    // For dropshadow the rectangle starts at u = 260 / 1024 and, as the picture touches the atlas
    // top, ends at v = 1.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const Expected& e = expected[i];
        const SceneObjectPtr& object = objects[i];
        ExpectNear(object->transform().localPosition(), e.position, "position");
        ExpectNear(object->transform().forward(), -eye->transform().forward(), "facing");
        auto renderer = object->GetComponent<platform::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // Compares pointers: the object must draw with the loaded material itself, not with a
        // copy.
        EXPECT_EQ(renderer->sharedMaterial(), e.material);
        auto mesh = MeshOf(object);
        ASSERT_NE(mesh, nullptr);
        // Centred on x, standing on its foot at the object's origin.
        float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f, uMin = 1e9f, vMax = -1e9f;
        // Taking the bounds of all vertices keeps the check free of any vertex order. The least u
        // and the greatest v pin the picture's top left corner.
        for (int32_t v = 0; v < mesh->vertexCount(); ++v) {
            xMin = std::min(xMin, mesh->vertices()[v].x);
            xMax = std::max(xMax, mesh->vertices()[v].x);
            yMin = std::min(yMin, mesh->vertices()[v].y);
            yMax = std::max(yMax, mesh->vertices()[v].y);
            uMin = std::min(uMin, mesh->uv()[v].x);
            vMax = std::max(vMax, mesh->uv()[v].y);
        }
        // The 40 x 30 entry spans -20 to 20 across and 0 to 30 upwards.
        EXPECT_NEAR(xMin, -e.width / 2, kTolerance);
        EXPECT_NEAR(xMax, e.width / 2, kTolerance);
        EXPECT_NEAR(yMin, 0.0f, kTolerance);
        EXPECT_NEAR(yMax, e.height, kTolerance);
        EXPECT_NEAR(uMin, e.rect.xMin(), 1e-5f);
        EXPECT_NEAR(vMax, e.rect.yMax(), 1e-5f);
    }
}

// The missing file is tried first, because WriteDecor creates it for the later cases. The same
// Border serves all attempts, so a failed read may not be remembered as an empty list.
TEST_F(BorderTest, ADecorFileThatIsNoListOfObjectsFails) {
    Border::BorderEnabled = true;
    Border border;
    EXPECT_THROW(border.CreateBorderObjects(), IOException);  // no file at all
    // The first text is an object where a list is expected; the second is a list whose entry is a
    // number and not an object.
    const std::string notLists[] = {R"({"width": 1})", R"([3])"};
    for (const std::string& text : notLists) {
        WriteDecor(text);
        EXPECT_THROW(border.CreateBorderObjects(), InvalidCastException) << text;
    }
}

}  // namespace
}  // namespace town
