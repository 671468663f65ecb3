// Texture atlases from the JSON hash form and the library's sprite-name map built from them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/TextResources.h"
#include "support/ResourceFixture.h"
#include "support/StaticStateGuard.h"

namespace town::test {
namespace {

using Quen::AtlasCoords;
using Quen::TextureAtlas;

// Reads the file from the source tree on each call. SetUp ships it as a resource, and the
// bad-description test parses it directly as the base for its edits.
std::string FixtureText() {
    std::ifstream in(std::string(TOWN_SOURCE_DIR) +
                     "/tests/gui/toolkit/fixtures/ui_test_atlas.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture is shipped as a built-in resource and read back through the engine's resources.
class TextureAtlasTest : public ResourceFixture {
  protected:
    // The sprite-name map is static and outlives a test, so it is emptied both before and after.
    // Leftover names would show up as duplicates and change the expected sizes.
    void SetUp() override {
        ResourceFixture::SetUp();
        ZNTextureLibrary::textures.clear();
        WriteResource("Textures/AtlasCoordinates/ui_test.json", FixtureText());
    }
    void TearDown() override {
        ZNTextureLibrary::textures.clear();
        ResourceFixture::TearDown();
    }

    // The resource is asked for without its .json extension. A missing resource gives null, which
    // the callers assert on before using the atlas. Each call parses again and returns a separate
    // atlas.
    std::shared_ptr<TextureAtlas> LoadFixture() {
        std::optional<std::string> text =
            platform::TextResources::LoadText("Textures/AtlasCoordinates/ui_test");
        if (!text) return nullptr;
        return TextureAtlas::LoadJsonAtlas(*text);
    }
    // Returns the error texts logged so far. Tests compare the whole list, so an unexpected extra
    // error fails them too.
    std::vector<std::string> Errors() { return logs().Texts(platform::LogLevel::Error); }

    // Being a member, it lives from before SetUp until after TearDown.
    StaticStateGuard guard_;
};

TEST_F(TextureAtlasTest, ReadsFramesAndMetadataFromTheFixture) {
    std::shared_ptr<TextureAtlas> atlas = LoadFixture();
    ASSERT_NE(atlas, nullptr);

    // icon.png and icon are one frame; the later wins but keeps the first one's place.
    std::vector<std::string> names;
    // Walks frameArray rather than the map, because the order of the frames is part of what is
    // checked.
    for (const auto& coords : atlas->frameArray) names.push_back(coords->name);
    EXPECT_EQ(names, (std::vector<std::string>{"icon", "btn_ok", "a.jpeg"}));
    // The map is keyed by the shortened names and shares its objects with frameArray, so the
    // merged icon appears once in both and is found with or without ".png".
    ASSERT_EQ(atlas->frames.size(), 3u);
    EXPECT_EQ(atlas->frames.at("icon"), atlas->frameArray[0]);
    EXPECT_EQ(atlas->Item("icon.png"), atlas->frameArray[0]);
    EXPECT_EQ(atlas->Item("icon"), atlas->frameArray[0]);

    // The frame, the sprite size and the source size are three separate values here, 32 by 16.5,
    // 32 by 16 and 40 by 20, so mixing any of them up would be noticed.
    const AtlasCoords& icon = *atlas->frames.at("icon");
    EXPECT_EQ(icon.frame, platform::Rect(512, 256, 32, 16.5f));
    EXPECT_EQ(icon.spriteSize, platform::Rect(0, 0, 32, 16));
    EXPECT_EQ(icon.spriteSourceSize.x, 40.0f);
    EXPECT_EQ(icon.spriteSourceSize.y, 20.0f);
    EXPECT_TRUE(icon.rotated());
    EXPECT_TRUE(icon.trimmed());

    // Numeric texts convert; null rectangles stay zero.
    const AtlasCoords& ok = *atlas->frames.at("btn_ok");
    EXPECT_EQ(ok.frame, platform::Rect(256, 0.5f, 64, 32));
    EXPECT_EQ(ok.spriteSize, platform::Rect::zero);
    EXPECT_EQ(ok.spriteSourceSize.x, 0.0f);
    EXPECT_TRUE(ok.rotated());
    EXPECT_FALSE(ok.trimmed());
    EXPECT_EQ(ok.properties, AtlasCoords::kRotated);

    // ".jpeg" has four letters and therefore stays in the name. The frame has neither flag and a
    // zero rectangle, yet it is still listed.
    const AtlasCoords& jpeg = *atlas->frames.at("a.jpeg");
    EXPECT_EQ(jpeg.frame, platform::Rect::zero);
    EXPECT_EQ(jpeg.properties, 0);

    // The image name keeps its extension; only the atlas's own name, checked below, is shortened.
    EXPECT_EQ(atlas->meta.image, "ui_test.png");
    EXPECT_EQ(atlas->meta.name, "ui_test.v2.json");
    EXPECT_TRUE(atlas->meta.premultipliedAlpha);
    EXPECT_EQ(atlas->meta.scale, 0.5f);
    EXPECT_EQ(atlas->meta.size, platform::Rect(0, 0, 1024, 512));
    // invScale is worked out from the size, one over the width and one over the height, so that
    // pixel positions can be multiplied into texture coordinates.
    EXPECT_EQ(atlas->meta.invScale.x, 1.0f / 1024.0f);
    EXPECT_EQ(atlas->meta.invScale.y, 1.0f / 512.0f);

    // The name is the meta name up to its last ".".
    EXPECT_EQ(atlas->name, "ui_test.v2");
    EXPECT_EQ(atlas->FullName(), "Materials/lod/ui_test.v2");
    EXPECT_EQ(atlas->FullTexturePath(), "Textures/Atlases/");
}

// Starts with an unrelated bit set to show that the setters leave it alone. Adding both flags
// gives 7, so the three bits together fill the lowest three places, and clearing rotated must
// leave the other two.
TEST_F(TextureAtlasTest, FlagSettersSetAndClearOnlyTheirBit) {
    AtlasCoords coords;
    coords.properties = AtlasCoords::kProcessed;
    coords.SetRotated(true);
    coords.SetTrimmed(true);
    EXPECT_EQ(coords.properties, 7);
    coords.SetRotated(false);
    EXPECT_FALSE(coords.rotated());
    EXPECT_TRUE(coords.trimmed());
    EXPECT_EQ(coords.properties, AtlasCoords::kProcessed | AtlasCoords::kTrimmed);
}

// A section that is absent altogether is allowed, unlike a section that is present but lacks one
// of its keys, which fails the load.
TEST_F(TextureAtlasTest, AbsentSectionsGiveAnEmptyAtlas) {
    std::shared_ptr<TextureAtlas> atlas = TextureAtlas::LoadJsonAtlas("{}");
    EXPECT_TRUE(atlas->frames.empty());
    EXPECT_TRUE(atlas->frameArray.empty());
    EXPECT_EQ(atlas->name, "");
    EXPECT_EQ(atlas->FullName(), "Materials/lod/");

    // Image and size may be null and give no value and a zero rectangle. The key still has to be
    // there, and a null name is not accepted. A name without a dot is used whole.
    atlas = TextureAtlas::LoadJsonAtlas(
        R"({"meta": {"image": null, "name": "plain", "premultipliedAlpha": false,
                     "scale": 1, "size": null}})");
    EXPECT_EQ(atlas->name, "plain");
    EXPECT_EQ(atlas->meta.image, std::nullopt);
    EXPECT_EQ(atlas->meta.size, platform::Rect::zero);
}

// Each case edits the fixture and must fail the whole load with the given kind.
TEST_F(TextureAtlasTest, BadDescriptionsFailTheWholeLoad) {
    // Stands for the expected exception type, since a type cannot be stored in the table; the
    // switch below turns it back into one.
    enum Kind { KeyNotFound, InvalidCast, NullReference, Format };
    // The edit is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* name;
        void (*edit)(const DictPtr& atlas);
        Kind kind;
    };
    // Static, because a lambda without captures may use a static local but not an ordinary one. It
    // returns the shared dictionary itself, so a change made through it lands in the edited atlas.
    static DictPtr (*const kFrame)(const DictPtr&) = [](const DictPtr& atlas) {
        return atlas->Get("frames").AsDictionary()->Get("icon.png").AsDictionary();
    };
    static DictPtr (*const kMeta)(const DictPtr&) = [](const DictPtr& atlas) {
        return atlas->Get("meta").AsDictionary();
    };
    // The kinds follow a pattern: a missing key is KeyNotFound, null where a value is required is
    // NullReference, a value of the wrong type is InvalidCast, and text that is not a number is
    // Format. Numeric text would convert, so "wide" is used. One bad frame is enough to fail the
    // load, even though the others are intact.
    const Case cases[] = {
        {"no frame", [](const DictPtr& a) { kFrame(a)->Remove("frame"); }, KeyNotFound},
        {"no spriteSize", [](const DictPtr& a) { kFrame(a)->Remove("spriteSize"); }, KeyNotFound},
        {"no rotated", [](const DictPtr& a) { kFrame(a)->Remove("rotated"); }, KeyNotFound},
        {"no trimmed", [](const DictPtr& a) { kFrame(a)->Remove("trimmed"); }, KeyNotFound},
        {"no sourceSize", [](const DictPtr& a) { kFrame(a)->Remove("sourceSize"); }, KeyNotFound},
        {"no frame h",
         [](const DictPtr& a) { kFrame(a)->Get("frame").AsDictionary()->Remove("h"); },
         KeyNotFound},
        {"rotated 1", [](const DictPtr& a) { kFrame(a)->Set("rotated", 1); }, InvalidCast},
        {"trimmed text", [](const DictPtr& a) { kFrame(a)->Set("trimmed", "true"); }, InvalidCast},
        {"trimmed null", [](const DictPtr& a) { kFrame(a)->Set("trimmed", nullptr); },
         NullReference},
        {"frame width text",
         [](const DictPtr& a) { kFrame(a)->Get("frame").AsDictionary()->Set("w", "wide"); },
         Format},
        {"frame a list",
         [](const DictPtr& a) {
             // An empty list is not an empty dictionary: the entry is present but of the wrong
             // type, so the cast fails before any key is looked up.
             a->Get("frames").AsDictionary()->Set("icon.png", Json::Parse("[]"));
         },
         InvalidCast},
        {"frame null",
         [](const DictPtr& a) { a->Get("frames").AsDictionary()->Set("icon.png", nullptr); },
         NullReference},
        {"no image", [](const DictPtr& a) { kMeta(a)->Remove("image"); }, KeyNotFound},
        {"no name", [](const DictPtr& a) { kMeta(a)->Remove("name"); }, KeyNotFound},
        {"no premultipliedAlpha", [](const DictPtr& a) { kMeta(a)->Remove("premultipliedAlpha"); },
         KeyNotFound},
        {"no scale", [](const DictPtr& a) { kMeta(a)->Remove("scale"); }, KeyNotFound},
        {"no size", [](const DictPtr& a) { kMeta(a)->Remove("size"); }, KeyNotFound},
        {"premultipliedAlpha 0", [](const DictPtr& a) { kMeta(a)->Set("premultipliedAlpha", 0); },
         InvalidCast},
        {"name null", [](const DictPtr& a) { kMeta(a)->Set("name", nullptr); }, NullReference},
        {"name a number", [](const DictPtr& a) { kMeta(a)->Set("name", 3); }, InvalidCast},
        {"frames a list", [](const DictPtr& a) { a->Set("frames", Json::Parse("[1]")); },
         InvalidCast},
    };
    const DictPtr fixture = Json::Parse(FixtureText()).AsDictionary();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edits change nested dictionaries in place, so a shallow copy would carry one case's
        // damage into the next.
        DictPtr edited = fixture->DeepCopy();
        c.edit(edited);
        // LoadJsonAtlas takes text, so the edited tree is written out again and each fault goes
        // through the real parser.
        std::string json = Json::Write(Value(edited));
        // EXPECT_THROW needs the exception type at compile time, so each kind has its own branch.
        switch (c.kind) {
            case KeyNotFound:
                EXPECT_THROW(TextureAtlas::LoadJsonAtlas(json), KeyNotFoundException);
                break;
            case InvalidCast:
                EXPECT_THROW(TextureAtlas::LoadJsonAtlas(json), InvalidCastException);
                break;
            case NullReference:
                EXPECT_THROW(TextureAtlas::LoadJsonAtlas(json), NullReferenceException);
                break;
            case Format:
                EXPECT_THROW(TextureAtlas::LoadJsonAtlas(json), FormatException);
                break;
        }
    }
    // Text that breaks off is a parse failure, while a list at the top level parses well and fails
    // only when it is used as a dictionary.
    EXPECT_THROW(TextureAtlas::LoadJsonAtlas("{\"frames\": "), FormatException);
    EXPECT_THROW(TextureAtlas::LoadJsonAtlas("[]"), InvalidCastException);
}

// The dot has to be the fourth character from the end. In "a.jpeg" that place holds "j" and in
// "ab.c" it holds "a", so both stay whole; "abc" is too short to have one. ".png" shrinks to an
// empty name, and "x.png.png" loses only its last extension.
TEST_F(TextureAtlasTest, ActualNameDropsOnlyAThreeLetterExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"shop_icon.png", "shop_icon"},
        {"shop_icon", "shop_icon"},
        {"a.jpeg", "a.jpeg"},
        {"", ""},
        {"abc", "abc"},
        {".png", ""},
        {"ab.c", "ab.c"},
        {"x.png.png", "x.png"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ZNTextureLibrary::ActualName(name), expected);
    }
}

TEST_F(TextureAtlasTest, SpriteNamesFindTheirAtlasAndFrame) {
    std::shared_ptr<TextureAtlas> atlas = LoadFixture();
    ASSERT_NE(atlas, nullptr);
    // Enters each frame under its shortened name. The three entries match the atlas's three
    // frames, and no error means none of them clashed.
    atlas->AddAllTextureCoords(ZNTextureLibrary::textures);
    EXPECT_EQ(ZNTextureLibrary::textures.size(), 3u);
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    // The extension in the request plays no part beyond being dropped, so even ".jpg" finds the
    // sprite that is asked for elsewhere as ".png".
    for (const char* name : {"btn_ok.png", "btn_ok", "btn_ok.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ZNTextureLibrary::HasAtlasCoords(name));
        std::optional<Quen::AtlasAndCoords> found = ZNTextureLibrary::GetAtlasCoords(name);
        // Asserted rather than expected, because the lines after it read the value and an empty
        // optional must not be dereferenced.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->atlas, atlas);
        EXPECT_EQ(found->atlasCoords, atlas->frames.at("btn_ok"));
    }
    // Registering coordinates loads no texture: the entry starts with a count of 0 and no texture.
    const ZNTextureLibrary::TextureTracker& tracker = ZNTextureLibrary::textures.at("icon");
    EXPECT_EQ(tracker.count, 0);
    EXPECT_EQ(tracker.texture, nullptr);

    // "a.jpeg" was registered with its extension, so plain "a" is unknown. The error list below
    // holds one line only, so HasAtlasCoords stays silent about a missing name while
    // GetAtlasCoords logs it, in the form it was asked for.
    EXPECT_FALSE(ZNTextureLibrary::HasAtlasCoords("a"));
    EXPECT_FALSE(ZNTextureLibrary::GetAtlasCoords("missing.png").has_value());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Failed to find sprite coordinates: missing.png"});
}

TEST_F(TextureAtlasTest, ARepeatedSpriteNameKeepsTheFirstAtlas) {
    std::shared_ptr<TextureAtlas> first = LoadFixture();
    // Shares "btn_ok" with the fixture and adds one new name. It has no meta section and null
    // rectangles, both of which the loader accepts.
    std::shared_ptr<TextureAtlas> second = TextureAtlas::LoadJsonAtlas(
        R"({"frames": {"btn_ok.png": {"frame": {"x": 1, "y": 2, "w": 3, "h": 4},
              "rotated": false, "trimmed": false, "spriteSize": null, "sourceSize": null},
            "extra": {"frame": null, "rotated": false, "trimmed": false,
              "spriteSize": null, "sourceSize": null}}})");
    first->AddAllTextureCoords(ZNTextureLibrary::textures);
    // The order of registration decides: the atlas added first keeps the name. The clash is logged
    // with the shortened name and does not stop the rest of the second atlas from being added.
    second->AddAllTextureCoords(ZNTextureLibrary::textures);

    EXPECT_EQ(Errors(), std::vector<std::string>{"Atlas texture btn_ok is a duplicate. Textures "
                                                 "must have unique names."});
    // Three names come from the fixture and one, "extra", from the second atlas; the duplicate
    // adds nothing.
    EXPECT_EQ(ZNTextureLibrary::textures.size(), 4u);
    EXPECT_EQ(ZNTextureLibrary::GetAtlasCoords("btn_ok")->atlas, first);
    EXPECT_EQ(ZNTextureLibrary::GetAtlasCoords("extra")->atlas, second);
}

}  // namespace
}  // namespace town::test
