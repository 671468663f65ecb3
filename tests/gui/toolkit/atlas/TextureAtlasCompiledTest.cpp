// Texture atlases from the compiled form: where descriptions are found, how damaged ones fail,
// texture coordinates and the atlas material.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "gui/toolkit/atlas/CompiledAtlasWriter.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/engine/resources/Resources.h"
#include "support/ResourceFixture.h"
#include "support/StaticStateGuard.h"

namespace town::test {
namespace {

using platform::LogLevel;
using Quen::AtlasCoords;
using Quen::AtlasMetaData;
using Quen::CompiledAtlasWriter;
using Quen::TextureAtlas;

// TOWN_SOURCE_DIR is a build macro, so the language files come from the source tree and SetUp
// copies them into the temp resources. The trailing slash matters because file names are appended
// directly.
const std::string kLanguages =
    std::string(TOWN_SOURCE_DIR) + "/tests/gui/toolkit/fixtures/Resources/Languages/";

// The ".png" suffix becomes part of the written texts: "ui_test" turns into 11 characters, and the
// byte offsets in the damaged-file test count on that. invScale is not filled in here, so a test
// that needs it sets it itself.
AtlasMetaData Meta(const std::string& name, float width = 1024, float height = 512) {
    AtlasMetaData meta;
    meta.name = name + ".png";
    meta.image = name + ".png";
    meta.size = platform::Rect(0, 0, width, height);
    meta.scale = 1;
    return meta;
}

// Describes a sprite whose own size and source size both equal its frame. The flags go into
// properties unchanged, so 3 marks a frame as rotated and trimmed even though its sizes show no
// trimming.
AtlasCoords Frame(const std::string& name, platform::Rect rect, uint8_t flags = 0) {
    AtlasCoords coords;
    coords.name = name;
    coords.frame = rect;
    coords.spriteSize = platform::Rect(0, 0, rect.width, rect.height);
    coords.spriteSourceSize = platform::Vector2(rect.width, rect.height);
    coords.properties = flags;
    return coords;
}

// The range constructor copies every byte, zero bytes included, which building from a C string
// would cut short.
std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Built-in descriptions under the temp resources, downloaded ones under the temp data folder;
// the language is English unless a test switches it.
class TextureAtlasCompiledTest : public ResourceFixture {
  protected:
    // The language files are written before Language::Init and SwitchLanguage run, so both find
    // them in place. Language and CommonUtils keep static state, hence the resets before each is
    // set up.
    void SetUp() override {
        ResourceFixture::SetUp();
        for (const char* file : {"LocalizationSettings.json", "EN_Sheet1.xml", "DE_Sheet1.xml"}) {
            // A fixture file that cannot be opened raises no error here; the stream just yields an
            // empty text, which is then written as the resource.
            std::ifstream in(kLanguages + file);
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            WriteResource(std::string("Languages/") + file, text);
        }
        Language::Reset();
        Language::Init(temp_.Join("data/Contents"));
        Language::SwitchLanguage(LanguageCode::EN);
        CommonUtils::ResetState();
        // Chosen after ResetState, so that the reset cannot undo it.
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
    }
    // The static state is reset before the base fixture is torn down, the reverse of the order in
    // SetUp.
    void TearDown() override {
        Language::Reset();
        CommonUtils::ResetState();
        ResourceFixture::TearDown();
    }
    // Writing the same name again replaces the earlier description, which the tests use to swap
    // file contents between two reads.
    void BuiltIn(const std::string& file, const std::vector<uint8_t>& bytes) {
        WriteResource("Textures/AtlasCoordinates/cmp/" + file + ".bytes", Text(bytes));
    }
    // Goes below the data/Contents folder that SetUp hands to Language::Init, not into the
    // resources, and with the extension .txt where built-in files have .bytes.
    void Downloaded(const std::string& file, const std::vector<uint8_t>& bytes) {
        temp_.Write("data/Contents/Textures/AtlasCoordinates/cmp/" + file + ".txt", Text(bytes));
    }
    // Nothing is read yet: Load, or the first Item lookup, reads the description, and
    // GetAtlasMaterial fetches the material. Each call gives a new atlas, so no frames carry over
    // from an earlier read.
    std::shared_ptr<TextureAtlas> Configured(const std::string& file) {
        auto atlas = std::make_shared<TextureAtlas>();
        atlas->name = file;
        atlas->jsonFileName = file;
        return atlas;
    }
    // Matches a part of an error or a warning, so the tests do not pin down which of the two
    // levels is used. Lines stay until ClearLines, so loops clear them first to avoid matching a
    // message from the previous case.
    bool Logged(const std::string& part) {
        for (const std::string& line : logs().Texts(LogLevel::Error)) {
            if (line.find(part) != std::string::npos) return true;
        }
        for (const std::string& line : logs().Texts(LogLevel::Warning)) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so its lifetime
    // spans both.
    StaticStateGuard guard_;
};

// Writes the same two frames in each format version under one file name. The version after the
// newest readable one must be refused as a whole, leaving no frames.
TEST_F(TextureAtlasCompiledTest, VersionsTwoAndThreeReadAndFourFails) {
    // The flags value 3 sets the rotated and trimmed bits together, and both are checked after the
    // read.
    const std::vector<AtlasCoords> frames{Frame("btn_ok", {256, 0, 128, 64}, 3),
                                          Frame("panel", {0, 64, 32, 32})};
    struct Case {
        int32_t version;
        bool reads;
    } cases[] = {{2, true}, {3, true}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        logs().ClearLines();
        BuiltIn("ui_test", CompiledAtlasWriter::Write(Meta("ui_test"), frames, c.version));
        auto atlas = Configured("ui_test");
        // Differs from jsonFileName on purpose: the file is found by jsonFileName, and neither
        // that nor the "ui_test.png" in the metadata may replace the configured name.
        atlas->name = "configured";
        atlas->Load();
        if (!c.reads) {
            EXPECT_TRUE(atlas->frameArray.empty());
            EXPECT_TRUE(Logged("Invalid Atlas Version: 4 vs 3"));
            continue;
        }
        ASSERT_EQ(atlas->frameArray.size(), 2u);
        EXPECT_EQ(atlas->name, "configured") << "the configured name stays";
        EXPECT_EQ(atlas->meta.size.width, 1024);
        const AtlasCoords& ok = *atlas->frameArray[0];
        EXPECT_EQ(ok.name, "btn_ok");
        EXPECT_EQ(ok.frame.x, 256);
        EXPECT_EQ(ok.spriteSourceSize.x, 128);
        EXPECT_TRUE(ok.trimmed());
        EXPECT_TRUE(ok.rotated());
        // The frame was written as "panel", so the lookup has to drop ".png" first. Comparing
        // pointers shows that the lookup and the array share one object.
        EXPECT_EQ(atlas->Item("panel.png"), atlas->frameArray[1]);
    }
}

// The byte 0xE9 alone is not valid UTF-8, so the reader must widen it: 233 splits into 3 and 41,
// giving 0xC0 + 3 = 0xC3 and 0x80 + 41 = 0xA9. An empty name is also valid and still counts as a
// frame.
TEST_F(TextureAtlasCompiledTest, TextsAreSingleByteCharacters) {
    BuiltIn("ui_test",
            CompiledAtlasWriter::Write(Meta("ui_test"),
                                       {Frame("", {0, 0, 1, 1}), Frame("caf\xE9", {1, 0, 1, 1})}));
    auto atlas = Configured("ui_test");
    atlas->Load();
    ASSERT_EQ(atlas->frameArray.size(), 2u);
    EXPECT_EQ(atlas->frameArray[0]->name, "");
    EXPECT_EQ(atlas->frameArray[1]->name, "caf\xC3\xA9") << "U+00E9 in UTF-8";
}

// A damaged file fails the read with its message, leaves the atlas without frames, and the
// next lookup reads again.
TEST_F(TextureAtlasCompiledTest, DamagedFilesFailTheReadAndTheNextLookupTriesAgain) {
    // The intact bytes serve twice: as the base for the damaged variants and as the repaired file
    // at the end of each case.
    const std::vector<uint8_t> good = CompiledAtlasWriter::Write(
        Meta("ui_test"), {Frame("a", {0, 0, 8, 8}), Frame("b", {8, 0, 8, 8})});
    // The frame count sits after the version, two texts, the flag and five floats.
    const size_t countAt = 4 + 1 + 11 + 1 + 11 + 1 + 20;
    // The sum above is 49, where 11 is the length of "ui_test.png". Changing two of the count's
    // four bytes makes it disagree with the two frames that really follow.
    std::vector<uint8_t> lyingCount = good;
    lyingCount[countAt] = 0xFF;
    lyingCount[countAt + 1] = 0xFF;
    std::vector<uint8_t> longText = good;
    // The first frame's name claims 200 bytes.
    longText[countAt + 4] = 200;
    // This file is well formed byte by byte; it fails only because two frames claim the same name.
    std::vector<uint8_t> repeated = CompiledAtlasWriter::Write(
        Meta("ui_test"), {Frame("a", {0, 0, 8, 8}), Frame("a", {8, 0, 8, 8})});
    // The message is the part of the log line that tells the failures apart. A count too large for
    // the remaining bytes "does not fit", while a text running past the data goes "beyond the
    // end". The header cut keeps 20 bytes: 4 for the version, 12 for the first text, then a length
    // byte and only 3 of the second text's 11 characters.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"cut in the frames", std::vector<uint8_t>(good.begin(), good.end() - 10), "does not fit"},
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20),
         "beyond the end"},
        {"lying count", lyingCount, "does not fit"},
        {"long text", longText, "beyond the end"},
        {"repeated name", repeated, "same key"},
        {"empty", {}, "beyond the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().ClearLines();
        BuiltIn("ui_test", c.bytes);
        platform::Resources::Clear();
        auto atlas = Configured("ui_test");
        // Load is not called: the lookup itself starts the read. A damaged file gives null here
        // rather than an exception, and logs both the cause and the missing frames.
        EXPECT_EQ(atlas->Item("a"), nullptr);
        EXPECT_TRUE(atlas->frameArray.empty());
        EXPECT_TRUE(Logged(c.message));
        EXPECT_TRUE(Logged("BuildDictionary: FAILED: NO FRAMES"));
        // The same atlas object is used again, so this would fail if the atlas remembered its
        // failed read.
        BuiltIn("ui_test", good);
        EXPECT_NE(atlas->Item("a"), nullptr) << "read again once the file is good";
    }
    logs().ClearLines();
    // A file that does not exist is reported with its own message, and the lookup again returns
    // null.
    auto missing = Configured("ui_none");
    EXPECT_EQ(missing->Item("a"), nullptr);
    EXPECT_TRUE(Logged("Failed To Load Atlas: ui_none"));
}

// The configured name stays "ui_en_buttons" throughout; in German the "ui_de_buttons" description
// is tried before it. The files pile up from step to step, so each read shows which of those
// present wins.
TEST_F(TextureAtlasCompiledTest, DownloadedDescriptionsComeFirstAndGermanTriesItsOwn) {
    BuiltIn("ui_en_buttons",
            CompiledAtlasWriter::Write(Meta("ui_en_buttons"), {Frame("en_builtin", {0, 0, 1, 1})}));
    // Builds a new atlas for each read so that earlier frames cannot answer. The first frame's
    // name tells which file was used, and an empty string means none was.
    auto read = [&] {
        auto atlas = Configured("ui_en_buttons");
        atlas->Load();
        return atlas->frameArray.empty() ? std::string() : atlas->frameArray[0]->name;
    };
    EXPECT_EQ(read(), "en_builtin");
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::DE));
    EXPECT_EQ(read(), "en_builtin") << "no German description: the English one";
    BuiltIn("ui_de_buttons",
            CompiledAtlasWriter::Write(Meta("ui_de_buttons"), {Frame("de_builtin", {0, 0, 1, 1})}));
    EXPECT_EQ(read(), "de_builtin");
    Downloaded("ui_de_buttons", CompiledAtlasWriter::Write(Meta("ui_de_buttons"),
                                                           {Frame("de_downloaded", {0, 0, 1, 1})}));
    EXPECT_EQ(read(), "de_downloaded");
    // The German files are still there, so this also shows that they are ignored once the language
    // is English again.
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
    Downloaded("ui_en_buttons", CompiledAtlasWriter::Write(Meta("ui_en_buttons"),
                                                           {Frame("en_downloaded", {0, 0, 1, 1})}));
    EXPECT_EQ(read(), "en_downloaded");
}

// The names cover parent folders, a subfolder, an absolute path, bare dots and a drive prefix.
// "C:ui" has no slash, so looking for separators alone would not be enough. The log repeats the
// refused name as it was configured.
TEST_F(TextureAtlasCompiledTest, NamesThatWouldLeaveTheirFolderAreRefused) {
    temp_.Write("data/secret.txt",
                Text(CompiledAtlasWriter::Write(Meta("x"), {Frame("x", {0, 0, 1, 1})})));
    for (const char* name : {"../../secret", "sub/ui_test", "/etc/passwd", "..", "C:ui"}) {
        SCOPED_TRACE(name);
        logs().ClearLines();
        auto atlas = Configured(name);
        atlas->Load();
        EXPECT_TRUE(atlas->frameArray.empty());
        EXPECT_TRUE(Logged(std::string("Refused atlas description name: ") + name));
    }
}

// Pixel rows count down from the top while V counts up from the bottom, so a frame at y 0 ends at
// V 1. With 256 of 1024 columns and 128 of 512 rows, U runs from 0 to 0.25 and V from 1 - 0.25 =
// 0.75 to 1. The sizes are powers of two, so exact float comparison works.
TEST_F(TextureAtlasCompiledTest, FrameRectanglesBecomeUVsWithVUpward) {
    TextureAtlas atlas;
    atlas.meta = Meta("ui_test");
    atlas.meta.invScale = platform::Vector2(1.0f / 1024, 1.0f / 512);
    AtlasCoords coords = Frame("a", {0, 0, 256, 128});
    platform::Rect uvs;
    atlas.GetUVs(coords, uvs);
    EXPECT_EQ(uvs.xMin(), 0.0f);
    EXPECT_EQ(uvs.xMax(), 0.25f);
    EXPECT_EQ(uvs.yMin(), 0.75f);
    EXPECT_EQ(uvs.yMax(), 1.0f);
    // These are positions within the sprite, from 0 to 1, and are rewritten in place as atlas
    // positions. U 0.5 becomes 0.5 * 0.25 = 0.125, and V 0.5 becomes 0.75 + 0.5 * 0.25 = 0.875.
    float u0 = 0.5f, u1 = 1.0f, v0 = 0.0f, v1 = 0.5f;
    atlas.AdjustUVsToFrame(coords, u0, u1, v0, v1);
    EXPECT_EQ(u0, 0.125f);
    EXPECT_EQ(u1, 0.25f);
    EXPECT_EQ(v0, 0.75f);
    EXPECT_EQ(v1, 0.875f);
}

TEST_F(TextureAtlasCompiledTest, TheMaterialLoadsOnRequestAndAgainAfterAnUnload) {
    WriteResource("Materials/lod/ui_test.mat",
                  R"({"shader": "Unlit/Transparent", "colors": {"_TintColor": [1, 1, 1, 0.5]}})");
    auto atlas = Configured("ui_test");
    std::shared_ptr<platform::Material> first = atlas->GetAtlasMaterial();
    ASSERT_NE(first, nullptr);
    // The second request returns the same object, so the material is kept after the first load.
    EXPECT_EQ(atlas->GetAtlasMaterial(), first);
    // The atlas lets go of its material, but the next request must load one again. The test's own
    // pointer still holds the old one, so only non-null is checked afterwards.
    atlas->UnloadAtlasResources();
    EXPECT_EQ(atlas->material, nullptr);
    EXPECT_NE(atlas->GetAtlasMaterial(), nullptr);

    // The material file exists under this name, so the null result comes from useSingleTexture
    // alone.
    auto single = Configured("ui_test");
    single->useSingleTexture = true;
    EXPECT_EQ(single->GetAtlasMaterial(), nullptr);
}

// Only the German material is written, so a non-null result proves that "_en_" was replaced. The
// request also changes the atlas's own name, which callers holding the old name must expect.
TEST_F(TextureAtlasCompiledTest, ALocalizedAtlasTakesTheCurrentLanguagesMaterial) {
    WriteResource("Materials/lod/localized_de_banner.mat", R"({"shader": "Unlit/Transparent"})");
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::DE));
    auto atlas = Configured("localized_en_banner");
    EXPECT_NE(atlas->GetAtlasMaterial(), nullptr);
    EXPECT_EQ(atlas->name, "localized_de_banner");
}

}  // namespace
}  // namespace town::test
