// Animated sprites and their shared animation model: world sizes and state entries read from
// blueprints, and quad sprites sized and textured from the atlas.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "presentation/BasicSprite.h"
#include "presentation/MVAnimatedSprite.h"
#include "presentation/MVSpriteAnimationSetting.h"
#include "presentation/SpriteAnimationModel.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/WorldAtlasFixture.h"

namespace town::test {
namespace {

using Loop = ULSpriteAnimationSetting::LoopMode;

// The result is a shared dictionary, so a test can hand an entry to the model and still read keys
// from it afterwards.
DictPtr Data(std::string_view json) { return Json::Parse(json).AsDictionary(); }

// Each test gets its own empty model, so states stored by one test never count as duplicates in
// another.
class SpriteAnimationModelTest : public ::testing::Test {
  protected:
    // Stores one entry in model_ and returns the setting kept under its name. The entry must have
    // a "name" and be accepted: at() throws when nothing was stored under it, so entries that are
    // meant to be skipped cannot go through this helper.
    std::shared_ptr<MVSpriteAnimationSetting> Add(std::string_view json) {
        DictPtr entry = Data(json);
        model_.AddAnimationDataWithBlueprint(entry);
        return std::dynamic_pointer_cast<MVSpriteAnimationSetting>(
            model_.animationHashtable.at(entry->Get("name").AsString()));
    }

    // Members are built in this order and destroyed in reverse, so guard_ spans the whole life of
    // the log capture, the atlas and the model. Keep it first.
    StaticStateGuard guard_;
    LogCapture logs_;
    WorldAtlasFixture atlas_;
    SpriteAnimationModel model_;
};

TEST(MVAnimatedSpriteTest, CalcWorldSize) {
    // The size is pixels times scale times 0.1302: 100 * 1 gives 13.02, and 128 * 0.5 gives 64 *
    // 0.1302 = 8.3328.
    EXPECT_DOUBLE_EQ(MVAnimatedSprite::CalcWorldSize(100, 1), 13.02);
    EXPECT_DOUBLE_EQ(MVAnimatedSprite::CalcWorldSize(256, 1), 33.3312);
    EXPECT_DOUBLE_EQ(MVAnimatedSprite::CalcWorldSize(128, 0.5), 8.3328);
}

// An absent key leaves its field at the default: one cell, one frame per second, no looping, unit
// scale. The optional texts stay unset rather than becoming empty.
TEST_F(SpriteAnimationModelTest, OnlyTheNameKeepsEveryDefault) {
    auto s = Add(R"({"name": "default"})");
    EXPECT_FALSE(s->resourceName.has_value());
    EXPECT_FALSE(s->texture.has_value());
    EXPECT_FLOAT_EQ(s->cellWidth, 1.0f);
    EXPECT_EQ(s->cellColumns, 1);
    EXPECT_EQ(s->cellCount, 1);
    EXPECT_EQ(s->framesPerSecond, 1);
    EXPECT_EQ(s->loopMode, Loop::None);
    EXPECT_FALSE(s->hasQuad);
    // The width is 1 even without a "quad" entry, so hasQuad is what tells a given size from the
    // default one.
    EXPECT_EQ(s->width, 1);
    EXPECT_FLOAT_EQ(s->scale.y, 1.0f);
}

TEST_F(SpriteAnimationModelTest, ReadsEveryKey) {
    auto s = Add(R"({"name": "walk", "material": "Materials/unique/walk", "top": 0.25,
                     "left": 0.5, "width": 0.25, "height": 0.5, "start": 2, "columns": 4,
                     "count": 8, "fps": 10, "loop": true, "fliph": true, "flipv": false,
                     "quad": {"width": 30, "height": 40}, "scale": {"x": 2.0}})");
    EXPECT_EQ(s->resourceName, "Materials/unique/walk");
    EXPECT_FLOAT_EQ(s->cellTop, 0.25f);
    EXPECT_FLOAT_EQ(s->cellLeft, 0.5f);
    EXPECT_FLOAT_EQ(s->cellHeight, 0.5f);
    EXPECT_EQ(s->cellStartColumn, 2);
    EXPECT_EQ(s->cellColumns, 4);
    EXPECT_EQ(s->cellCount, 8);
    EXPECT_EQ(s->framesPerSecond, 10);
    // The JSON boolean true becomes the enum value Loop; without the key the mode is None.
    EXPECT_EQ(s->loopMode, Loop::Loop);
    EXPECT_TRUE(s->flipH);
    EXPECT_FALSE(s->flipV);
    EXPECT_TRUE(s->hasQuad);
    EXPECT_EQ(s->width, 30);
    EXPECT_EQ(s->height, 40);
    EXPECT_FLOAT_EQ(s->scale.x, 2.0f);
    // "scale" gives only x here, and the components it leaves out stay 1 instead of falling to 0.
    EXPECT_FLOAT_EQ(s->scale.z, 1.0f);
}

// Each stored value is the time at which its frame ends, not how long it lasts: 0.1, then 0.1 +
// 0.2 = 0.3, then 0.3 + 0.3 = 0.6, which is also the total.
TEST_F(SpriteAnimationModelTest, TimingListHoldsRunningTotals) {
    auto s = Add(R"({"name": "blink", "timing": [0.1, 0.2, 0.3]})");
    ASSERT_EQ(s->timingList.size(), 3u);
    EXPECT_FLOAT_EQ(s->timingList[1], 0.3f);
    EXPECT_FLOAT_EQ(s->timingList[2], 0.6f);
    EXPECT_FLOAT_EQ(s->timingTotal, 0.6f);
    // Something that is not a number lasts 0.
    auto t = Add(R"({"name": "odd", "timing": [0.5, "x", 1]})");
    // The text entry keeps its place in the list and adds nothing, so 0.5 repeats before 0.5 + 1 =
    // 1.5. Exact comparison works because these values have exact float forms.
    EXPECT_EQ(t->timingList, (std::vector<float>{0.5f, 0.5f, 1.5f}));
}

TEST_F(SpriteAnimationModelTest, TextureNamesTheAtlasAndTint) {
    auto tinted = Add(R"({"name": "tinted", "material": "m", "texture": "anim_sheet.png",
                          "red_value": 10, "green_value": 20, "blue_value": 30,
                          "mask_name": "mask_a"})");
    EXPECT_EQ(tinted->texture, "anim_sheet.png");
    // A frame that is found replaces the entry's own material "m", while texture keeps the name as
    // it was written.
    EXPECT_EQ(tinted->resourceName, "world_test");
    EXPECT_EQ(tinted->mainColor.r, 10);
    EXPECT_EQ(tinted->mainColor.b, 30);
    // The entry gives no alpha; reading a tint makes it opaque. The untinted entry below keeps
    // alpha 0, which tells the two apart.
    EXPECT_EQ(tinted->mainColor.a, 255);
    EXPECT_EQ(tinted->maskName, "mask_a");

    // The tint and mask are read only together with "red_value".
    auto plain = Add(R"({"name": "plain", "texture": "anim_sheet", "mask_name": "mask_b"})");
    EXPECT_EQ(plain->mainColor.a, 0);
    EXPECT_FALSE(plain->maskName.has_value());

    // An unknown frame is logged and the entry's material stays.
    auto unknown = Add(R"({"name": "unknown", "material": "m", "texture": "nope.png"})");
    EXPECT_EQ(unknown->resourceName, "m");
    EXPECT_TRUE(
        logs_.Contains(platform::LogLevel::Error, "Failed to find sprite coordinates: nope.png"));
}

// Bad content costs the one state and is logged; the load goes on.
TEST_F(SpriteAnimationModelTest, BadStateEntriesAreSkippedOrMendedWithALine) {
    const struct {
        const char* name;
        const char* entry;
        platform::LogLevel level;
        const char* line;
        // Every case runs beside an "idle" state of count 4, so this stays 4 unless the bad entry
        // disturbs its neighbour.
        int32_t count;  // the stored "idle" state's count afterwards
    } cases[] = {
        {"no name", R"({"fps": 3, "count": 5})", platform::LogLevel::Error,
         "Skipped state entry 2 of display of cottage: it has no \"name\"", 4},
        {"a name already stored", R"({"name": "idle", "count": 9})", platform::LogLevel::Error,
         "Skipped a second state \"idle\" of display of cottage: the first one stays", 4},
        {"no cell", R"({"name": "walk", "count": 0})", platform::LogLevel::Warning,
         "State \"walk\" of display of cottage has \"count\" 0; it reads as 1", 4},
        {"fewer than no cell", R"({"name": "walk", "count": -3})", platform::LogLevel::Warning,
         "State \"walk\" of display of cottage has \"count\" -3; it reads as 1", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case keeps "idle" and "walk" from counting as duplicates of the
        // previous case's states.
        SpriteAnimationModel model;
        model.visualName = "display of cottage";
        // This is the first entry, which is why the nameless one is reported as state entry 2.
        model.AddAnimationDataWithBlueprint(Data(R"({"name": "idle", "count": 4})"));
        // Drops earlier lines so that the comparison below sees only what the bad entry logged.
        logs_.ClearLines();
        EXPECT_NO_THROW(model.AddAnimationDataWithBlueprint(Data(c.entry)));
        // Comparing the whole list also fails on a second line at the same level, which a Contains
        // check would miss.
        EXPECT_EQ(logs_.Texts(c.level), std::vector<std::string>{c.line});
        EXPECT_EQ(model.CellCount("idle"), c.count);
        // Only the two bad-count cases store "walk"; the other two skip their entry, so there is
        // no count to ask for.
        if (model.HasAnimation("walk")) {
            EXPECT_EQ(model.CellCount("walk"), 1);
        }
        // The load goes on after the bad entry.
        model.AddAnimationDataWithBlueprint(Data(R"({"name": "run"})"));
        EXPECT_TRUE(model.HasAnimation("run"));
    }
}

// The sprite writes states into the model it was given, so a state added through the sprite is
// visible through the caller's own pointer.
TEST_F(SpriteAnimationModelTest, AnimatedSpriteFillsItsSharedModel) {
    auto model = std::make_shared<SpriteAnimationModel>();
    MVAnimatedSprite sprite(platform::Vector2(0, -5), 8, 10, model);
    sprite.AddDisplayState(Data(R"({"name": "default"})"));
    EXPECT_TRUE(model->HasAnimation("default"));
    EXPECT_FALSE(sprite.material.has_value());
    // No hit object is passed in, so the sprite makes one from its own size, 8 wide and 10 high.
    EXPECT_FLOAT_EQ(sprite.HitObject()->Height(), 10.0f);
}

TEST_F(SpriteAnimationModelTest, QuadSpriteTakesTheAtlasAsMaterial) {
    auto hit = std::make_shared<QuadHitObject>(platform::Vector2(1, 1), 2, 2);
    // The frame name makes the atlas material win over "Materials/x". The hit object handed in is
    // kept as the same object, although its 2 by 2 size differs from the sprite's 11 by 20.
    BasicSprite framed("Materials/x", "bldg_sprite.png", platform::Vector2(0, -10), 11, 20, hit);
    EXPECT_EQ(framed.material, "world_test");
    EXPECT_EQ(framed.HitObject(), hit);
    EXPECT_EQ(framed.DefaultDisplayState(), "default");
    EXPECT_FLOAT_EQ(framed.BillboardScaling().x, 1.0f);

    // Without a frame name there is no atlas lookup and the material stays as given. With no hit
    // object either, one is built from the sprite's centre (0, -10) and its width of 11.
    BasicSprite plain("Materials/unique/footprint", std::nullopt, platform::Vector2(0, -10), 11,
                      20);
    EXPECT_EQ(plain.material, "Materials/unique/footprint");
    EXPECT_FLOAT_EQ(plain.HitObject()->Center().y, -10.0f);
    EXPECT_FLOAT_EQ(plain.HitObject()->Width(), 11.0f);
}

}  // namespace
}  // namespace town::test
