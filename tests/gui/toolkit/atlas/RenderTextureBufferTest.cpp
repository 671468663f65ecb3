// Render-texture buffers: the quadtree packer, format choice, drawing, the manager's buffers
// and the graph texture.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/GraphTexture.h"
#include "gui/toolkit/atlas/RenderTextureBuffer.h"
#include "gui/toolkit/atlas/RenderTextureManager.h"
#include "gui/toolkit/atlas/UVMapTree.h"
#include "platform/engine/FrameRenderer.h"
#include "platform/engine/Material.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Texture2D.h"
#include "services/sync/KXSettings.h"
#include "support/EngineFixture.h"

namespace town::test {
namespace {

using platform::LogLevel;
using platform::RenderTextureFormat;
using platform::Vector2;
using Quality = RenderTextureBuffer::QualityMode;

// The name is what the recording renderer writes in its log, so it tells the draws apart.
std::shared_ptr<platform::Texture2D> Texture(const char* name, int width, int height) {
    auto texture = std::make_shared<platform::Texture2D>(width, height);
    texture->name = name;
    return texture;
}

// Searches the console output, which is kept apart from the engine log lines that LogCapture holds
// by level.
bool ConsoleHas(const std::string& text) {
    return LogCapture::ConsoleLog().find(text) != std::string::npos;
}

TEST(UVMapTreeTest, TexturesGoToTheSmallestNodeThatHoldsThemScanningTopLeftFirst) {
    LogCapture logs;
    UVMapTree tree(Vector2(1024, 1024), -1);
    // Halving runs from 1024 down to 4, which makes 9 layers; starting at 4096 adds two more. Both
    // -1 and 0 as the depth mean all layers.
    ASSERT_EQ(tree.NodeLayers.size(), 9u);
    EXPECT_EQ(tree.NodeLayers.front(), Vector2(1024, 1024));
    EXPECT_EQ(tree.NodeLayers.back(), Vector2(4, 4));
    EXPECT_EQ(UVMapTree(Vector2(4096, 4096), 0).NodeLayers.size(), 11u);

    // A node is a square from the halving layers: 500 px needs a 512 node and 100 px a 128 node,
    // which sets the distance to the next place. 600 px exceeds 512, half the side, and is
    // refused. In the last case four 512 nodes fill the tree, so 300 px, which also needs a 512
    // node, finds no room.
    struct Case {
        const char* what;
        std::vector<Vector2> sizes;
        // The position is checked on failure too, because AddTexture writes it either way: (0, 0)
        // for a texture that is too large, and the last node tried for a full tree.
        std::vector<std::pair<bool, Vector2>> placed;
    } cases[] = {
        {"larger than half the side", {{600, 300}}, {{false, {0, 0}}}},
        {"two into 512 nodes", {{500, 100}, {500, 100}}, {{true, {0, 0}}, {true, {512, 0}}}},
        {"two into 128 nodes", {{100, 100}, {100, 100}}, {{true, {0, 0}}, {true, {128, 0}}}},
        {"the fifth 512 has no room",
         {{512, 512}, {512, 512}, {512, 512}, {512, 512}, {300, 300}},
         {{true, {0, 0}},
          {true, {512, 0}},
          {true, {0, 512}},
          {true, {512, 512}},
          {false, {512, 512}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each case, since textures placed earlier would shift the later positions.
        UVMapTree fresh(Vector2(1024, 1024), -1);
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            // No node lies at (-1, -1), so a position left unwritten would show.
            Vector2 uvs(-1, -1);
            EXPECT_EQ(fresh.AddTexture(c.sizes[i], uvs), c.placed[i].first) << i;
            EXPECT_EQ(uvs, c.placed[i].second) << i;
        }
    }
    EXPECT_TRUE(ConsoleHas("Cull Branch"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Clip Branch"));
}

TEST(UVMapTreeTest, BadSizesAreErrors) {
    LogCapture logs;
    UVMapTree oblong(Vector2(1024, 512), -1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "UVMapTree initial size X must same as Y"));
    Vector2 uvs;
    // The bad size is only logged by the constructor; the tree exists all the same, and refuses
    // each texture offered here.
    EXPECT_FALSE(oblong.AddTexture(Vector2(10, 10), uvs));
    // A tree of one layer has no children to place in.
    UVMapTree single(Vector2(64, 64), 1);
    EXPECT_FALSE(single.AddTexture(Vector2(10, 10), uvs));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Invalid Texture Depth Reached: > (64.0, 64.0)"));
}

TEST(UVMapTreeTest, ATextureUnderHalfTheSmallestNodeTakesOneAndSpoilsNothing) {
    LogCapture logs;
    UVMapTree tree(Vector2(1024, 1024), -1);
    Vector2 uvs;
    EXPECT_TRUE(tree.AddTexture(Vector2(1, 1), uvs));
    EXPECT_EQ(uvs, Vector2(0, 0));
    EXPECT_TRUE(tree.AddTexture(Vector2(2, 1), uvs));
    // The 1 x 1 texture uses up a whole 4 x 4 node, so the next one starts at x = 4.
    EXPECT_EQ(uvs, Vector2(4, 0));
    EXPECT_TRUE(logs.Texts(LogLevel::Error).empty());
    // The rest of the tree still takes large textures.
    EXPECT_TRUE(tree.AddTexture(Vector2(500, 100), uvs));
    // The first 512 node now has small textures inside it and cannot be given out whole, so the
    // large one goes to its right.
    EXPECT_EQ(uvs, Vector2(512, 0));
}

TEST(UVMapTreeTest, PerNodeLinesAreNotMadeWhileDebugLoggingIsOff) {
    LogCapture logs;
    // Both switches are global, so their values are saved here and put back before the checks.
    const auto level = MVUtils::LOG_LEVEL.load();
    const bool console = KXSettings::ConsoleLoggingEnabled;
    MVUtils::LOG_LEVEL = MVUtils::LogLevel::WARN;
    KXSettings::ConsoleLoggingEnabled = false;
    UVMapTree tree(Vector2(1024, 1024), -1);
    Vector2 uvs;
    // One texture that fits and one that does not, so that both the leaf messages and the cull
    // messages would have had cause to appear.
    EXPECT_TRUE(tree.AddTexture(Vector2(100, 100), uvs));
    EXPECT_FALSE(tree.AddTexture(Vector2(600, 100), uvs));
    MVUtils::LOG_LEVEL = level;
    KXSettings::ConsoleLoggingEnabled = console;
    EXPECT_FALSE(ConsoleHas("TestLeaf"));
    EXPECT_FALSE(ConsoleHas("Cull Branch"));
    EXPECT_TRUE(logs.Lines().empty());
}

// A recording null renderer receives the immediate drawing.
class RenderTextureBufferTest : public EngineFixture {
  protected:
    void SetUp() override { platform::FrameRenderer::SetRenderer(&renderer_); }
    // The renderer is registered by address, so it is taken off before the fixture, and renderer_
    // with it, is destroyed. The active manager goes first, while the renderer is still set.
    void TearDown() override {
        Quen::RenderTextureManager::DestroyActive();
        platform::FrameRenderer::SetRenderer(nullptr);
        platform::RenderTexture::ResetDevice();
        EngineFixture::TearDown();
    }
    std::vector<std::string> Errors() { return logs().Texts(LogLevel::Error); }

    platform::NullRenderer renderer_{true};
};

TEST_F(RenderTextureBufferTest, TheFormatComesFromTheModeOrTheNextOneUp) {
    using F = RenderTextureFormat;
    // The search starts at the asked mode and climbs, logging an error for each mode without a
    // supported format. VeryLow with only ARGB32 fails at VeryLow and Low, then finds the format
    // higher up, but keeps its own side of 1024. High with only Depth runs out after VeryHigh, and
    // the Depth format then marks that nothing was made.
    struct Case {
        const char* what;
        std::set<F> supported;
        Quality mode;
        bool made;
        F format;
        int side;
        std::vector<std::string> errors;
    } cases[] = {
        {"the first candidate",
         {F::ARGB1555, F::ARGB32},
         Quality::Low,
         true,
         F::ARGB1555,
         1024,
         {}},
        {"a higher mode's format, the mode's size",
         {F::ARGB32},
         Quality::VeryLow,
         true,
         F::ARGB32,
         1024,
         {"No Valid Render Format Found For Quality: VeryLow",
          "No Valid Render Format Found For Quality: Low"}},
        {"none at all",
         {F::Depth},
         Quality::High,
         false,
         F::Depth,
         0,
         {"No Valid Render Format Found For Quality: High",
          "No Valid Render Format Found For Quality: VeryHigh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The error list is compared whole, so lines from the previous case must go first.
        logs().ClearLines();
        platform::RenderTexture::SetSupportedFormats(c.supported);
        RenderTextureBuffer buffer;
        EXPECT_EQ(buffer.Create(c.mode, false), c.made);
        EXPECT_EQ(buffer.mTextureFormat, c.format);
        EXPECT_EQ(Errors(), c.errors);
        if (c.made) {
            ASSERT_NE(buffer.Texture(), nullptr);
            EXPECT_EQ(buffer.Texture()->width(), c.side);
            EXPECT_EQ(buffer.Texture()->format(), c.format);
            EXPECT_FALSE(buffer.Texture()->useMipMap);
            EXPECT_TRUE(buffer.Texture()->IsCreated());
        } else {
            EXPECT_EQ(buffer.Texture(), nullptr) << "never a buffer in the depth format";
            // A buffer whose creation failed can still be called; it just refuses textures.
            EXPECT_FALSE(buffer.AddTexture(Texture("a", 8, 8), false, true));
        }
    }
    EXPECT_EQ(RenderTextureBuffer::SettingsForMode(Quality::Medium).Width, 2048);
    // A value outside the enum gives settings of zero width instead of another mode's settings.
    EXPECT_EQ(RenderTextureBuffer::SettingsForMode(static_cast<Quality>(7)).Width, 0);
}

TEST_F(RenderTextureBufferTest, QueuedTexturesAreDrawnAtTheirPlacesInOrder) {
    RenderTextureBuffer buffer;
    ASSERT_TRUE(buffer.Create(Quality::Low, true));
    // Named only after Create, which is why the clearing made by Create is logged with an empty
    // target name and the later drawing with "buffer".
    buffer.Texture()->name = "buffer";
    EXPECT_FALSE(buffer.AddTexture(Texture("flat", 0, 16), false, true));
    EXPECT_FALSE(buffer.AddTexture(nullptr, false, false));
    EXPECT_TRUE(buffer.AddTexture(Texture("now", 100, 100), false, true));
    EXPECT_TRUE(buffer.AddTexture(Texture("later", 500, 100), false, false));
    // With false as the last argument a texture is queued unplaced, so even this one is accepted,
    // and it is skipped at the update. With true the place is sought at once, so the same size is
    // refused below.
    EXPECT_TRUE(buffer.AddTexture(Texture("too big", 600, 100), false, false));
    EXPECT_FALSE(buffer.AddTexture(Texture("refused", 600, 100), false, true));
    // Now, later and too big; the zero-width, null and refused ones never stay in the queue.
    ASSERT_EQ(buffer.mTexturesToAdd.size(), 3u);
    buffer.UpdateRenderTexture();
    // The first pixel matrix runs from 1024 at the bottom to 0 at the top, so positions count down
    // from the top left. "later" needs a 512 node, and the first already holds "now", so it lands
    // at x = 512. At the end the matrix and the screen target are put back.
    EXPECT_EQ(renderer_.ImmediateLog(),
              (std::vector<std::string>{
                  "target \"\"", "clear depth color RGBA(1.000, 1.000, 1.000, 1.000)",
                  "target screen", "target \"buffer\"", "pixels 0.00 1024.00 1024.00 0.00",
                  "texture \"now\" (0.00, 0.00, 100.00, 100.00)",
                  "texture \"later\" (512.00, 0.00, 500.00, 100.00)", "pixels 0.00 1.00 0.00 1.00",
                  "target screen"}));
    EXPECT_TRUE(buffer.mTexturesToAdd.empty());
    // The refused record went back to the pool; drawn ones do not.
    EXPECT_EQ(buffer.mPendingWarehouse.size(), 1u);
    renderer_.ClearImmediateLog();
    // With an empty queue the update does not even switch the render target.
    buffer.UpdateRenderTexture();
    EXPECT_TRUE(renderer_.ImmediateLog().empty());
}

TEST_F(RenderTextureBufferTest, TheManagerFillsUpToFourBuffersEachShownOnAPlane) {
    Quen::RenderTextureManager::CreateActive(Quality::VeryLow);
    // A manager is already active, so this second call changes nothing and the quality stays
    // VeryLow.
    Quen::RenderTextureManager::CreateActive(Quality::High);
    Quen::RenderTextureManager* manager = Quen::RenderTextureManager::Active();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->mQuality, Quality::VeryLow);
    EXPECT_FALSE(manager->AddTexture(Texture("flat", 0, 16), false, true));
    EXPECT_TRUE(manager->mBufferList.empty()) << "no buffer made for nothing";

    // A 1024 buffer has room for four 512 squares, so 16 textures fill four buffers exactly. Each
    // is drawn as it is added, which the draw count shows without an update.
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(manager->AddTexture(Texture("quarter", 512, 512), false, true)) << i;
    EXPECT_EQ(manager->mBufferList.size(), 4u);
    EXPECT_EQ(renderer_.textureDrawCount(), 16);
    // The seventeenth texture finds the buffers full and their number at its limit, so it is
    // refused.
    EXPECT_FALSE(manager->AddTexture(Texture("quarter", 512, 512), false, true));
    EXPECT_EQ(manager->mBufferList.size(), 4u) << "a fifth buffer is never made";

    platform::SceneObjectPtr plane = scene().Find("Buffer_1");
    ASSERT_NE(plane, nullptr);
    auto material = plane->GetComponent<platform::Renderer>()->sharedMaterial();
    ASSERT_NE(material, nullptr);
    // Planes are numbered from 1 and the list from 0, so Buffer_1 shows the first entry.
    EXPECT_EQ(material->mainTexture(), manager->mBufferList[0]->Texture());
    EXPECT_NE(scene().Find("Buffer_4"), nullptr);
    EXPECT_EQ(scene().Find("Buffer_5"), nullptr);

    // Queued without drawing: drawn at the next update.
    Quen::RenderTextureManager::DestroyActive();
    EXPECT_EQ(Quen::RenderTextureManager::Active(), nullptr);
    Quen::RenderTextureManager::CreateActive(Quality::Low);
    manager = Quen::RenderTextureManager::Active();
    // The renderer keeps counting across managers, so the count so far is the base for what
    // follows.
    const int64_t drawn = renderer_.textureDrawCount();
    EXPECT_TRUE(manager->AddTexture(Texture("icon", 64, 64), false, false));
    EXPECT_EQ(renderer_.textureDrawCount(), drawn);
    manager->UpdateRenderBuffers();
    EXPECT_EQ(renderer_.textureDrawCount(), drawn + 1);
}

TEST_F(RenderTextureBufferTest, ABufferTheDeviceCannotMakeLeavesTheList) {
    // Low quality asks for a side of 1024, so a limit of 512 makes the creation fail.
    platform::RenderTexture::SetMaxTextureSize(512);
    Quen::RenderTextureManager::CreateActive(Quality::Low);
    Quen::RenderTextureManager* manager = Quen::RenderTextureManager::Active();
    EXPECT_FALSE(manager->AddTexture(Texture("icon", 64, 64), false, true));
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "RenderTexture failed to be created"));
    EXPECT_TRUE(manager->mBufferList.empty());
    // The failed buffer leaves neither a list entry nor a plane in the scene.
    EXPECT_EQ(scene().Find("Buffer_1"), nullptr);
    platform::RenderTexture::SetMaxTextureSize(4096);
    // The same manager recovers as soon as the device allows the size, because the failed buffer
    // was not kept in the list.
    EXPECT_TRUE(manager->AddTexture(Texture("icon", 64, 64), false, true));
    EXPECT_EQ(manager->mBufferList.size(), 1u);
}

TEST(GraphTextureTest, ValuesArePlottedAndThoseAboveTheTopDrawnRedOnIt) {
    const platform::Color background(0, 0, 0, 1);
    const platform::Color pen(0, 1, 0, 1);
    GraphTexture graph(Vector2(50, 20), background, pen);
    ASSERT_EQ(graph.texture()->width(), 50);
    EXPECT_FALSE(graph.texture()->mipmap());
    EXPECT_EQ(graph.blankTexture->GetPixel(3, 3), background);
    // limits 100 x 100 over 50 x 20: x halves, y is a fifth.
    graph.Draw({10, 50, -5, 500});
    // Value number i goes to x = i x 50 / 100 and y = value x 20 / 100. So 10 lands at (0, 2) and
    // 50 at y 10. The third value, -5, would be at y -1 and is not drawn. 500 would be at y 100,
    // so it is put on the top row, 19, in red, and offScale is set.
    const platform::Texture2D& tex = *graph.texture();
    EXPECT_EQ(tex.GetPixel(0, 2), pen);
    EXPECT_EQ(tex.GetPixel(0, 10), pen);                   // x 0.5 rounds to the even 0
    EXPECT_EQ(tex.GetPixel(2, 19), platform::Color::red);  // x 1.5 rounds to the even 2
    EXPECT_TRUE(graph.offScale);
    EXPECT_EQ(tex.GetPixel(1, 0), background) << "below the graph: dropped";
    // Draw paints the working texture only; the blank one must stay unpainted, since each draw
    // starts from it.
    EXPECT_EQ(graph.blankTexture->GetPixel(0, 2), background);
    // A new draw starts from the blank texture.
    graph.Draw({});
    EXPECT_EQ(graph.texture()->GetPixel(2, 19), background);
}

TEST(GraphTextureTest, ACircleOutlineHasItsEightfoldPixels) {
    const platform::Color black(0, 0, 0, 1);
    const platform::Color white(1, 1, 1, 1);
    // With the centre at 5 and radius 2 the outline spans 3 to 7, so 11 x 11 leaves a free border
    // where stray pixels would show.
    GraphTexture graph(Vector2(11, 11), black, white);
    platform::Texture2D& tex = *graph.texture();
    graph.Circle(tex, 5, 5, 2, white);
    // The whole texture is scanned into a set, so extra pixels fail the test as well as missing
    // ones. Expected are the four axis points and the eight mirrored copies of (1, 2), twelve in
    // all; the corners such as (7, 7) stay black.
    std::set<std::pair<int, int>> painted;
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x) {
            if (tex.GetPixel(x, y) == white) painted.insert({x, y});
        }
    }
    EXPECT_EQ(painted, (std::set<std::pair<int, int>>{{5, 7},
                                                      {5, 3},
                                                      {7, 5},
                                                      {3, 5},
                                                      {6, 7},
                                                      {4, 7},
                                                      {6, 3},
                                                      {4, 3},
                                                      {7, 6},
                                                      {7, 4},
                                                      {3, 6},
                                                      {3, 4}}));
}

}  // namespace
}  // namespace town::test
