// The texture library's start-up and counted textures, the material cache and downloaded
// bundles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "gui/toolkit/FileSystemCoordinator.h"
#include "gui/toolkit/ToolkitComponents.h"
#include "gui/toolkit/atlas/CompiledAtlasWriter.h"
#include "gui/toolkit/atlas/FontAtlas.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "gui/toolkit/atlas/ZNFrameAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/resources/AssetBundle.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "support/ResourceFixture.h"
#include "support/StaticStateGuard.h"

namespace town::test {
namespace {

using Lod = CommonUtils::LevelOfDetail;
using platform::LogLevel;

// The material files in these tests share this one body, so they cannot be told apart by content.
// Where it matters which file was taken, the tests compare object identity.
constexpr const char* kMaterial = R"({"shader": "Unlit/Transparent"})";

// A 1 x 1 PNG, the smallest texture a resource can hold.
std::string TinyPng() {
    // Encoded by the engine's own texture class, so no binary file has to be kept beside the
    // tests.
    platform::Texture2D texture(1, 1);
    std::vector<uint8_t> png = texture.EncodeToPNG();
    return std::string(png.begin(), png.end());
}

// Writes one compiled atlas with two frames into the resource folder and offers helpers that start
// a library over it or pack a bundle into the download folder. The level of detail is
// process-wide, so it is set to High before each test and reset afterwards.
class ZNTextureLibraryTest : public ResourceFixture {
  protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        CommonUtils::ResetState();
        // Comes after ResetState, so that the reset cannot undo the chosen level.
        SetLod(Lod::High);
        Quen::AtlasMetaData meta;
        meta.name = "ui_en_buttons.png";
        meta.size = platform::Rect(0, 0, 256, 256);
        // Two frames side by side: btn_ok fills x 0 to 64 and icon starts at 64. Their names carry
        // no extension, which is what the lookups with and without ".png" rely on.
        std::vector<Quen::AtlasCoords> frames(2);
        frames[0].name = "btn_ok";
        frames[0].frame = platform::Rect(0, 0, 64, 32);
        frames[1].name = "icon";
        frames[1].frame = platform::Rect(64, 0, 32, 32);
        auto bytes = Quen::CompiledAtlasWriter::Write(meta, frames);
        // The stem of this path must equal the jsonFileName that StartLibrary and the template
        // test give their atlas, or the frames are not found.
        WriteResource("Textures/AtlasCoordinates/cmp/ui_en_buttons.bytes",
                      std::string(bytes.begin(), bytes.end()));
    }
    void TearDown() override {
        CommonUtils::ResetState();
        ResourceFixture::TearDown();
    }
    static void SetLod(Lod lod) { CommonUtils::CurrentLevels.lod = static_cast<int32_t>(lod); }

    // A started library over the one compiled atlas.
    std::shared_ptr<ZNTextureLibrary> StartLibrary() {
        auto object = platform::SceneObject::Create("library");
        // The library reads its atlases when it starts, so the object stays inactive until the
        // list is filled. Activating it earlier would start it with no atlas at all.
        object->SetActive(false);
        auto library = object->AddComponent<ZNTextureLibrary>();
        auto atlas = std::make_shared<Quen::TextureAtlas>();
        atlas->name = "ui_en_buttons";
        atlas->jsonFileName = "ui_en_buttons";
        // The folder under Textures/Atlases in which the atlas's stand-alone textures are looked
        // up; the tests write their PNG files to the same place.
        atlas->texturePathName = "singles";
        atlas->addToSpriteMap = true;
        library->textureAtlases.push_back(atlas);
        object->SetActive(true);
        return library;
    }
    // Looks at lines of level Error only; a warning with the same text does not count.
    bool Logged(const std::string& text) { return logs().Contains(LogLevel::Error, text); }
    // A bundle file in the downloaded folder whose main object lists the packed files.
    void WriteBundle(const std::string& name, const std::vector<std::string>& files,
                     const std::string& mainTemplate) {
        // The main object goes in as main.template and each listed file as a material of the same
        // name. The names in files and those in mainTemplate must agree, because a file that the
        // main object does not list is not handed out.
        std::vector<platform::AssetBundle::Entry> entries;
        entries.push_back(
            {"main.template", std::vector<uint8_t>(mainTemplate.begin(), mainTemplate.end())});
        for (const std::string& file : files) {
            std::string text = kMaterial;
            entries.push_back({file + ".mat", std::vector<uint8_t>(text.begin(), text.end())});
        }
        auto bytes = platform::AssetBundle::Pack(entries, 0);
        // Bundles are found by file name: the asked name plus the platform suffix. A different
        // suffix here would make the bundle count as absent.
        temp_.Write("data/Contents/Bundles/" + name + "_Android.bundle",
                    std::string(bytes.begin(), bytes.end()));
    }
    static std::string MainTemplate(const std::vector<std::string>& files) {
        // Builds two lists that run in parallel: entry i of fileObjects is the asset and entry i
        // of filePaths the name it is asked by. Both come from one loop, so they stay the same
        // length and in the same order. For the files a and b the second list reads "a", "b", with
        // the comma placed before each entry but the first.
        std::string objects, paths;
        for (const std::string& f : files) {
            objects += std::string(objects.empty() ? "" : ", ") + R"({"asset": ")" + f + R"("})";
            paths += std::string(paths.empty() ? "" : ", ") + "\"" + f + "\"";
        }
        return R"({"name": "bundle", "components": [{"type": "FileSystemBundle", "fields": {"fileObjects": [)" +
               objects + R"(], "filePaths": [)" + paths + "]}}]}";
    }

    StaticStateGuard guard_;
};

TEST_F(ZNTextureLibraryTest, StartUpRegistersTheFramesUnderBothNames) {
    auto library = StartLibrary();
    auto withExtension = ZNTextureLibrary::GetAtlasCoords("btn_ok.png");
    auto without = ZNTextureLibrary::GetAtlasCoords("btn_ok");
    ASSERT_TRUE(withExtension && without);
    // Both names lead to the same frame record, not to two equal copies.
    EXPECT_EQ(withExtension->atlasCoords, without->atlasCoords);
    EXPECT_EQ(ZNTextureLibrary::atlases, library->textureAtlases);
    // An unknown name is an ordinary result here, empty and logged, whereas LoadTexture throws for
    // one.
    EXPECT_FALSE(ZNTextureLibrary::GetAtlasCoords("nothing"));
    EXPECT_TRUE(Logged("Failed to find sprite coordinates: nothing"));

    ZNTextureLibrary::FoundMaterial missing = library->FindSpriteMaterial("nothing");
    // Callers can tell a miss by index -1 or by the null library.
    EXPECT_EQ(missing.index, -1);
    EXPECT_EQ(missing.lib, nullptr);
    ZNTextureLibrary::FoundMaterial found = library->FindSpriteMaterial("icon.png");
    EXPECT_EQ(found.index, 0);
    // The result keeps the name as it was asked for, extension included, while the frame record
    // has the bare one.
    EXPECT_EQ(found.name, "icon.png");
    EXPECT_EQ(found.coords->name, "icon");
}

TEST_F(ZNTextureLibraryTest, StandAloneTexturesAreCountedAndReleasedAtTheLastUse) {
    WriteResource("Textures/Atlases/singles/icon.png", TinyPng());
    WriteResource("Textures/Atlases/singles/_lr/btn_ok.png", TinyPng());
    auto library = StartLibrary();
    auto texture = library->LoadTexture("icon.png");
    ASSERT_NE(texture, nullptr);
    // With or without the extension, the name leads to one counted entry, so this second load
    // raises the count to 2 and returns the same texture. Two unloads are then needed: the first
    // leaves count 1 and the texture in place, the second drops it.
    EXPECT_EQ(library->LoadTexture("icon"), texture);
    library->UnLoadTexture("icon");
    EXPECT_EQ(ZNTextureLibrary::textures.at("icon").count, 1);
    EXPECT_NE(ZNTextureLibrary::textures.at("icon").texture, nullptr);
    library->UnLoadTexture("icon");
    // The entry itself stays in the map at count 0; only its texture goes. That is why at() still
    // works here, and why a later load can use the name again.
    EXPECT_EQ(ZNTextureLibrary::textures.at("icon").count, 0);
    EXPECT_EQ(ZNTextureLibrary::textures.at("icon").texture, nullptr);

    // Below High detail the "_lr" copy comes first; at High only the plain one is tried.
    SetLod(Lod::Standard);
    EXPECT_NE(library->LoadTexture("btn_ok"), nullptr);
    // Gives the texture back before the level changes. If it were still held, the load at High
    // could be answered from the entry and would not show that the "_lr" file is ignored.
    library->UnLoadTexture("btn_ok");
    SetLod(Lod::High);
    // Each of these throws, with the asked name in the message and NULL standing in for an empty
    // one. btn_ok fails although its frame is registered and it loaded a moment ago, because its
    // only file is the "_lr" copy.
    struct Case {
        std::string name;
        std::string message;
    } failures[] = {{"", "Texture Not Found: NULL"},
                    {"unknown", "Texture Not Found: unknown"},
                    {"btn_ok", "Texture Not Found: btn_ok"},
                    {"../icon", "Texture Not Found: ../icon"}};
    // A registered name that would leave the atlas's texture folder is refused.
    ZNTextureLibrary::textures["../icon"] = ZNTextureLibrary::textures.at("icon");
    for (const Case& c : failures) {
        try {
            // Reaching the line after this call means that nothing was thrown, which is reported
            // as a failure. An exception of another type is not caught and fails the test as well.
            library->LoadTexture(c.name);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const KeyNotFoundException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_TRUE(Logged("Refused stand-alone texture name: ../icon"));
}

TEST_F(ZNTextureLibraryTest, MaterialsFollowTheLevelOfDetailAndTheDeviceOverride) {
    WriteResource("Materials/lod/only_lr_lr.mat", kMaterial);
    WriteResource("Materials/lod/both.mat", kMaterial);
    WriteResource("Materials/lod/both_lr2.mat", kMaterial);
    WriteResource("Materials/lod/special.mat", kMaterial);
    WriteResource("Materials/lod/special_device.mat", kMaterial);
    // Only the files written above exist, so each row shows one rule. At Low, "both" takes its
    // "_lr2" copy, and "only_lr" settles for the "_lr" one. At Standard "both" has no "_lr" copy
    // and falls back to the plain file. At High the suffixes are not tried, so "only_lr" finds
    // nothing, and "special" is replaced by the name in the override map.
    struct Case {
        Lod lod;
        std::string name;
        std::string found;  // "" for none
    } cases[] = {
        {Lod::Low, "only_lr", "Materials/lod/only_lr_lr"},
        {Lod::High, "only_lr", ""},
        {Lod::Low, "both", "Materials/lod/both_lr2"},
        {Lod::Standard, "both", "Materials/lod/both"},
        {Lod::High, "special", "Materials/lod/special_device"},
    };
    CommonUtils::TextureOverrides = CommonUtils::TextMap{{"special", "special_device"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " at " + CommonUtils::LevelName(c.lod));
        // Found and missing materials are remembered by name. "only_lr" and "both" are each asked
        // for at two levels, so without clearing, the first answer would be given again at the
        // second level.
        TextureLibrarian::library.clear();
        SetLod(c.lod);
        auto material = TextureLibrarian::LookUp(c.name, "Materials/lod", true);
        // Loading the expected path again returns the cached object, so equal pointers prove which
        // file the lookup took.
        EXPECT_EQ(material ? platform::Resources::Load<platform::Material>(c.found) : nullptr,
                  material);
        // Guards the comparison above: if the expected path itself did not load, two null pointers
        // would compare equal and the row would pass.
        EXPECT_EQ(material == nullptr, c.found.empty());
    }
    // The last row left the level at High, where a path is unchanged.
    EXPECT_EQ(TextureLibrarian::PathLookUp("ui"), "ui");
    SetLod(Lod::Low);
    EXPECT_EQ(TextureLibrarian::PathLookUp("ui"), "ui_lr2");
    EXPECT_EQ(TextureLibrarian::Path("a"), "a/");
    EXPECT_EQ(TextureLibrarian::Path(""), "");
}

TEST_F(ZNTextureLibraryTest, AMissingMaterialStaysMissingAndIsLoggedEachTime) {
    EXPECT_EQ(TextureLibrarian::LookUp("late", "Materials/lod/", true), nullptr);
    // The file appears only after the first lookup has failed. The second lookup must still give
    // null, because the miss was remembered under the name.
    WriteResource("Materials/lod/late.mat", kMaterial);
    // Removes the lines of the first lookup, so that those checked below come from the second
    // alone.
    logs().ClearLines();
    size_t cached = platform::Resources::cachedCount();
    // Asked by its full path this time. The warning still names just 'late', so the last part of
    // the path is what the lookup goes by.
    EXPECT_EQ(TextureLibrarian::LookUp("Materials/lod/late"), nullptr);
    EXPECT_EQ(platform::Resources::cachedCount(), cached);
    EXPECT_TRUE(logs().Texts(LogLevel::Info).empty()) << "no resource was looked for";
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "material 'late' not found"));
}

TEST_F(ZNTextureLibraryTest, BundlesAreOpenedOnceAndTheirFilesCached) {
    WriteBundle("ui_en_buttons", {"ui_en_buttons", "ui_en_buttons_sounds"},
                MainTemplate({"ui_en_buttons", "ui_en_buttons_sounds"}));
    platform::Asset first = FileSystemCoordinator::LoadAsset("ui_en_buttons");
    ASSERT_TRUE(first.Is<platform::Material>());
    // With the file gone, the next calls can succeed only from what the first one kept. The sounds
    // entry had not been asked for before, so opening a bundle must cache all the files it lists.
    std::filesystem::remove(temp_.Join("data/Contents/Bundles/ui_en_buttons_Android.bundle"));
    EXPECT_TRUE(FileSystemCoordinator::LoadAsset("ui_en_buttons_sounds").Is<platform::Material>());
    EXPECT_TRUE(FileSystemCoordinator::LoadAsset("ui_en_buttons").SameAs(first));

    // The atlas material comes from the bundle before the built-in resources.
    auto atlas = std::make_shared<Quen::TextureAtlas>();
    atlas->name = "ui_en_buttons";
    // The atlas finds its material by its own name, which equals the name of the bundle and of the
    // file inside it.
    EXPECT_EQ(atlas->GetAtlasMaterial(), first.As<platform::Material>());
}

TEST_F(ZNTextureLibraryTest, BadBundlesAreLoggedAndGiveNothing) {
    temp_.Write("data/Contents/Bundles/garbage_Android.bundle", "not a bundle");
    // A valid bundle whose main object has no file list. Its packed material is out of reach, so
    // the load gives nothing even though the file is there.
    WriteBundle("plain", {"plain"}, R"({"name": "bundle"})");
    // An empty name and a bundle that was not downloaded are normal and stay silent. The other
    // rows are errors: a file that is no bundle, a main object without the list, and a name that
    // would leave the bundle folder.
    struct Case {
        std::string name;
        std::string message;  // "" for no message
    } cases[] = {
        {"", ""},
        {"absent", ""},
        {"garbage", "FileSystemCoordinator: No Bundle Loaded: garbage"},
        {"plain", "FileSystemCoordinator: Invalid Main Game Object: plain"},
        {"../escape", "Refused bundle name: ../escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a clean log, or the silent rows would fail on errors left by earlier
        // ones.
        logs().ClearLines();
        EXPECT_FALSE(FileSystemCoordinator::LoadAsset(c.name));
        if (c.message.empty()) {
            EXPECT_TRUE(logs().Texts(LogLevel::Error).empty());
        } else {
            EXPECT_TRUE(Logged(c.message));
        }
    }
}

TEST_F(ZNTextureLibraryTest, FontMapsWithoutAnAtlasGetOneInNameOrder) {
    auto object = platform::SceneObject::Create("library");
    object->SetActive(false);
    auto library = object->AddComponent<ZNTextureLibrary>();
    // Listed with b before a, so that the expected order can come only from sorting. The maps have
    // no content; an atlas is made for each of them all the same.
    library->fontMaps = {std::make_shared<platform::TextAsset>("b_font", std::vector<uint8_t>()),
                         std::make_shared<platform::TextAsset>("a_font", std::vector<uint8_t>())};
    object->SetActive(true);
    ASSERT_EQ(library->fontAtlases.size(), 2u);
    EXPECT_EQ(library->fontAtlases[0]->fnt->name, "a_font");
    EXPECT_EQ(library->fontAtlases[1]->fnt->name, "b_font");
}

TEST_F(ZNTextureLibraryTest, TemplatesConfigureTheLibraryAndItsSprites) {
    // Must run before the template is loaded, since the type names in it are resolved through this
    // registration.
    ToolkitComponents::Register();
    // Covers the field kinds a template can fill: a list of nested atlas records, arrays read as a
    // size or a rectangle, a number read as an enum value, and a nested padding record. A
    // rectangle is x, y, width, height, so the sprite's coords have width 64.
    WriteResource("Prefabs/GUI/Library.template", R"({
      "name": "Library",
      "components": [{"type": "ZNTextureLibrary", "fields": {"textureAtlases": [
        {"name": "ui_en_buttons", "jsonFileName": "ui_en_buttons", "texturePathName": "singles",
         "addToSpriteMap": true, "materialTextures": ["_MainTex"]}]}}],
      "children": [{"name": "panel", "components": [{"type": "ZNFrameAtlasSprite", "fields": {
        "size": [100, 40], "pivot": 7, "sprite": {"name": "btn_ok", "coords": [0, 0, 64, 32]},
        "padding": {"left": 10, "right": 20, "top": 5, "bottom": 15}}}]}]
    })");
    auto found = platform::Resources::Load<platform::ObjectTemplate>("Prefabs/GUI/Library");
    ASSERT_NE(found, nullptr);
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(found);
    auto library = copy->GetComponent<ZNTextureLibrary>();
    ASSERT_EQ(library->textureAtlases.size(), 1u);
    const Quen::TextureAtlas& atlas = *library->textureAtlases[0];
    EXPECT_EQ(atlas.texturePathName, "singles");
    EXPECT_TRUE(atlas.addToSpriteMap);
    EXPECT_EQ(atlas.materialTextures, std::vector<std::string>{"_MainTex"});
    // The template gives no frames; these two come from the compiled file written in SetUp.
    EXPECT_EQ(atlas.frameArray.size(), 2u) << "loaded when the library woke";
    auto panel = copy->Find("panel")->GetComponent<ZNFrameAtlasSprite>();
    EXPECT_EQ(panel->sprite->name, "btn_ok");
    EXPECT_EQ(panel->sprite->coords.width, 64);
    EXPECT_EQ(panel->padding.bottom, 15);
    // Written as 7 in the template.
    EXPECT_EQ(panel->Pivot(), SpritePivot::UpperLeft);

    // A second copy has atlases of its own.
    platform::SceneObjectPtr second = platform::Instantiator::Instantiate(copy);
    EXPECT_NE(second->GetComponent<ZNTextureLibrary>()->textureAtlases[0],
              library->textureAtlases[0]);
}

}  // namespace
}  // namespace town::test
