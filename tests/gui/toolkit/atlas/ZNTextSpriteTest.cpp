/*
 * Checks how text sprites turn a string into placed glyph quads, a measured text size and a mesh,
 * using small made-up fonts whose metrics let the expected positions be worked out by hand. The
 * fixture puts a texture library with two such fonts on the main view; sprites hang under that
 * view and pick a font from the library by index. Some tests call GenerateChars directly to see
 * the layout alone, while others run a frame, because a changed text is measured at once but its
 * mesh is built later from the view's refresh queue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/atlas/ZNTextAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Screen.h"
#include "support/EngineFixture.h"

namespace town::test {
namespace {

using platform::Vector2;
using Quen::FontAtlas;

// Glyph id, x, y, width, height, xoffset, yoffset, xadvance.
std::string Glyph(int id, int x, int y, int w, int h, int xoff, int yoff, int adv) {
    // One line of the textual font format. It ends in a newline so that calls can be joined, and
    // id 32 is spelled out as a word because a bare blank would be hard to read between the
    // quotes.
    return "char id=" + std::to_string(id) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
           " width=" + std::to_string(w) + " height=" + std::to_string(h) +
           " xoffset=" + std::to_string(xoff) + " yoffset=" + std::to_string(yoff) +
           " xadvance=" + std::to_string(adv) + " page=0 chnl=15 letter=\"" +
           (id == 32 ? std::string("space") : std::string(1, char(id))) + "\"\n";
}

// Line height 20; a space advances 6; a b c d advance 10 11 12 13, each 8 x 12 drawn one pixel
// right and two down; the pair "ab" kerns by -2 and "ba" by 0; g lies at (10, 20).
std::shared_ptr<FontAtlas> TestFont(const std::string& page) {
    // The two counts in this text are written by hand: 6 matches the Glyph calls and 2 the kerning
    // lines, so adding a glyph or a pair means changing them too. The page name is the only thing
    // that differs between two fonts made here.
    std::string text =
        "info face=\"Test\" size=16 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
        "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n"
        "common lineHeight=20 base=16 scaleW=256 scaleH=256 pages=1 packed=0\n"
        "page id=0 file=\"" +
        page + "\"\nchars count=6\n" + Glyph(32, 0, 0, 0, 0, 0, 0, 6) +
        Glyph(97, 0, 0, 8, 12, 1, 2, 10) + Glyph(98, 16, 0, 8, 12, 1, 2, 11) +
        Glyph(99, 32, 0, 8, 12, 1, 2, 12) + Glyph(100, 48, 0, 8, 12, 1, 2, 13) +
        Glyph(103, 10, 20, 8, 12, 0, 0, 9) +
        "kernings count=2\nkerning first=97 second=98 amount=-2\n"
        "kerning first=98 second=97 amount=0\n";
    // release() gives up the sole ownership that Load returned, and the shared pointer takes it
    // over.
    return std::shared_ptr<FontAtlas>(FontAtlas::Load(text).release());
}

class ZNTextSpriteTest : public EngineFixture {
  protected:
    void SetUp() override {
        // The screen size is fixed before the view is fetched, so the results do not hang on the
        // machine's own display.
        platform::Screen::SetResolution(1280, 720);
        view_ = GUIMainView::GetInstance();
        library_ = view_->sceneObject()->AddComponent<ZNTextureLibrary>();
        library_->fontAtlases.push_back(TestFont("main-24.png"));
        library_->fontAtlases.push_back(TestFont("cyrillic-24.png"));
        RunFrames(1);
    }
    void TearDown() override {
        // Screen size and resolution factor outlive the fixture, so they are put back before the
        // engine is torn down; otherwise the next test would start with them.
        platform::Screen::Reset();
        GUIView::ResetResolutionFactor();
        EngineFixture::TearDown();
    }
    // A text sprite of type T under the main view, set up before it becomes active.
    template <class T = ZNTextSprite>
    std::shared_ptr<T> Make(const std::string& text, Vector2 scale = Vector2(1, 1),
                            bool kerning = false) {
        auto object = platform::SceneObject::Create("text");
        // While the object is inactive the component does not start, so it first sees the text,
        // scale and kerning set below rather than its defaults.
        object->SetActive(false);
        object->SetParent(view_->sceneObject(), false);
        auto sprite = object->AddComponent<T>();
        sprite->text = text;
        sprite->scale = scale;
        sprite->useKerning = kerning;
        // The same 256 x 256 as scaleW and scaleH in TestFont.
        sprite->textureSize = Vector2(256, 256);
        object->SetActive(true);
        return sprite;
    }
    // The top-left corners of the laid-out quads, as "(x, y)" texts.
    static std::vector<std::string> Quads(const ZNTextSprite& sprite) {
        std::vector<std::string> out;
        // Spaces, tabs and line breaks keep an entry in characters but have no quad, so the result
        // can be shorter than the text.
        for (const auto& c : sprite.characters)
            if (c.HasQuad()) out.push_back(c.pos.ToString());
        return out;
    }

    GUIMainView* view_ = nullptr;
    std::shared_ptr<ZNTextureLibrary> library_;
};

// Runs the layout without a mesh build. For "ab|cd" the pen stands at 0 and 10, then drops by 20
// and stands at 0 and 12, which gives quads at x 1, 11, 1 and 13. The width is 12 + 13 = 25 and
// the height 2 x 20 = 40. With kerning, "ab" puts b at pen 10 - 2 = 8, so its quad starts at 9 and
// the width is 19.
TEST_F(ZNTextSpriteTest, LayoutPlacesGlyphsAndMeasuresTheText) {
    struct Case {
        const char* name;
        std::string text;
        Vector2 scale;
        bool kerning;
        const char* size;
        std::vector<std::string> quads;
    };
    // A glyph's quad starts one pixel right of the pen and two below it (times the scale).
    const Case cases[] = {
        {"a bar breaks the line; the width is the last line's",
         "ab|cd",
         {1, 1},
         false,
         "(25.0, 40.0)",
         {"(1.0, -2.0)", "(11.0, -2.0)", "(1.0, -22.0)", "(13.0, -22.0)"}},
        {"a tab advances four spaces",
         "a\tb",
         {1, 1},
         false,
         "(45.0, 20.0)",
         {"(1.0, -2.0)", "(35.0, -2.0)"}},
        {"a space takes room but no quad",
         "a b",
         {1, 1},
         false,
         "(27.0, 20.0)",
         {"(1.0, -2.0)", "(17.0, -2.0)"}},
        {"scale doubles glyphs and advances, not the line step",
         "a|b",
         {2, 2},
         false,
         "(22.0, 40.0)",
         {"(2.0, -4.0)", "(2.0, -24.0)"}},
        {"kerning moves the second of a pair",
         "ab",
         {1, 1},
         true,
         "(19.0, 20.0)",
         {"(1.0, -2.0)", "(9.0, -2.0)"}},
        {"a pair of amount 0 changes nothing",
         "ba",
         {1, 1},
         true,
         "(21.0, 20.0)",
         {"(1.0, -2.0)", "(12.0, -2.0)"}},
        {"without kerning the pair is not looked up",
         "ab",
         {1, 1},
         false,
         "(21.0, 20.0)",
         {"(1.0, -2.0)", "(11.0, -2.0)"}},
        {"an empty text is one line high", "", {1, 1}, false, "(0.0, 20.0)", {}},
        {"a character the font lacks takes no room and has an empty quad",
         "a#b",
         {1, 1},
         false,
         "(21.0, 20.0)",
         {"(1.0, -2.0)", "(10.0, 0.0)", "(11.0, -2.0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = Make(c.text, c.scale, c.kerning);
        sprite->GenerateChars();
        EXPECT_EQ(sprite->textSize.ToString(), c.size);
        EXPECT_EQ(Quads(*sprite), c.quads);
        // The line height stays 20 even in the case with scale 2, which is why its second line
        // starts at -20 and the quad at -20 - 4 = -24.
        EXPECT_EQ(sprite->lineHeight, 20);
    }
}

TEST_F(ZNTextSpriteTest, TheBarsEntryHoldsALineFeedAndTheTextIsLaidOutAgainAtEachBuild) {
    auto sprite = Make("ab|cd");
    RunFrames(1);
    // The bar counts as an entry of its own: four letters and one break make five.
    ASSERT_EQ(sprite->characters.size(), 5u);
    EXPECT_EQ(sprite->characters[2].chr(), ZNTextSprite::kLineFeed);
    EXPECT_FALSE(sprite->characters[2].HasQuad());
    // After a finished build the text with a bar still does not validate, whereas the plain one
    // below does. Code that skips the layout for valid characters must therefore expect broken
    // lines to be laid out anew.
    EXPECT_FALSE(sprite->ValidateCharacters());
    auto plain = Make("abcd");
    RunFrames(1);
    EXPECT_TRUE(plain->ValidateCharacters());
}

TEST_F(ZNTextSpriteTest, ScaleSuffixIsCutAndABadOneKeptWithAWarning) {
    // The part from the tilde on is a scale and is not drawn, so two characters remain of six.
    // When it is not a number, the whole string stays as text, with four characters, and textScale
    // reads 0, not 1.
    auto sprite = Make("ab~1.5");
    sprite->GenerateChars();
    EXPECT_EQ(sprite->Text(), "ab");
    EXPECT_EQ(sprite->textScale, 1.5f);
    EXPECT_EQ(sprite->characters.size(), 2u);
    auto bad = Make("ab~x");
    bad->GenerateChars();
    EXPECT_EQ(bad->Text(), "ab~x");
    EXPECT_EQ(bad->textScale, 0.0f);
    EXPECT_EQ(bad->characters.size(), 4u);
    EXPECT_FALSE(logs().Texts(platform::LogLevel::Warning).empty());
}

TEST_F(ZNTextSpriteTest, BuildMakesAQuadPerVisibleCharacterAndEmptyTextNoVertices) {
    auto sprite = Make("ab|cd");
    RunFrames(1);
    ASSERT_NE(sprite->CurrentMesh(), nullptr);
    // Four quads of four vertices each; the line break adds none.
    EXPECT_EQ(sprite->CurrentMesh()->vertexCount(), 16);
    ASSERT_NE(sprite->sprite, nullptr);
    const std::vector<int32_t> firstTwo(sprite->sprite->tris->begin(),
                                        sprite->sprite->tris->begin() + 12);
    // Two triangles per quad. The second quad repeats the first one's pattern with 4 added, since
    // its vertices are 4 to 7.
    EXPECT_EQ(firstTwo, (std::vector<int32_t>{1, 3, 2, 1, 2, 0, 5, 7, 6, 5, 6, 4}));
    // The box of the quads: x 1 to 21, y -2 to -34.
    EXPECT_EQ(sprite->size.ToString(), "(20.0, 32.0)");
    EXPECT_EQ(sprite->center.ToString(), "(11.0, -18.0)");
    // The size changes as soon as the text is set, and an empty text still measures one line. The
    // mesh loses its vertices only after the next frame.
    sprite->SetText("");
    EXPECT_EQ(sprite->textSize.ToString(), "(0.0, 20.0)");
    RunFrames(1);
    EXPECT_EQ(sprite->CurrentMesh()->vertexCount(), 0);
}

TEST_F(ZNTextSpriteTest, RecolouringABuiltTextColoursEveryVertex) {
    auto sprite = Make("ab|cd");
    RunFrames(1);
    const platform::Color red(1, 0, 0, 1);
    sprite->SetColor(red);
    RunFrames(1);
    const std::vector<platform::Color>& colors = sprite->CurrentMesh()->colors();
    // The count is checked first, since a loop over an empty colour list would pass without
    // testing anything.
    ASSERT_EQ(colors.size(), 16u);
    for (const platform::Color& c : colors) EXPECT_TRUE(c == red);
}

TEST_F(ZNTextSpriteTest, EqualTextAndEmptyKeyQueueNothing) {
    auto sprite = Make("ab");
    RunFrames(1);
    // The queue length is compared with this starting value and not with 0, so entries from other
    // sprites or the view do not matter.
    size_t queued = view_->refreshEvent.Count();
    sprite->SetText("ab");
    sprite->SetLocalizationKey("");
    sprite->SetScale(Vector2(1, 1));
    EXPECT_EQ(view_->refreshEvent.Count(), queued);
    sprite->SetText("abc");
    // 10 + 11 + 12 = 33.
    EXPECT_EQ(sprite->textSize.ToString(), "(33.0, 20.0)");  // at once, before the build
    EXPECT_EQ(view_->refreshEvent.Count(), queued + 1);
}

TEST_F(ZNTextSpriteTest, AtlasTextMovesGlyphsIntoTheFontFrame) {
    struct Case {
        int fontIndex;
        const char* rect;
    };
    // The glyph g lies at (10, 20) in its font page and the font's frame starts at (512, 256),
    // which puts it at (522, 276). With the first font the rectangle grows by one pixel on each
    // side: 521, 275, 10 x 14. With the second it keeps its 8 x 12 and moves by -4 on both axes:
    // 518, 272.
    const Case cases[] = {{0, "(x:521.00, y:275.00, width:10.00, height:14.00)"},
                          {1, "(x:518.00, y:272.00, width:8.00, height:12.00)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontIndex);
        auto sprite = Make<ZNTextAtlasSprite>("g");
        sprite->sprite->coords = platform::Rect(512, 256, 256, 256);
        FontAtlas& font = *library_->fontAtlases[c.fontIndex];
        EXPECT_EQ(sprite->GetCharOffset('g', font).size.ToString(), c.rect);
    }
}

TEST_F(ZNTextSpriteTest, AtlasTextWithoutARecordLogsAndDrawsTheGlyphUnmoved) {
    auto sprite = Make<ZNTextAtlasSprite>("g");
    sprite->sprite = nullptr;
    FontAtlas& font = *library_->fontAtlases[0];
    // 10 is the glyph's own x in the font page: neither the frame's offset nor the one-pixel
    // margin is applied.
    EXPECT_EQ(sprite->GetCharOffset('g', font).size.x, 10.0f);
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Error, "sprite isn't initialized for text"));
}

TEST_F(ZNTextSpriteTest, FontIndexOutsideTheLibraryLogsAndLaysOutNothing) {
    auto sprite = Make("ab");
    // The library holds two fonts, so the valid indices are 0 and 1. The new text then forces a
    // layout with the bad index, which must leave the list empty and not crash.
    sprite->fontIndex = 7;
    sprite->SetText("abc");
    RunFrames(1);
    EXPECT_TRUE(sprite->characters.empty());
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Error, "Texture Atlas is null: font 7"));
}

}  // namespace
}  // namespace town::test
