/*
 * Checks how a font description in text form becomes a FontAtlas: header, glyphs, kerning pairs
 * and page file. Small descriptions built in the test cover quoting, duplicates and malformed
 * lines, and the shipped fonts are then read from disk to show that they hold the letters the game
 * needs. A glyph or pair that is not there reads as zero and raises no error, so the tests use a
 * positive advance as the sign that a letter exists.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/Utf16.h"
#include "gui/toolkit/atlas/FontAtlas.h"
#include "platform/engine/resources/TextAsset.h"

namespace town::test {
namespace {

using Quen::FontAtlas;

// The four padding values differ, so a mix-up in their order would show.
const char* const kHeader =
    "info face=\"Town Sans\" size=16 bold=0 italic=1 charset=\"\" unicode=1 stretchH=100 "
    "smooth=1 aa=1 padding=1,2,3,4 spacing=1,1\n"
    "common lineHeight=19 base=15 scaleW=256 scaleH=128 pages=1 packed=0\n"
    "page id=0 file=\"main-16_0.png\"\n";

// Builds one glyph line. The letter is passed with its quotes, so a test can also give malformed
// or odd ones; width and height stay 0 because no test here reads them.
std::string Char(const std::string& id, const std::string& letter, int xoffset, int yoffset,
                 int xadvance, int x = 0) {
    return "char id=" + id + " x=" + std::to_string(x) +
           " y=0 width=0 height=0 xoffset=" + std::to_string(xoffset) +
           " yoffset=" + std::to_string(yoffset) + " xadvance=" + std::to_string(xadvance) +
           " page=0 chnl=15 letter=" + letter + "\n";
}

TEST(FontAtlasTest, GlyphsHeaderAndKerningReadAsTheDescriptionSays) {
    // Character 98 is labelled "a" like 97 and the kerning pair comes twice, on purpose: lookups
    // keep the later entry, while the counts stay at 4 and 2.
    std::string text = std::string(kHeader) + "chars count=4\n" +
                       Char("32", "\"space\"", 0, 28, 9) + Char("97", "\"a\"", 2, 3, 8) +
                       Char("34", "\"\"\"", 1, 1, 4) + Char("98", "\"a\"", 5, 5, 7, 40) +
                       "kernings count=2\n" + "kerning first=97 second=98 amount=-2\n" +
                       "kerning first=97 second=98 amount=-3\n";
    std::unique_ptr<FontAtlas> font = FontAtlas::Load(text);
    EXPECT_EQ(font->info.face, "Town Sans");
    EXPECT_EQ(font->info.size, 16);
    EXPECT_FALSE(font->info.bold);
    EXPECT_TRUE(font->info.italic);
    EXPECT_EQ(font->info.padding, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(font->info.spacing.ToString(), "(1.0, 1.0)");
    EXPECT_EQ(font->info.lineHeight, 19);
    EXPECT_EQ(font->info._base, 15);
    EXPECT_EQ(font->info.scale.ToString(), "(256.0, 128.0)");
    EXPECT_EQ(font->filename(), "main-16_0.png");
    EXPECT_EQ(font->info.count, 4);
    EXPECT_EQ(font->info.kernCount, 2);

    struct Case {
        char16_t letter;
        int32_t id;
        float offsetX;
        float offsetY;
        int32_t xadvance;
    };
    // The horizontal offset is stored negated and the vertical one as written: xoffset=5 yoffset=5
    // reads as (-5, 5).
    const Case cases[] = {
        {u' ', 32, 0, 28, 9},  // "space" is character 32
        {u'"', 34, -1, 1, 4},  // three quotes are one literal quote
        {u'a', 98, -5, 5, 7},  // the later glyph with the same letter wins
        {u'z', 0, 0, 0, 0},    // no glyph: all zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.letter)));
        FontAtlas::CharData glyph = font->Item(c.letter);
        EXPECT_EQ(glyph.id, c.id);
        EXPECT_EQ(glyph.offset.x, c.offsetX);
        EXPECT_EQ(glyph.offset.y, c.offsetY);
        EXPECT_EQ(glyph.xadvance, c.xadvance);
    }
    EXPECT_EQ(font->Kerning(97, 98), -3);
    // A kerning pair is ordered, so the reverse of a known pair has no entry and gives 0.
    EXPECT_EQ(font->Kerning(98, 97), 0);
}

TEST(FontAtlasTest, QuotedLetterAWithXOffsetTwoHasNegatedOffset) {
    // A lone glyph line is a valid description; the info, common and page lines may be absent.
    std::unique_ptr<FontAtlas> font = FontAtlas::Load(Char("97", "\"a\"", 2, 0, 8));
    EXPECT_EQ(font->Item(u'a').offset.x, -2.0f);
}

TEST(FontAtlasTest, BadDescriptionsFailWithNothingTakenOver) {
    const struct {
        const char* name;
        // A string and not a pointer, because one case is built by Char and would otherwise point
        // into a dead temporary.
        std::string line;
    } cases[] = {
        {"missing key", "common lineHeight=19 base=15 scaleW=256 scaleH=128 pages=1\n"},
        {"unquoted non-integer",
         "common lineHeight=nineteen base=15 scaleW=256 scaleH=128 "
         "pages=1 packed=0\n"},
        {"text where an integer goes", "kerning first=\"a\" second=98 amount=1\n"},
        {"integer where a text goes", "page id=0 file=3\n"},
        {"padding of three",
         "info face=\"x\" size=1 bold=0 italic=0 charset=\"\" unicode=0 "
         "stretchH=1 smooth=0 aa=0 padding=1,2,3 spacing=1,1\n"},
        {"empty letter", Char("97", "\"\"", 0, 0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same line is tried both ways: through the static Load, and through an atlas that
        // reads its text asset. The second leaves an object behind to inspect, which shows that a
        // failed load does not half fill it.
        EXPECT_THROW(FontAtlas::Load(c.line), FormatException);
        FontAtlas font;
        font.fnt = std::make_shared<platform::TextAsset>(
            "bad", std::vector<uint8_t>(c.line.begin(), c.line.end()));
        EXPECT_THROW(font.Load(), FormatException);
        EXPECT_TRUE(font.charArray.empty());
        EXPECT_TRUE(font.info.files.empty());
        EXPECT_EQ(font.info.lineHeight, 0);
    }
}

TEST(FontAtlasTest, TokensSplitOnSpacesOnlyAndKeepQuotedSpaces) {
    struct Case {
        const char* line;
        const char* key;
        const char* text;  // quoted value expected, or null
    };
    // An equals sign or a space inside quotes belongs to the value, a tab does not end a token and
    // so stays in the key, and empty quotes give an empty text, which still counts as a value.
    const Case cases[] = {
        {"face=\"Town Sans\"", "face", "Town Sans"},
        {"face=\"a=b c\" x=1", "face", "a=b c"},
        {"file=\"\"", "file", ""},
        {"fa\tce=\"x\"", "fa\tce", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Position and buffer are held by the caller, so each line starts with fresh ones.
        size_t pos = 0;
        std::string buffer;
        auto pair = FontAtlas::GetKeyValuePair(c.line, pos, buffer);
        ASSERT_TRUE(pair.has_value());
        EXPECT_EQ(pair->key, c.key);
        ASSERT_TRUE(std::holds_alternative<std::string>(pair->value));
        EXPECT_EQ(std::get<std::string>(pair->value), c.text);
    }
}

TEST(FontAtlasTest, MissingOrEmptyAssetLeavesTheAtlasEmpty) {
    FontAtlas font;
    EXPECT_EQ(font.Item(u'a').xadvance, 0);
    EXPECT_EQ(font.Kerning(1, 2), 0);
    // The first lookups ran with no asset at all; now there is one with zero bytes, which must
    // read as no glyphs and no page instead of failing.
    font.fnt = std::make_shared<platform::TextAsset>("empty", std::vector<uint8_t>());
    EXPECT_EQ(font.Item(u'a').xadvance, 0);
    EXPECT_FALSE(font.filename().has_value());
}

TEST(FontAtlasTest, ShippedFontsReadWithGlyphsKerningAndTheirPage) {
    // Each font is paired with a letter outside ASCII: u with diaeresis, n with tilde, and two
    // Cyrillic letters.
    const std::pair<const char*, char16_t> fonts[] = {
        {"main-16", u'\u00fc'},
        {"main-24", u'\u00f1'},
        {"cyrillic-16", u'\u0436'},
        {"cyrillic-24", u'\u0401'},
    };
    for (const auto& [name, special] : fonts) {
        SCOPED_TRACE(name);
        std::ifstream file(std::string(TOWN_SOURCE_DIR) + "/content/Resources/Fonts/" + name +
                           ".txt");
        std::stringstream text;
        text << file.rdbuf();
        std::unique_ptr<FontAtlas> font = FontAtlas::Load(text.str());
        EXPECT_EQ(font->filename(), std::string(name) + ".png");
        EXPECT_GT(font->Item(u'A').xadvance, 0);
        EXPECT_GT(font->Item(special).xadvance, 0);
        EXPECT_GT(font->info.kernCount, 0);
        // The first listed pair must draw its letters closer, so its amount is negative.
        EXPECT_LT(font->Kerning(font->kernArray.front().first, font->kernArray.front().second), 0);
    }
}

// Reads a whole file under the content folder; one that cannot be opened gives an empty string.
std::string ShippedText(const std::string& path) {
    std::ifstream file(std::string(TOWN_SOURCE_DIR) + "/content/" + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A letter the font lacks draws nothing, so a name would show with a gap: every building name
// of the demo blueprints (accented and lower-case ones among them) is in both Latin fonts.
TEST(FontAtlasTest, ShippedLatinFontsDrawEveryBuildingName) {
    std::vector<std::string> names;
    for (const char* blueprints : {"buildings.json", "decorations.json"}) {
        const Value list =
            Json::Parse(ShippedText(std::string("StreamingAssets/Blueprints/") + blueprints));
        for (const Value& blueprint : list.AsList()->Items()) {
            Value name;
            // Blueprints without a name, or with one that is not a string, are passed over.
            if (blueprint.AsDictionary()->TryGetValue("name", name) && name.IsString())
                names.push_back(name.AsString());
        }
    }
    // With an empty list the loops below would check nothing and still pass.
    ASSERT_GT(names.size(), 10u);
    for (const char* fontName : {"main-16", "main-24"}) {
        SCOPED_TRACE(fontName);
        std::unique_ptr<FontAtlas> font =
            FontAtlas::Load(ShippedText(std::string("Resources/Fonts/") + fontName + ".txt"));
        // Names are UTF-8 but glyphs are looked up by 16-bit unit, so an accented letter must be
        // converted first or its bytes would be looked up one by one.
        for (const std::string& name : names)
            for (char16_t letter : Utf16::FromUtf8(name))
                EXPECT_GT(font->Item(letter).xadvance, 0) << name;
    }
}

TEST(FontAtlasTest, KernPairHashWrapsUnsigned) {
    EXPECT_EQ((FontAtlas::KernPair{1, 1}.GetHashCode()), 63253);
    // 70000 x 63001 is 4410070000, more than 32 bits hold, and wraps to 115102704. The product
    // must be unsigned, because signed overflow is undefined in C++.
    EXPECT_EQ((FontAtlas::KernPair{70000, 0}.GetHashCode()), static_cast<int32_t>(70000u * 63001u));
}

}  // namespace
}  // namespace town::test
