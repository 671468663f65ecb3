// Atlas, frame, frame atlas and tiled sprites under a main view with a one-atlas library.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNFrameAtlasSprite.h"
#include "gui/toolkit/atlas/ZNFrameSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/atlas/ZNTiledSprite.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "support/MainViewFixture.h"
#include "support/ToolkitCaches.h"

namespace town::test {
namespace {

using platform::LogLevel;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;

// Picks the x of count vertices, step apart. In a grid with 4 vertices to a row, step 1 walks
// along the first row. The caller must keep (count - 1) * step inside the array, as the index is
// not checked.
std::vector<float> Xs(const std::vector<Vector3>& v, int count, int step) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(v[static_cast<size_t>(i * step)].x);
    return out;
}
// With step 4 this reads vertices 0, 4, 8 and 12, which is the first column of a 4 x 4 grid from
// top to bottom.
std::vector<float> Ys(const std::vector<Vector3>& v, int count, int step) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(v[static_cast<size_t>(i * step)].y);
    return out;
}

// The main view's library holds one 1024 x 512 atlas "ui" with a few frames.
class ZNAtlasSpriteTest : public MainViewFixture {
  protected:
    void SetUp() override {
        MainViewFixture::SetUp();
        library_ = view_->sceneObject()->AddComponent<ZNTextureLibrary>();
        auto atlas = std::make_shared<Quen::TextureAtlas>();
        atlas->name = "ui";
        atlas->meta.size = Rect(0, 0, 1024, 512);
        // These are the reciprocals of the size above, so a change to one has to be made to the
        // other.
        atlas->meta.invScale = Vector2(1.0f / 1024, 1.0f / 512);
        for (auto [name, rect] :
             {std::pair{"btn", Rect(256, 0, 128, 64)}, std::pair{"panel", Rect(0, 128, 64, 64)}}) {
            auto coords = std::make_shared<Quen::AtlasCoords>();
            coords->name = name;
            coords->frame = rect;
            atlas->frames.emplace(name, coords);
            // The map and the array share the same record, so both lookups, by name and by
            // position, lead to one object.
            atlas->frameArray.push_back(coords);
        }
        auto material = std::make_shared<platform::Material>(nullptr);
        // The loaded texture is half the declared size: frame rectangles stay in atlas pixels.
        material->SetMainTexture(std::make_shared<platform::Texture2D>(512, 256));
        atlas->material = material;
        library_->textureAtlases.push_back(atlas);
        RunFrames(1);
    }
    void TearDown() override {
        MainViewFixture::TearDown();
        ResetToolkitCaches();
    }
    // Every sprite made this way is called "sprite", and no engine frame is run; a test has to run
    // one, or assemble the mesh itself, before it looks at the mesh.
    template <class T>
    std::shared_ptr<T> Make(const std::function<void(T&)>& setUp = nullptr) {
        return MakeUnderView<T>("sprite", setUp);
    }
    bool Logged(const std::string& text) { return logs().Contains(LogLevel::Error, text); }

    std::shared_ptr<ZNTextureLibrary> library_;
};

TEST_F(ZNAtlasSpriteTest, AViewWithoutALibraryUsesTheOneAboveIt) {
    EXPECT_EQ(view_->Library(), library_.get());
    // The subview has no library of its own, so the lookup has to climb to the main view to find
    // this one.
    auto sub = MakeUnderView<GUIView>("subview");
    EXPECT_EQ(sub->Library(), library_.get());
}

TEST_F(ZNAtlasSpriteTest, AFrameShowsItsRectangleOfTheDeclaredAtlasSize) {
    auto sprite = Make<ZNAtlasSprite>([](ZNAtlasSprite& s) { s.sprite->name = "btn"; });
    // Blanks and tabs around the name are trimmed before the lookup, and the record carries the
    // trimmed name. The second argument is the atlas's position in the library's list.
    sprite->sprite = sprite->LoadSpriteFromAtlas("  btn\t", 0);
    EXPECT_EQ(sprite->sprite->name, "btn");
    EXPECT_EQ(sprite->sprite->coords.x, 256);
    RunFrames(1);
    const auto& uv = sprite->CurrentMesh()->uv();
    ASSERT_EQ(uv.size(), 4u);
    // The divisor is the declared 1024 x 512: 256 / 1024 = 0.25 and (256 + 128) / 1024 = 0.375
    // across, 1 - 64 / 512 = 0.875 at the bottom. Dividing by the loaded texture's 512 would put
    // the left edge at 0.5.
    EXPECT_EQ(uv[0], Vector2(0.25f, 1.0f));
    EXPECT_EQ(uv[3], Vector2(0.375f, 0.875f));
    // The size comes from the frame in atlas pixels, not from the texture.
    EXPECT_EQ(sprite->ResetSize(), Vector2(128, 64));
}

TEST_F(ZNAtlasSpriteTest, MissingAtlasOrFrameDrawsTheWholeTextureUnderTheName) {
    auto missingFrame = Make<ZNAtlasSprite>([](ZNAtlasSprite& s) { s.sprite->name = "nope"; });
    auto record = missingFrame->LoadSpriteFromAtlas("nope", 0);
    EXPECT_TRUE(Logged("Texture Atlas 'ui' does not contain 'nope'"));
    EXPECT_EQ(record->name, "nope");
    // The fallback rectangle takes the declared atlas width, not the 512 of the loaded texture, so
    // it stays in the same pixels as real frames.
    EXPECT_EQ(record->coords.width, 1024);

    // An index outside the library's list: logged, the empty record drawn, nothing breaks.
    auto badIndex = Make<ZNAtlasSprite>([](ZNAtlasSprite& s) {
        s.sprite->name = "btn";
        s.atlasIndex = 5;
    });
    RunFrames(1);
    EXPECT_TRUE(Logged("Texture Atlas is null"));
    ASSERT_NE(badIndex->CurrentMesh(), nullptr);
    auto empty = badIndex->LoadSpriteFromAtlas("btn", 5);
    EXPECT_EQ(empty->name, "btn");
    // Corner 0 at (0, 1) and corner 3 at (1, 0) span the whole texture. Even without an atlas the
    // record has usable uvs, which is why a mesh could be built above.
    EXPECT_EQ((*empty->uvs)[0], Vector2(0.0f, 1.0f));
    EXPECT_EQ((*empty->uvs)[3], Vector2(1.0f, 0.0f));
}

TEST_F(ZNAtlasSpriteTest, AMissingRecordAssemblesNothingAndKeepsTheMesh) {
    auto sprite = Make<ZNAtlasSprite>([](ZNAtlasSprite& s) { s.sprite->name = "btn"; });
    RunFrames(1);
    // The version changes when the mesh is rebuilt, so an equal number afterwards proves that
    // nothing was written, not merely that the result looks the same.
    uint64_t version = sprite->CurrentMesh()->version();
    sprite->sprite.reset();
    sprite->AssembleMesh();
    EXPECT_EQ(sprite->CurrentMesh()->version(), version);
    EXPECT_EQ(sprite->CurrentMesh()->vertexCount(), 4);
}

TEST_F(ZNAtlasSpriteTest, NineSliceBordersKeepTheirPixelsTimesTheScale) {
    // The order is left, right, top, bottom. On a quad of 100 x 40 the inner columns lie at 10 and
    // 100 - 20 = 80, and the inner rows at -5 and -(40 - 15) = -25, since y runs down from 0.
    ZNFrameSprite::Padding padding{10, 20, 5, 15};
    struct Case {
        Vector2 scale;
        std::vector<float> columns;
        std::vector<float> rows;
    } cases[] = {
        {{1, 1}, {0, 10, 80, 100}, {0, -5, -25, -40}},
        {{2, 1}, {0, 20, 160, 200}, {0, -5, -25, -40}},
    };
    for (const Case& c : cases) {
        VertArray verts = ZNFrameSprite::BuildVerts(Vector2(100, 40), padding, c.scale);
        ASSERT_EQ(verts->size(), 16u);
        EXPECT_EQ(Xs(*verts, 4, 1), c.columns);
        EXPECT_EQ(Ys(*verts, 4, 4), c.rows);
    }
    // Nine cells of two triangles give 9 * 6 = 54 indexes. A row has 4 vertices, so the one below
    // vertex i is i + 4: the first cell uses 0, 1, 4, 5 and the last 10, 11, 14, 15.
    IndexArray tris = ZNFrameSprite::BuildTris();
    ASSERT_EQ(tris->size(), 54u);
    EXPECT_EQ(std::vector<int32_t>(tris->begin(), tris->begin() + 6),
              (std::vector<int32_t>{1, 4, 0, 5, 4, 1}));
    EXPECT_EQ(std::vector<int32_t>(tris->end() - 6, tris->end()),
              (std::vector<int32_t>{11, 14, 10, 15, 14, 11}));
}

TEST_F(ZNAtlasSpriteTest, FrameSpritesQueueAnAlphaEvenWhenItIsTheSame) {
    auto frame = Make<ZNFrameSprite>();
    RunFrames(1);
    EXPECT_FALSE(frame->lockAspect);
    EXPECT_EQ(frame->CurrentMesh()->vertexCount(), 16);
    size_t queued = view_->refreshEvent.Count();
    // A plain sprite skips an unchanged alpha; a frame sprite queues a refresh regardless, so the
    // count must go up by one.
    frame->SetAlpha(frame->color.a);
    EXPECT_EQ(view_->refreshEvent.Count(), queued + 1);
}

TEST_F(ZNAtlasSpriteTest, AFrameAtlasSpriteCutsItsFrameOrTheWholeTexture) {
    auto named = Make<ZNFrameAtlasSprite>([](ZNFrameAtlasSprite& s) {
        s.sprite->name = "panel";
        s.padding = {16, 16, 16, 16};
    });
    auto unnamed = Make<ZNFrameAtlasSprite>([](ZNFrameAtlasSprite& s) { s.sprite->name = ""; });
    named->sprite = named->LoadSpriteFromAtlas("panel", 0);
    RunFrames(1);
    const auto& uv = named->CurrentMesh()->uv();
    ASSERT_EQ(uv.size(), 16u);
    EXPECT_EQ(uv[0], Vector2(0.0f, 0.75f));
    // Vertex 5 is the first inner corner, one border of 16 pixels in from the frame's corner at
    // (0, 128), hence 144 = 128 + 16. Vertex 15 is the far corner: 1 - 192 / 512 = 0.625.
    EXPECT_EQ(uv[5], Vector2(16.0f / 1024, 1.0f - 144.0f / 512));
    EXPECT_EQ(uv[15], Vector2(64.0f / 1024, 0.625f));
    // Without a name the 9-slice covers the whole texture: still 16 vertices.
    ASSERT_EQ(unnamed->CurrentMesh()->vertexCount(), 16);
    EXPECT_EQ(unnamed->CurrentMesh()->uv()[15], Vector2(1.0f, 0.0f));
    EXPECT_EQ(unnamed->CurrentMesh()->triangles().size(), 54u);
}

TEST_F(ZNAtlasSpriteTest, TilesRepeatFromTheTopLeftAndTheLastOnesAreCut) {
    auto tiled = Make<ZNTiledSprite>([](ZNTiledSprite& s) {
        s.size = Vector2(100, 50);
        s.tileSize = Vector2(20, 40);
        s.tileScale = Vector2(2, 1);
        // With this pivot the origin is the top left corner, so x grows to the right and y is
        // negative downwards in the positions below.
        s.SetPivot(SpritePivot::UpperLeft);
    });
    RunFrames(1);
    const platform::Mesh& mesh = *tiled->CurrentMesh();
    // Three columns of 40 and two rows of 40 over 100 x 50: six quads.
    ASSERT_EQ(mesh.vertexCount(), 24);
    EXPECT_EQ(mesh.triangles().size(), 36u);
    EXPECT_EQ(mesh.normals().size(), 24u);
    EXPECT_EQ(mesh.colors().size(), 24u);
    // Quads go row by row with 4 vertices each, so this is the third quad of the first row. It has
    // 20 of its 40 pixels left: the right edge stops at 1.0 and u at 0.5, while its height is
    // uncut.
    const size_t lastColumn = 4 * 2;
    EXPECT_EQ(mesh.vertices()[lastColumn + 3], Vector3(1.0f, -0.4f, 0));
    EXPECT_EQ(mesh.uv()[lastColumn + 3], Vector2(0.5f, 0.0f));
    // The sixth quad is cut both ways. Its row has 10 of 40 pixels left, so v runs from 1 down to
    // 1 - 10 / 40 = 0.75.
    const size_t lastQuad = 4 * 5;
    EXPECT_EQ(mesh.vertices()[lastQuad + 3], Vector3(1.0f, -0.5f, 0));
    EXPECT_EQ(mesh.uv()[lastQuad + 3], Vector2(0.5f, 0.75f));

    // tileOffset multiplies what each tile shows; a smaller size rebuilds with fewer quads.
    tiled->tileOffset = Vector2(2, 1);
    tiled->size = Vector2(40, 40);
    // Assembling directly applies the new fields without an engine frame. One tile of 40 x 40
    // fills the size exactly, and its right edge shows u = 1 * 2.
    tiled->AssembleMesh();
    ASSERT_EQ(tiled->CurrentMesh()->vertexCount(), 4);
    EXPECT_EQ(tiled->CurrentMesh()->uv()[3], Vector2(2.0f, 0.0f));
}

}  // namespace
}  // namespace town::test
