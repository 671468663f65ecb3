// The shipped demo GUI content: the main view template's library finds its atlases, frames,
// fonts and materials.
#include <gtest/gtest.h>

#include <string>

#include "foundation/CommonUtils.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ToolkitComponents.h"
#include "gui/toolkit/atlas/FontAtlas.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "support/ToolkitCaches.h"

namespace town::test {
namespace {

// Points the engine's global folders at the shipped content and gives saved data a temporary
// folder, so the tests read the real resources without touching a user's files.
class DemoAtlasContentTest : public EngineFixture {
  protected:
    void SetUp() override {
        platform::Folders::SetResourcesRoot(std::string(TOWN_SOURCE_DIR) + "/content/Resources");
        platform::Folders::SetPersistentDataPath(temp_.Path());
        // Resources, toolkit caches and language are process-wide, so anything an earlier test
        // left there is dropped before the first load.
        platform::Resources::Clear();
        ResetToolkitCaches();
        Language::Reset();
        Language::Init(temp_.Path() + "/Contents");
        Language::SwitchLanguage(LanguageCode::EN);
        CommonUtils::ResetState();
        // Set after ResetState, so that the reset cannot undo the chosen level.
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
        ToolkitComponents::Register();
    }
    // Undoes the global settings in turn once the base fixture has torn down; the folders go back
    // last, after the resources loaded through them are cleared.
    void TearDown() override {
        EngineFixture::TearDown();
        Language::Reset();
        CommonUtils::ResetState();
        platform::Resources::Clear();
        ResetToolkitCaches();
        platform::Folders::Reset();
    }
    // Each call instantiates a new copy of the main view template, so a second call after a
    // language switch gives a second library. Null means that the template, its copy or the
    // library component was not found.
    std::shared_ptr<ZNTextureLibrary> Library() {
        auto found = platform::Resources::Load<platform::ObjectTemplate>("Prefabs/GUI/GUIMainView");
        if (!found) return nullptr;
        platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(found);
        return copy ? copy->GetComponent<ZNTextureLibrary>() : nullptr;
    }

    TempFolder temp_;
};

TEST_F(DemoAtlasContentTest, TheMainViewLibraryLoadsTheDemoAtlasesAndFonts) {
    auto library = Library();
    ASSERT_NE(library, nullptr);
    // Stops the test on a wrong count, since the atlases are picked by index below.
    ASSERT_EQ(library->textureAtlases.size(), 6u);
    Quen::TextureAtlas& buttons = *library->textureAtlases[0];
    EXPECT_EQ(buttons.meta.size.width, 2048);
    EXPECT_EQ(buttons.meta.size.height, 1024);
    for (const char* frame :
         {"btn_green", "panel.png", "ActionStrip_Cancel.png", "_blank_", "RecipeIcon", "MovieIcon",
          "spinner_sheet", "main-24.png", "cyrillic-16", "banner"}) {
        // The lookup is static and takes no library: loading the library above is what filled the
        // table it reads. Some frame names carry an extension and some do not, and each is asked
        // for exactly as written.
        EXPECT_TRUE(ZNTextureLibrary::HasAtlasCoords(frame)) << frame;
    }
    auto material = buttons.GetAtlasMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->HasProperty("_TintColor"));
    ASSERT_NE(material->mainTexture(), nullptr);
    EXPECT_EQ(material->mainTexture()->width(), 2048);

    // The single-texture atlas draws its frames from stand-alone textures.
    EXPECT_EQ(library->textureAtlases[1]->GetAtlasMaterial(), nullptr);
    auto gift = library->LoadTexture("GiftBox.png");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->width(), 96);
    // Every LoadTexture here is paired with an UnLoadTexture of the same name, so no texture stays
    // held by the test.
    library->UnLoadTexture("GiftBox.png");
    // The dialogs' portraits are frames of it too, and the library has the material that such
    // frames draw through.
    for (const char* portrait : {"portrait_mayor.png", "PortraitMayor.png", "PortraitVendor.png",
                                 "portrait_games_happy", "portrait_games_annoyed"}) {
        SCOPED_TRACE(portrait);
        // Index 1 is the single-texture atlas, the one without a material of its own.
        EXPECT_EQ(library->FindSpriteMaterial(portrait).index, 1);
        auto texture = library->LoadTexture(portrait);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 128);
        library->UnLoadTexture(portrait);
    }
    ASSERT_NE(library->materialPrototype, nullptr);
    EXPECT_TRUE(library->materialPrototype->HasProperty("_TintColor"));

    ASSERT_EQ(library->fontAtlases.size(), 4u);
    EXPECT_EQ(library->fontAtlases[0]->fnt->name, "cyrillic-16");
}

TEST_F(DemoAtlasContentTest, GermanTakesItsOwnBannerFrame) {
    auto english = Library();
    ASSERT_NE(english, nullptr);
    // Copied by value, so the English frame is still there to compare after the caches are reset.
    platform::Rect englishBanner = english->textureAtlases[0]->Item("banner")->frame;
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::DE));
    // Without this the second library could be given the atlas data cached for English, and the
    // frames would not differ.
    ResetToolkitCaches();
    auto german = Library();
    ASSERT_NE(german, nullptr);
    platform::Rect germanBanner = german->textureAtlases[0]->Item("banner")->frame;
    // A move along either axis is enough; the two frames need not differ in both x and y.
    EXPECT_FALSE(germanBanner.x == englishBanner.x && germanBanner.y == englishBanner.y);
    EXPECT_EQ(german->textureAtlases[0]->name, "ui_en_buttons") << "the material stays";
}

TEST_F(DemoAtlasContentTest, RussianLabelsFindTheShippedCyrillicPages) {
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::RU));
    platform::Screen::SetResolution(1280, 720);
    GUIMainView* view = GUIMainView::GetInstance();
    // A frame runs before the library is asked for, so that the view's components have woken.
    engine().RunFrame();
    ZNTextureLibrary* library = view->Library();
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(library->fontAtlases.size(), 4u);
    ASSERT_EQ(library->fontAtlases[3]->info.size, 24);  // main-24
    auto object = platform::SceneObject::Create("label");
    // Kept inactive while it is put together, so that the label first wakes with its parent,
    // sprite and font index in place.
    object->SetActive(false);
    object->SetParent(view->sceneObject(), false);
    auto sprite = object->AddComponent<ZNTextSprite>();
    sprite->fontIndex = 3;
    object->AddComponent<KXGUILabel>();
    object->SetActive(true);
    // The index is read again because waking the label changes it: it was set to 3, the Latin
    // main-24, and must now name the Cyrillic font of the same size, 24.
    EXPECT_EQ(library->fontAtlases[static_cast<size_t>(sprite->fontIndex)]->filename(),
              "cyrillic-24.png");
    auto page = ZNTextureLibrary::GetAtlasCoords("cyrillic-24.png");
    ASSERT_TRUE(page && page->atlasCoords);
    // A matching font is not enough: the sprite must also draw from the page's frame in the
    // texture atlas.
    EXPECT_EQ(sprite->sprite->coords, page->atlasCoords->frame);
    for (const std::string& line : logs().Texts(platform::LogLevel::Error))
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
    // The resolution is global too, and the fixture's TearDown does not put it back.
    platform::Screen::Reset();
}

}  // namespace
}  // namespace town::test
