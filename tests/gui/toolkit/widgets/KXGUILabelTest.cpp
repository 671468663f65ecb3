/*
 * Runs label widgets in a small scene and checks text changes, measured size, the shadow copy, the
 * Cyrillic font swap, word wrapping and the sliding animation. The tests build labels through
 * LabelFixture helpers, write text through SetText or Text, then read the result back from the
 * label and its ZNTextSprite. Language, folder and preference settings are static state shared by
 * the whole process, so the fixtures set them before the labels start and put them back in
 * TearDown. Expected widths rest on a font whose glyphs advance 10 pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/localization/LanguageCode.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIShadowedLabel.h"
#include "gui/toolkit/widgets/KXGUISlidingLabel.h"
#include "platform/services/Folders.h"
#include "platform/services/Preferences.h"
#include "support/LabelFonts.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using platform::LogLevel;
using platform::Vector2;

class KXGUILabelTest : public LabelFixture {
  protected:
    // Tests here replace the language sheet or switch the language, both static, so the reset
    // keeps one test's language out of the next.
    void TearDown() override {
        Language::Reset();
        LabelFixture::TearDown();
    }
};

TEST_F(KXGUILabelTest, SetTextReportsAChangeAndReappliesTheTextScale) {
    auto label = MakeLabel<KXGUILabel>("label", "", 0.8f);
    ZNTextSprite* sprite = label->textSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->scale, Vector2(0.8f, 0.8f));  // the start-up applies it

    // A scale of 2 stands for neither the start value nor the label's own 0.8, so the checks below
    // can tell a scale that was reapplied from one left alone.
    sprite->scale = Vector2(2, 2);
    EXPECT_FALSE(label->SetText(""));
    EXPECT_EQ(sprite->scale, Vector2(2, 2));  // an unchanged text leaves the scale alone
    EXPECT_TRUE(label->SetText("abc"));
    EXPECT_EQ(label->Text(), "abc");
    EXPECT_EQ(sprite->scale, Vector2(0.8f, 0.8f));
    EXPECT_FALSE(label->SetText("abc"));

    // The write half of Text takes no scale step.
    sprite->scale = Vector2(2, 2);
    label->Text("abcd");
    EXPECT_EQ(label->Text(), "abcd");
    EXPECT_EQ(sprite->scale, Vector2(2, 2));

    // Without any text sprite, a write is refused by returning false, and the getters answer with
    // an empty text and a width of 0.
    auto bare = MakeUnderView<KXGUILabel>("bare");
    EXPECT_FALSE(bare->SetText("abc"));
    EXPECT_EQ(bare->Text(), "");
    EXPECT_EQ(bare->Width(), 0);
}

TEST_F(KXGUILabelTest, WidthAndHeightAreTheLaidOutTextRoundedUp) {
    auto label = MakeLabel<KXGUILabel>("label", "");
    // The bar character breaks the line. The last line "cde" has three glyphs of 10 pixels, giving
    // 30, and two lines give a height of 40, so 20 a line.
    label->SetText("ab|cde");
    EXPECT_EQ(label->Width(), 30);  // the last line's
    EXPECT_EQ(label->Height(), 40);
}

TEST_F(KXGUILabelTest, ALabelOnAnotherKindOfSpriteSaysSoOnceAndSetsNothing) {
    auto object = platform::SceneObject::Create("picture");
    object->SetParent(view_->sceneObject(), false);
    // The sprite goes on before the label, so the label finds a sprite of the wrong type rather
    // than none at all.
    object->AddComponent<ZNAtlasSprite>();
    auto label = object->AddComponent<KXGUILabel>();
    EXPECT_EQ(label->textSprite(), nullptr);
    EXPECT_FALSE(label->SetText("abc"));
    EXPECT_FALSE(label->SetText("abcd"));
    EXPECT_EQ(label->Text(), "");
    EXPECT_EQ(label->Width(), 0);
    const std::string said = "Label picture has a ZNAtlasSprite where its text sprite belongs";
    // Two writes and several reads all met the wrong sprite, yet just one error line may exist. An
    // exact comparison counts that message and ignores other errors.
    int count = 0;
    for (const std::string& line : logs().Texts(LogLevel::Error)) count += line == said;
    EXPECT_EQ(count, 1);
}

TEST_F(KXGUILabelTest, TheShadowMirrorsEveryTextWrite) {
    auto shadow = MakeLabel<KXGUILabel>("shadow", "");
    auto object = platform::SceneObject::Create("title");
    // The object stays inactive while it is put together, so Shadow is already set when
    // SetActive(true) brings the label to life.
    object->SetActive(false);
    object->SetParent(view_->sceneObject(), false);
    object->AddComponent<ZNTextSprite>()->text = "";
    auto label = object->AddComponent<KXGUIShadowedLabel>();
    label->Shadow = shadow;
    object->SetActive(true);

    EXPECT_TRUE(label->SetText("abc"));
    EXPECT_EQ(shadow->Text(), "abc");
    label->Text("abcd");
    EXPECT_EQ(shadow->Text(), "abcd");
    // The direct Text write above already stored "abcd", so SetText compares equal and reports no
    // change.
    EXPECT_FALSE(label->SetText("abcd"));
}

class CyrillicLabelTest : public KXGUILabelTest {
  protected:
    void SetUp() override {
        // The folders are redirected before the preferences reload, so the reload reads from the
        // temporary folder. The base SetUp then has to run before library_ is touched below.
        platform::Folders::SetResourcesRoot(std::string(TOWN_SOURCE_DIR) +
                                            "/tests/gui/toolkit/fixtures/Resources");
        platform::Folders::SetPersistentDataPath(temp_.Path());
        platform::Preferences::Reload();
        Language::Reset();
        KXGUILabelTest::SetUp();
        // The base fixture's library already holds one font at index 0, so these three land at 1,
        // 2 and 3. The tests rely on that order: index 0 swaps to 3, and index 2 looks for its
        // twin at 1.
        library_->fontAtlases.push_back(TenPixelFont("cyrillic-16.png", 16));
        library_->fontAtlases.push_back(TenPixelFont("main-16.png", 16));
        library_->fontAtlases.push_back(TenPixelFont("cyrillic-24.png", 24));
        Quen::AtlasCoords page;
        page.frame = platform::Rect(512, 256, 256, 128);
        // The page is registered under the font's name without its extension. Its frame is what
        // the swapped sprite must end up with as its coordinates.
        ZNTextureLibrary::textures["cyrillic-24"] = ZNTextureLibrary::TextureTracker(
            Quen::AtlasAndCoords(nullptr, std::make_shared<Quen::AtlasCoords>(page)));
        Language::Init(temp_.Path() + "/Contents");
        ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::RU));
    }
    // The base teardown resets the language while the temporary folder is still in force. The
    // preferences reload comes last, so that it reads from the restored folders.
    void TearDown() override {
        KXGUILabelTest::TearDown();
        platform::Folders::Reset();
        platform::Preferences::Reload();
    }

    // A fixture member outlives TearDown, so the folder that the persistent data path and the
    // language contents point to stays in place until both have been reset.
    TempFolder temp_;
};

TEST_F(CyrillicLabelTest, RussianSwapsToTheSameSizeCyrillicPageAndItsFrame) {
    // The last argument is the index of the font the label starts with: 0 here, which Russian
    // turns into 3.
    auto label = MakeLabel<KXGUILabel>("label", "", 0.0f, 0);
    ZNTextSprite* sprite = label->textSprite();
    EXPECT_EQ(sprite->fontIndex, 3);
    ASSERT_TRUE(sprite->sprite);
    EXPECT_EQ(sprite->sprite->coords, platform::Rect(512, 256, 256, 128));
    for (const std::string& line : logs().Texts(LogLevel::Error))
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;

    // No 16-point main page has a Cyrillic twin under that name: logged, and the font stays.
    library_->fontAtlases[1] = TenPixelFont("cyrillic-16-old.png", 16);
    auto small = MakeLabel<KXGUILabel>("small", "", 0.0f, 2);
    EXPECT_EQ(small->textSprite()->fontIndex, 2);
    EXPECT_TRUE(logs().Contains(
        LogLevel::Error,
        "Could not find cyrillic-16.png in the 'Font Atlases' list in the GUIMainView"));

    // A shadowed label swaps its own font in its own start-up.
    auto object = platform::SceneObject::Create("title");
    object->SetActive(false);
    object->SetParent(view_->sceneObject(), false);
    object->AddComponent<ZNTextSprite>();
    auto shadowed = object->AddComponent<KXGUIShadowedLabel>();
    object->SetActive(true);
    EXPECT_EQ(shadowed->textSprite()->fontIndex, 3);
}

// AdjustText measures the last line and breaks at a space when it is too wide. With "aaaa bb c"
// and 60, "aaaa bb" is 7 glyphs or 70, so the break goes before "bb", and "bb c" at 40 fits. A
// width equal to the boundary still fits: "aa bb" is exactly 50.
TEST_F(KXGUILabelTest, AdjustTextBreaksBeforeTheWordsThatPassTheBoundary) {
    struct Case {
        const char* name;
        std::string text;
        float boundary;
        std::string wrapped;
    };
    // Every glyph advances 10 pixels.
    const Case cases[] = {
        {"the second word passes", "aaaa bb c", 60, "aaaa|bb c"},
        {"each word on its own line", "aaa bbb ccc", 40, "aaa|bbb|ccc"},
        {"everything fits", "aa bb", 50, "aa bb"},
        {"a word wider than the boundary stays whole", "aaaaaaaa", 30, "aaaaaaaa"},
        // The long word makes its own line too wide; the search then breaks the earlier space.
        {"a long word after a short one", "aa bbbbbb", 40, "aa|bbbbbb"},
        // Only the last line counts: the whole text is wider than the boundary.
        {"a break already there", "aaaa|bbb cc", 60, "aaaa|bbb cc"},
        {"a key is translated first", "!!WRAP", 60, "aaaa|bb c"},
    };
    // The key "!!WRAP" is itself six glyphs, or 60 pixels, and would fit unbroken. The wrapped
    // result therefore shows that translation comes before measuring.
    Language::SetCurrentSheet({{"!!WRAP", "aaaa bb c"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = MakeLabel<KXGUILabel>("label", "");
        label->SetText(c.text);
        auto boundary = MakeUnderView<KXGUIAtlasImage>("boundary", [](KXGUIAtlasImage& image) {
            image.sceneObject()->AddComponent<ZNAtlasSprite>();
        });
        // AdjustText takes its limit from this image, so the case's boundary becomes the image's
        // width.
        boundary->SetSizeNoRebuild(Vector2(c.boundary, 20));
        label->AdjustText(boundary.get());
        EXPECT_EQ(label->Text(), c.wrapped);
    }
}

class SlidingLabelTest : public LabelFixture {};

TEST_F(SlidingLabelTest, ASlideFadesToItsOffsetIgnoresASecondSlideAndRemovesTheLabel) {
    auto label = MakeLabel<KXGUISlidingLabel>("amount", "+5");
    label->SetScreenPosition(Vector2(100, 200));
    struct Step {
        Vector2 position;
        float alpha;
    };
    std::vector<Step> steps;
    int calls = 0;
    // The callback samples the label on each step, so steps holds the whole path of position and
    // alpha. It captures locals by reference, which is fine as the slide ends within this test.
    label->AnimatedSliding(Vector2(50, -40), 0.0f, 1.0f, true, [&] {
        steps.push_back({label->GetScreenPosition(), label->sprite()->color.a});
        return "+" + std::to_string(++calls);
    });
    EXPECT_TRUE(label->running);
    // Were this call accepted, the label would head for x = -400 with full alpha. The later checks
    // still find the first slide's values.
    label->AnimatedSliding(Vector2(-500, 500), 1.0f, 5.0f, false, nullptr);  // ignored
    RunFrames(4);  // the first step ran at once
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_NEAR(steps.back().position.x, 125, 1.0f);  // half way
    EXPECT_NEAR(steps.back().alpha, 0.5f, 0.01f);
    // Five calls have been made by now, so the callback's latest return value is "+5".
    EXPECT_EQ(label->Text(), "+5");
    EXPECT_FALSE(label->sceneObject()->IsDestroyPending());
    // Ten more frames carry the slide past its end. The shared pointer keeps the label object
    // readable after the slide has removed it from the scene.
    RunFrames(10);
    EXPECT_FALSE(label->running);
    EXPECT_NEAR(steps.back().position.x, 150, 0.5f);
    EXPECT_NEAR(steps.back().position.y, 160, 0.5f);
    // Exact equality is meant: the last step lands on the target alpha instead of merely coming
    // near it.
    EXPECT_EQ(steps.back().alpha, 0.0f);
    EXPECT_TRUE(label->IsDestroyed());
}

}  // namespace
}  // namespace town::test
