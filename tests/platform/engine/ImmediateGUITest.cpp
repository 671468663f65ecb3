// The immediate-mode GUI's drawing: dot-glyph labels, button faces, the web view's page panel and
// the ad stand-in's panel, as the drawing backend receives them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/FrameRenderer.h"
#include "platform/engine/ImmediateGUI.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/input/ScriptedInput.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/AdContentPanel.h"
#include "platform/services/AdService.h"
#include "platform/services/Folders.h"
#include "platform/services/WebView.h"

namespace town::platform {
namespace {

using Lines = std::vector<std::string>;
using Anchor = ImmediateGUI::TextAnchor;

// Runs GUI drawers against a recording renderer and compares the texture draws they cause. Pass is
// the core: it plays an optional tap through a scripted input system, runs one pass on a 512 x 384
// screen and returns the texture lines. LabelDraws wraps it for a single label. The glyph sheet
// comes from the source tree's content folder, so SetUp changes the resources root before it
// clears the resources, and TearDown restores the root it saved.
class ImmediateGUITest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = Folders::ResourcesRoot();
        Folders::SetResourcesRoot(std::string(TOWN_SOURCE_DIR) + "/content/Resources");
        Resources::Clear();
        ImmediateGUI::Reset();
        Screen::SetResolution(512, 384);
        FrameRenderer::SetRenderer(&renderer_);
    }
    void TearDown() override {
        ImmediateGUI::Reset();
        FrameRenderer::SetRenderer(nullptr);
        Screen::Reset();
        Resources::Clear();
        Folders::SetResourcesRoot(root_);
    }
    // One pass of the drawers with a tap released at (x, y) from the top left; none: no tap.
    Lines Pass(std::optional<Vector2> tap = std::nullopt) {
        std::vector<InputEvent> events;
        if (tap) {
            // Input positions count y from the bottom, the GUI from the top: a tap at (140, 50) is
            // sent as (140, 334).
            const Vector2 at{tap->x, 384 - tap->y};
            events.push_back({0.0, InputEvent::Kind::TouchDown, 0, {}, at, {}});
            events.push_back({0.05, InputEvent::Kind::TouchUp, 0, {}, at, {}});
        }
        InputSystem input;
        input.SetSource(std::make_shared<ScriptedInput>(events));
        // Two frames are needed: the first takes the touch-down at 0.0, the second the release at
        // 0.05. The pass is then given the state of the frame in which the finger lifted, which is
        // when a button counts as pressed.
        input.BeginFrame(0.0);
        input.BeginFrame(0.1);
        renderer_.ClearImmediateLog();
        ImmediateGUI::RunPass(input.State(), 512, 384);
        Lines draws;
        // Target and matrix entries are left out, so tests can count draws directly.
        for (const std::string& line : renderer_.ImmediateLog())
            if (line.starts_with("texture")) draws.push_back(line);
        return draws;
    }
    // The draws of one label.
    Lines LabelDraws(const Rect& rect, const std::string& text, int fontSize, Anchor anchor) {
        // The drawer holds its arguments by reference, so it is removed again before this call
        // returns.
        const int token = ImmediateGUI::Add(
            [&] { ImmediateGUI::Label(rect, text, fontSize, Color(1, 1, 1, 1), anchor); });
        Lines draws = Pass();
        ImmediateGUI::Remove(token);
        return draws;
    }

    std::string root_;
    NullRenderer renderer_{true};
};

std::string Glyph(const std::string& rect, const std::string& part) {
    return "texture \"ImmediateGlyphs\" " + rect + " part " + part +
           " tint RGBA(1.000, 1.000, 1.000, 1.000)";
}

TEST_F(ImmediateGUITest, LabelsPlaceTheSheetsGlyphs) {
    struct Case {
        const char* what;
        Rect rect;
        std::string text;
        int fontSize;
        Anchor anchor;
        size_t draws;
        std::string first;
        // Left empty where there are fewer than two draws; the check is then skipped.
        std::string last;
    };
    // clang-format off
    const Case cases[] = {
        {"a button's letter, centred, dots of 60 / 8 pixels", Rect(100, 10, 80, 80), "X", 60, Anchor::MiddleCenter, 1,
         Glyph("(122.50, 25.50, 56.00, 56.00)", "(0.50, 0.33, 0.06, 0.17)"), ""},
        {"wrapped at the width: five to a line of 30 pixels", Rect(0, 0, 30, 100), "abcdefg", 8, Anchor::UpperLeft, 7,
         Glyph("(0.00, 0.00, 8.00, 8.00)", "(0.06, 0.17, 0.06, 0.17)"), Glyph("(6.00, 9.00, 8.00, 8.00)", "(0.44, 0.17, 0.06, 0.17)")},
        {"cut at the bottom: no second line in 10 pixels", Rect(0, 0, 30, 10), "abcdefg", 8, Anchor::UpperLeft, 5,
         Glyph("(0.00, 0.00, 8.00, 8.00)", "(0.06, 0.17, 0.06, 0.17)"), Glyph("(24.00, 0.00, 8.00, 8.00)", "(0.31, 0.17, 0.06, 0.17)")},
        {"a space takes its place and draws nothing", Rect(0, 0, 100, 20), "a b", 8, Anchor::UpperLeft, 2,
         Glyph("(0.00, 0.00, 8.00, 8.00)", "(0.06, 0.17, 0.06, 0.17)"), Glyph("(12.00, 0.00, 8.00, 8.00)", "(0.12, 0.17, 0.06, 0.17)")},
        {"a character the sheet lacks shows as '?'", Rect(0, 0, 100, 20), "\t", 8, Anchor::UpperLeft, 1,
         Glyph("(0.00, 0.00, 8.00, 8.00)", "(0.94, 0.67, 0.06, 0.17)"), ""},
        {"nothing to draw", Rect(0, 0, 100, 20), "", 8, Anchor::UpperLeft, 0, "", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Lines draws = LabelDraws(c.rect, c.text, c.fontSize, c.anchor);
        ASSERT_EQ(draws.size(), c.draws) << c.what;
        // An empty list has no front or back to compare.
        if (draws.empty()) continue;
        EXPECT_EQ(draws.front(), c.first) << c.what;
        if (!c.last.empty()) {
            EXPECT_EQ(draws.back(), c.last) << c.what;
        }
    }
}

TEST_F(ImmediateGUITest, WithoutTheSheetLabelsDrawNothing) {
    Folders::SetResourcesRoot(std::string(TOWN_SOURCE_DIR) + "/tests/no-such-folder");
    // Clearing comes after the change of root, so that the sheet is looked up in the missing
    // folder and not found among resources loaded earlier.
    Resources::Clear();
    ImmediateGUI::Reset();
    EXPECT_TRUE(LabelDraws(Rect(0, 0, 100, 20), "abc", 8, Anchor::UpperLeft).empty());
}

TEST_F(ImmediateGUITest, AButtonIsDrawnEnabledOrNotAndOnlyAnEnabledOneIsPressed) {
    std::vector<bool> pressed;
    bool enabled = false;
    // This drawer stays registered for the three passes below and adds one entry to the list in
    // each; the Reset in TearDown drops it.
    ImmediateGUI::Add(
        [&] { pressed.push_back(ImmediateGUI::Button(Rect(100, 10, 80, 80), "<", 60, enabled)); });
    const Lines faded = Pass(Vector2{140, 50});
    ASSERT_EQ(faded.size(), 2u);  // the face and the letter
    EXPECT_TRUE(
        faded[0].starts_with("texture \"ImmediateGUI white\" (100.00, 10.00, 80.00, 80.00)"));
    EXPECT_TRUE(faded[1].ends_with("tint RGBA(1.000, 1.000, 1.000, 0.350)")) << faded[1];
    enabled = true;
    // The same tap at the button's centre now counts, and the letter's alpha goes from 0.35 to 1.
    EXPECT_TRUE(Pass(Vector2{140, 50})[1].ends_with("tint RGBA(1.000, 1.000, 1.000, 1.000)"));
    Pass(Vector2{190, 50});  // beside it
    EXPECT_EQ(pressed, (std::vector<bool>{false, true, false}));
}

TEST_F(ImmediateGUITest, AVisibleWebViewDrawsItsFramedPageWithTheAddressButNotItsFragment) {
    WebView page;
    page.SetMargins(100, 100, 100, 100);
    page.LoadURL("https://www.social.test/done#access_token=secret");
    EXPECT_TRUE(Pass().empty());  // hidden
    page.SetVisibility(true);
    // Margins of 100 leave 312 x 184 of the screen, and the frame takes 3 pixels on each side.
    // Characters are 12 pixels apart, so 28 need 336 and the address wraps inside the 306 wide
    // page.
    const Lines draws = Pass();
    // The frame, the page and one glyph a character of "https://www.social.test/done".
    ASSERT_EQ(draws.size(), 2u + 28u);
    EXPECT_TRUE(
        draws[0].starts_with("texture \"ImmediateGUI white\" (100.00, 100.00, 312.00, 184.00)"));
    EXPECT_TRUE(
        draws[1].starts_with("texture \"ImmediateGUI white\" (103.00, 103.00, 306.00, 178.00)"));
    EXPECT_TRUE(draws[2].starts_with("texture \"ImmediateGlyphs\" (108.00, 108.00, 16.00, 16.00)"));
}

TEST_F(ImmediateGUITest, AnAdPanelDrawsItsFramedScopeInCapitalsUntilATapOnIt) {
    // The ad service is static, so a panel left by another test would be drawn here as well.
    AdService::Reset();
    AdService::SetContentReady("i_1", true);
    AdService::ShowContent("i_1");
    EXPECT_EQ(AdContentPanel::Text(), "I_1");
    // The minimum width and three glyphs of 18 pixels, centred on the 512 x 384 screen.
    const Lines draws = Pass(Vector2{10, 10});  // a tap beside it
    ASSERT_EQ(draws.size(), 2u + 3u);
    EXPECT_TRUE(
        draws[0].starts_with("texture \"ImmediateGUI white\" (136.00, 165.50, 240.00, 53.00)"))
        << draws[0];
    EXPECT_TRUE(draws[0].ends_with("tint RGBA(0.980, 0.980, 0.980, 1.000)")) << draws[0];
    EXPECT_TRUE(
        draws[1].starts_with("texture \"ImmediateGUI white\" (139.00, 168.50, 234.00, 47.00)"))
        << draws[1];
    EXPECT_EQ(draws[2],
              "texture \"ImmediateGlyphs\" (230.50, 181.50, 24.00, 24.00) part (0.56, 0.50, 0.06, "
              "0.17) tint RGBA(0.980, 0.980, 0.980, 1.000)");
    EXPECT_EQ(AdService::PanelScope(), "i_1");
    EXPECT_EQ(Pass(Vector2{256, 192}).size(), 5u);  // the tap on it takes it down after drawing
    EXPECT_EQ(AdService::PanelScope(), "");
    EXPECT_EQ(AdContentPanel::Text(), "");
    EXPECT_TRUE(Pass().empty());
    AdService::Reset();
}

}  // namespace
}  // namespace town::platform
