// Animated sprites: the frame grid, playback per wrap mode on fake time, and bad layouts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/LibraryComponents.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNAnimatedAtlasSprite.h"
#include "gui/toolkit/atlas/ZNAnimatedSprite.h"
#include "gui/toolkit/atlas/ZNGraphSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "support/MainViewFixture.h"
#include "support/ResourceFixture.h"
#include "support/ToolkitCaches.h"

namespace town::test {
namespace {

using platform::LogLevel;
using platform::Rect;
using platform::Vector2;
using platform::WrapMode;

// Engine frames of 0.1 s; a 200 x 150 texture holds a 4 x 3 grid of 50 x 50 frames, and the
// main view's library one 1024 x 512 atlas whose frame "sheet" starts at (200, 100).
class ZNAnimatedSpriteTest : public MainViewFixture {
  protected:
    // The base set-up runs first because it provides view_, which the next line uses. The library,
    // its atlas and the material are then in place before one engine frame is run, so sprites made
    // by a test start with the library present.
    void SetUp() override {
        MainViewFixture::SetUp();
        auto library = view_->sceneObject()->AddComponent<ZNTextureLibrary>();
        auto atlas = std::make_shared<Quen::TextureAtlas>();
        atlas->name = "ui";
        atlas->meta.size = Rect(0, 0, 1024, 512);
        auto coords = std::make_shared<Quen::AtlasCoords>();
        coords->name = "sheet";
        coords->frame = Rect(200, 100, 200, 150);
        // The frame goes into both containers through the same shared pointer: the map finds it by
        // name, the array keeps the order. A frame added to one of them alone would leave the two
        // out of step.
        atlas->frames.emplace("sheet", coords);
        atlas->frameArray.push_back(coords);
        auto atlasMaterial = std::make_shared<platform::Material>(nullptr);
        atlasMaterial->SetMainTexture(std::make_shared<platform::Texture2D>(1024, 512));
        atlas->material = atlasMaterial;
        library->textureAtlases.push_back(atlas);
        material_ = std::make_shared<platform::Material>(nullptr);
        material_->SetMainTexture(std::make_shared<platform::Texture2D>(200, 150));
        RunFrames(1);
    }
    // The view goes first and the toolkit caches are reset after it, so the next test starts
    // without entries left by this one.
    void TearDown() override {
        MainViewFixture::TearDown();
        ResetToolkitCaches();
    }
    // The shared material is set before the caller's setUp runs, so setUp may still replace it. No
    // engine frame is run here; a test that needs frames cut or a mesh built has to run one
    // itself.
    std::shared_ptr<ZNAnimatedSprite> Sprite(
        const std::function<void(ZNAnimatedSprite&)>& setUp = nullptr) {
        return MakeUnderView<ZNAnimatedSprite>("sprite", [&](ZNAnimatedSprite& s) {
            s.SetMaterial(material_);
            if (setUp) setUp(s);
        });
    }
    // The frame whose top-left uv the mesh shows, -1 for none.
    static int Shown(ZNAnimatedSprite& sprite) {
        // Works by comparing corners: frames hold fractions of the texture with y counted down,
        // while uvs count y up, hence 1 - y. Frame 6 at (0.5, 1/3) is recognised by the uv (0.5,
        // 2/3). With no frames the loop does not run, so the empty uv array is not touched and the
        // result is -1.
        const auto& uv = sprite.CurrentMesh()->uv();
        for (int i = 0; i < sprite.FrameCount(); ++i) {
            const Rect& f = (*sprite.frames)[static_cast<size_t>(i)];
            if (uv[0] == Vector2(f.x, 1.0f - f.y)) return i;
        }
        return -1;
    }
    // Records after running a frame, so the first entry is what is shown one engine frame after
    // the call, not what was shown at the call.
    std::vector<int> ShownOverFrames(ZNAnimatedSprite& sprite, int count) {
        std::vector<int> shown;
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            shown.push_back(Shown(sprite));
        }
        return shown;
    }

    std::shared_ptr<platform::Material> material_;
};

TEST_F(ZNAnimatedSpriteTest, FramesAreCutRowByRowFromTheTopLeft) {
    auto all = Sprite([](ZNAnimatedSprite& s) { s.startAutomatically = false; });
    auto five = Sprite([](ZNAnimatedSprite& s) {
        s.startAutomatically = false;
        s.frameLayout.count = 5;
    });
    RunFrames(1);
    ASSERT_EQ(all->FrameCount(), 12);
    // This sprite did not ask for a count, so cutting the grid writes the full 4 x 3 = 12 back
    // into its layout.
    EXPECT_EQ(all->frameLayout.count, 12);
    EXPECT_EQ((*all->frames)[1], Rect(0.25f, 0.0f, 0.25f, 1.0f / 3));
    // Index 6 in a grid of 4 columns is column 6 % 4 = 2 and row 6 / 4 = 1, so x = 2 * 0.25 and y
    // = 1 * 1/3.
    EXPECT_EQ((*all->frames)[6], Rect(0.5f, 1.0f / 3, 0.25f, 1.0f / 3));
    EXPECT_EQ((*all->frames)[11], Rect(0.75f, 2.0f / 3, 0.25f, 1.0f / 3));
    // A count below the grid size cuts the list short but not the frame size: frames stay a
    // quarter wide and a third high, and the fifth one opens the second row.
    ASSERT_EQ(five->FrameCount(), 5);
    EXPECT_EQ((*five->frames)[3], Rect(0.75f, 0.0f, 0.25f, 1.0f / 3));
    EXPECT_EQ((*five->frames)[4], Rect(0.0f, 1.0f / 3, 0.25f, 1.0f / 3));
    // The frame's uvs count y up from the bottom of the texture.
    UVArray uvs = all->FrameUVs(6);
    ASSERT_NE(uvs, nullptr);
    // Corner 0 is the top left and corner 3 the bottom right. Frame 6 covers y from 1/3 to 2/3
    // downwards, which turns into 1 - 1/3 = 2/3 for its top and 1 - 2/3 = 1/3 for its bottom.
    EXPECT_EQ((*uvs)[0], Vector2(0.5f, 2.0f / 3));
    EXPECT_EQ((*uvs)[3], Vector2(0.75f, 1.0f / 3));
    // Valid indexes are 0 to 11. The first one past the end gives null and a warning, so callers
    // must check before using the array.
    EXPECT_EQ(all->FrameUVs(12), nullptr);
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "frame 12 out of range"));
}

TEST_F(ZNAnimatedSpriteTest, EachWrapModeShowsItsFrameOrder) {
    // The length of shown decides how many engine frames a case runs, one entry for each.
    // playingAfter is compared with the flag after the last of them.
    struct Case {
        const char* what;
        int32_t wrap;
        Vector2 layout;
        double step;
        int32_t fps;
        std::vector<int> shown;
        bool playingAfter;
    } cases[] = {
        {"loop", 2, {3, 1}, 0.1, 10, {0, 1, 2, 0, 1, 2, 0}, true},
        {"0.1 s a frame with 0.05 s frames", 2, {3, 1}, 0.05, 10, {0, 0, 1, 1, 2, 2, 0}, true},
        {"ping-pong of 5", 4, {5, 1}, 0.1, 10, {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2}, true},
        {"ping-pong of 2", 4, {2, 1}, 0.1, 10, {0, 1, 0, 1, 0}, true},
        {"ping-pong of 1", 4, {1, 1}, 0.1, 10, {0, 0, 0, 0}, true},
        {"once holds the last", 1, {3, 1}, 0.1, 10, {0, 1, 2, 2, 2}, false},
        {"clamp forever holds the last", 8, {3, 1}, 0.1, 10, {0, 1, 2, 2, 2}, false},
        {"default goes back to 0", 0, {3, 1}, 0.1, 10, {0, 1, 2, 0, 0}, false},
        {"0 fps holds the first for ever", 2, {3, 1}, 0.1, 0, {0, 0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The step is set before the sprite exists, so its playback is timed by it from the start.
        // At 10 frames per second a frame lasts 0.1 s, so steps of 0.05 s show each one twice.
        clock().SetStep(c.step);
        auto sprite = Sprite([&](ZNAnimatedSprite& s) {
            s.wrapMode = static_cast<WrapMode>(c.wrap);
            s.frameLayout.layout = c.layout;
            s.framesPerSecond = c.fps;
        });
        // Ping-pong shows its end frames once per turn: 5 frames repeat after 8 steps (0 1 2 3 4 3
        // 2 1) and 2 frames after 2. A single frame has nowhere to turn and stays at 0 while still
        // playing.
        EXPECT_EQ(ShownOverFrames(*sprite, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(sprite->IsPlaying, c.playingAfter);
        // The sprite is dropped and one more frame run before the next case, so that two cases do
        // not have sprites playing side by side.
        platform::SceneObject::Destroy(sprite->sceneObject());
        RunFrames(1);
    }
}

TEST_F(ZNAnimatedSpriteTest, DefaultKeepsTheLastNumberWhileShowingTheFirstFrame) {
    auto sprite = Sprite([](ZNAnimatedSprite& s) {
        s.wrapMode = WrapMode::Default;
        s.frameLayout.layout = Vector2(3, 1);
    });
    // The returned list is not needed. As in the table's default row, the mesh goes 0, 1, 2, 0, 0,
    // so playback is over and the first frame is back by the time of the checks.
    ShownOverFrames(*sprite, 5);
    EXPECT_EQ(Shown(*sprite), 0);
    EXPECT_EQ(sprite->currentFrame, 2);
}

TEST_F(ZNAnimatedSpriteTest, StopLeavesPlayingSetAndAStartBeginsAgainAtZero) {
    auto sprite = Sprite();
    EXPECT_EQ(ShownOverFrames(*sprite, 4), (std::vector<int>{0, 1, 2, 3}));
    sprite->StopAnimation();
    // IsPlaying does not tell a stopped sprite from a running one: StopAnimation halts the steps
    // but leaves the flag up. The frozen frame 3 below is what proves the stop.
    EXPECT_TRUE(sprite->IsPlaying);
    EXPECT_EQ(ShownOverFrames(*sprite, 2), (std::vector<int>{3, 3}));
    sprite->StartAnimation();
    // Starting shows frame 0 at once, without an engine frame in between. That is why the next
    // list begins at 1, whereas a sprite that starts by itself has 0 as its first entry.
    EXPECT_EQ(Shown(*sprite), 0);
    EXPECT_EQ(ShownOverFrames(*sprite, 2), (std::vector<int>{1, 2}));
    // Clearing the flag from outside ends the animation at its next step, on the frame shown.
    sprite->IsPlaying = false;
    EXPECT_EQ(ShownOverFrames(*sprite, 3), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(sprite->currentFrame, 2);
}

TEST_F(ZNAnimatedSpriteTest, AnUnknownWrapModeReplaysTheLastChoiceOrNothing) {
    auto sprite = Sprite([](ZNAnimatedSprite& s) { s.wrapMode = static_cast<WrapMode>(3); });
    // No mode was chosen before, so there is nothing to fall back on: frame 0 stays, an error is
    // logged and the playing flag ends up false.
    EXPECT_EQ(ShownOverFrames(*sprite, 2), (std::vector<int>{0, 0}));
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "Unknown wrap mode 3"));
    EXPECT_FALSE(sprite->IsPlaying);

    sprite->wrapMode = WrapMode::Loop;
    sprite->StartAnimation();
    EXPECT_EQ(ShownOverFrames(*sprite, 2), (std::vector<int>{1, 2}));
    sprite->StopAnimation();
    // Loop is now the remembered choice. Going back to the unknown mode therefore plays on as a
    // loop, giving 1, 2 where the first attempt gave 0, 0.
    sprite->wrapMode = static_cast<WrapMode>(3);
    sprite->StartAnimation();
    EXPECT_EQ(ShownOverFrames(*sprite, 2), (std::vector<int>{1, 2}));
}

TEST_F(ZNAnimatedSpriteTest, ALayoutWithoutFramesIsAnErrorAndPlaysNothing) {
    // Zero columns times three rows makes zero frames, although one of the two numbers is usable.
    auto sprite = Sprite([](ZNAnimatedSprite& s) { s.frameLayout.layout = Vector2(0, 3); });
    RunFrames(3);
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "frame layout gives no frames: sprite"));
    EXPECT_EQ(sprite->FrameCount(), 0);
    EXPECT_FALSE(sprite->IsPlaying);
    // An explicit start is refused in the same way as the automatic one, so the flag cannot claim
    // playback over an empty frame list.
    sprite->StartAnimation();
    EXPECT_FALSE(sprite->IsPlaying);
    // The quad is still built, without uvs of a frame.
    EXPECT_EQ(sprite->CurrentMesh()->vertexCount(), 4);
}

TEST_F(ZNAnimatedSpriteTest, AnAtlasSpriteCutsItsGridFromItsFrameCorner) {
    auto sprite = MakeUnderView<ZNAnimatedAtlasSprite>("atlas", [](ZNAnimatedAtlasSprite& s) {
        // The record as a template gives it: the frame's name and rectangle.
        s.sprite->name = "sheet";
        // Unlike the plain sprite's fractions, frames here are cut in atlas pixels and offset by
        // this corner. It matches the library's "sheet" frame.
        s.sprite->coords = Rect(200, 100, 200, 150);
        s.startAutomatically = false;
    });
    RunFrames(1);
    ASSERT_EQ(sprite->FrameCount(), 12);
    // Index 9 is column 9 % 4 = 1 and row 9 / 4 = 2, so x = 200 + 1 * 50 and y = 100 + 2 * 50.
    EXPECT_EQ((*sprite->frames)[9], Rect(250, 200, 50, 50));  // column 1, row 2
    UVArray uvs = sprite->FrameUVs(9);
    // Both sides are pointers: the array handed back is the one the sprite holds as uvs, not a
    // separate copy.
    EXPECT_EQ(uvs, sprite->uvs);
    EXPECT_EQ((*uvs)[0], Vector2(250.0f / 1024, 1.0f - 200.0f / 512));
    sprite->StartAnimation();
    RunFrames(1);
    // The start shows frame 0 and the engine frame moves on to frame 1, whose corner is x = 200 +
    // 50 = 250 and y = 100. Frame 0 would give x = 200.
    EXPECT_EQ(sprite->CurrentMesh()->uv()[0], Vector2(250.0f / 1024, 1.0f - 100.0f / 512));
}

TEST_F(ZNAnimatedSpriteTest, AnAtlasSpriteWithoutARecordStaysUnloaded) {
    auto missing = MakeUnderView<ZNAnimatedAtlasSprite>(
        "lost", [](ZNAnimatedAtlasSprite& s) { s.sprite.reset(); });
    auto unnamed = MakeUnderView<ZNAnimatedAtlasSprite>(
        "whole", [](ZNAnimatedAtlasSprite& s) { s.sprite->name = ""; });
    // Both sprites go through loading here. The one without a record logs its error and stops
    // before it counts as loaded; the other one gets a mesh.
    RunFrames(2);
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "null sprite being assembled: lost"));
    EXPECT_FALSE(missing->loaded);
    EXPECT_FALSE(missing->IsPlaying);
    // A record without a name shows the whole texture and has no frames to play.
    ASSERT_NE(unnamed->CurrentMesh(), nullptr);
    EXPECT_EQ(unnamed->CurrentMesh()->uv()[3], Vector2(1.0f, 0.0f));
    EXPECT_EQ(unnamed->FrameCount(), 0);
    EXPECT_FALSE(unnamed->IsPlaying);
}

// Runs without a main view: the test compares field values on an instantiated copy and needs no
// frames or meshes.
class AnimatedSpriteTemplateTest : public ResourceFixture {};

TEST_F(AnimatedSpriteTemplateTest, AnimationAndGraphSettingsReadFromATemplate) {
    // Registration comes before the template is loaded and instantiated, because the template
    // refers to components by type name.
    LibraryComponents::Register();
    WriteResource("Prefabs/GUI/Spinner.template", R"({
        "name": "Spinner",
        "components": [
            {"type": "ZNAnimatedAtlasSprite", "fields": {
             "sprite": {"name": "spinner_00", "coords": [64, 32, 32, 32]},
             "frameLayout": {"size": [32, 32], "layout": [4, 3]}, "framesPerSecond": 12,
             "wrapMode": 4, "startAutomatically": false}},
            {"type": "ZNGraphSprite", "fields": {"samplesPerPoint": 2, "pointSpacing": 8,
             "lineWidth": 2, "deskew": true, "yMin": -1, "yMax": 3}}
        ]})");
    auto found = platform::Resources::Load<platform::ObjectTemplate>("Prefabs/GUI/Spinner");
    ASSERT_NE(found, nullptr);
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(found);
    auto spinner = copy->GetComponent<ZNAnimatedAtlasSprite>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->sprite->coords, Rect(64, 32, 32, 32));
    EXPECT_EQ(spinner->frameLayout.size, Vector2(32, 32));
    EXPECT_EQ(spinner->frameLayout.layout, Vector2(4, 3));
    // The template gives no count, so it keeps 0. The number of frames is filled in when the grid
    // is cut, and no frame is run here.
    EXPECT_EQ(spinner->frameLayout.count, 0);
    EXPECT_EQ(spinner->framesPerSecond, 12);
    // The template stores the mode as the number 4, which has to arrive as the enum value.
    EXPECT_EQ(spinner->wrapMode, WrapMode::PingPong);
    EXPECT_FALSE(spinner->startAutomatically);
    auto graph = copy->GetComponent<ZNGraphSprite>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->samplesPerPoint, 2);
    EXPECT_EQ(graph->pointSpacing, 8.0f);
    EXPECT_EQ(graph->lineWidth, 2.0f);
    EXPECT_TRUE(graph->deskew);
    EXPECT_EQ(graph->yMin, -1.0f);
    EXPECT_EQ(graph->yMax, 3.0f);
}

}  // namespace
}  // namespace town::test
