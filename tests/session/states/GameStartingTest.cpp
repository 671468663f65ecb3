// The start-up loading screen: which screen each road shows and what it holds, and the splash
// atlases loaded and unloaded for each splash state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Material.h"
#include "session/states/GameStarting.h"
#include "support/StartupScreenTest.h"

namespace town::test {
namespace {

using Splash = Session::GameStarting::SplashScreenState;

// Adds lookups by name, for atlases in the view's library and for label texts on a screen, to the
// inherited fixture, which supplies the view, the session, Top and Shown.
class GameStartingTest : public StartupScreenTest {
  protected:
    // InFriendsGame is set without a session object, so its value outlives the test's session. A
    // failed assertion in the friend-town row would otherwise leave it true for the next test.
    void TearDown() override {
        Session::InFriendsGame(false);
        StartupScreenTest::TearDown();
    }
    // Compares the atlas's current name, so a renamed atlas is no longer found under its old one.
    // The pointer is borrowed from the library; null means that no atlas has the name.
    Quen::TextureAtlas* Atlas(const std::string& name) {
        for (const auto& atlas : view_->Library()->textureAtlases)
            if (atlas && atlas->name == name) return atlas.get();
        return nullptr;
    }
    // A missing child and a child that is not a label both give "?", so an absent label fails the
    // comparison instead of crashing and is not mistaken for an empty text.
    std::string Text(const KXGUIElement& screen, const std::string& name) {
        auto label = std::dynamic_pointer_cast<KXGUILabel>(screen.FindChild(name));
        return label ? label->Text() : "?";
    }
};

TEST_F(GameStartingTest, TheLoadingScreenShowsWhatEachRoadNeeds) {
    // The leading spaces are part of the expected text: the label is compared exactly, with 14
    // spaces here and 11 on the way home.
    const std::string enter = std::string(14, ' ') + "Visiting a friend's town...";
    const std::string exit = std::string(11, ' ') + "Going home...";
    // clang-format off
    const struct {
        const char* name;
        bool inFriends, wasInFriends, reloading, bar;
        const char* screen;
        bool privacy, playerId, meter, reloadingWindow, splash;
        std::string destination;  // "" when hidden
    } cases[] = {
        {"sign-in, no bar",        false, false, false, false, "StartingProgress (Clone)",    false, false, false, false, false, ""},
        {"loading",                false, false, false, true,  "StartingProgress (Clone)",    true,  true,  true,  false, false, ""},
        {"a reload after re-login", false, false, true, true,  "StartingProgress (Clone)",    true,  true,  true,  true,  false, ""},
        {"entering a friend's town", true, false, false, true,  "WendleLoadingScreen (Clone)", false, false, true,  false, true,  enter},
        {"coming back",            false, true,  false, true,  "WendleLoadingScreen (Clone)", false, false, true,  false, true,  exit},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session::InFriendsGame(c.inFriends);
        session_->WasInFriendsGame = c.wasInFriends;
        session_->gameIsReloading = c.reloading;
        // Set again for each row, because the call below, with true as its last argument, is
        // expected to clear it.
        session_->gameInitialized = true;

        std::shared_ptr<KXGUIScreen> screen =
            Session::GameStarting::CreateLoadingScreen(*session_, c.bar, "starting_progress", true);

        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Top(), screen.get());
        EXPECT_EQ(screen->name(), c.screen);
        EXPECT_FALSE(session_->gameInitialized);
        // The screen is also filed in the session under the key passed to the call, and it must be
        // the same object as the one returned.
        EXPECT_EQ(session_->CheckAsyncRequest("starting_progress").AsObject<KXGUIScreen>(), screen);
        // The button is filed in each row, even where the next check expects it to be hidden.
        EXPECT_EQ(session_->CheckAsyncRequest("policy_button").AsObject<KXGUIElement>(),
                  screen->FindChild("privacy_policy"));
        EXPECT_EQ(Shown(*screen, "privacy_policy"), c.privacy);
        EXPECT_EQ(Text(*screen, "privacy_policy_label"), "Privacy Policy");
        EXPECT_EQ(Shown(*screen, "playerID_label"), c.playerId);
        EXPECT_EQ(Shown(*screen, "progress_meter"), c.meter);
        EXPECT_EQ(Shown(*screen, "loading_spinner"), c.bar);
        EXPECT_EQ(screen->FindChildSessionActionId("ActivityIndicator", true) != nullptr, c.bar);
        EXPECT_EQ(Shown(*screen, "wendle_splash"), c.splash);
        EXPECT_EQ(Shown(*screen, "reloading_window"), c.reloadingWindow);
        EXPECT_EQ(Shown(*screen, "destination_label"), !c.destination.empty());
        // The label's text matters only where a destination is shown; the other rows check just
        // that it is hidden.
        if (!c.destination.empty()) {
            EXPECT_EQ(Text(*screen, "destination_label"), c.destination);
        }
        // The meter and the progress label are registered under these names in each row, including
        // the sign-in row, where the meter is hidden.
        EXPECT_EQ(screen->dynamicMeters.count("loading"), 1u);
        EXPECT_EQ(screen->dynamicLabels.count("progress"), 1u);
        // The label sits at fixed fractions of a 1280 by 720 screen: 0.15 * 1280 = 192 across and
        // 0.05 * 720 = 36 down, within one unit.
        if (c.playerId) {
            const platform::Vector2 at = screen->FindChild("playerID_label")->GetScreenPosition();
            EXPECT_NEAR(at.x, 0.15f * 1280, 1.0f);
            EXPECT_NEAR(at.y, 0.05f * 720, 1.0f);
        }
        EXPECT_EQ(Session::GameStarting::ShownSplashScreen(),
                  c.splash ? Splash::Wendle : Splash::Loading);
    }
}

TEST_F(GameStartingTest, KeepingTheInitialisedMarkIsTheCallersChoice) {
    session_->gameInitialized = true;
    // False as the last argument leaves gameInitialized alone. The other key shows that the screen
    // is filed only under the name given, not also under "starting_progress".
    Session::GameStarting::CreateLoadingScreen(*session_, false, "visit_starting_progress", false);
    EXPECT_TRUE(session_->gameInitialized);
    EXPECT_TRUE(session_->CheckAsyncRequest("visit_starting_progress").IsObject());
    EXPECT_TRUE(session_->CheckAsyncRequest("starting_progress").IsNull());
}

TEST_F(GameStartingTest, EachSplashStateLoadsItsAtlasesAndUnloadsTheOthers) {
    // clang-format off
    const struct {
        const char* name;
        Splash state;
        bool bg, wendle, logo;
    } cases[] = {
        {"the normal splash",     Splash::Loading, true,  false, true},
        {"the friend-town splash", Splash::Wendle, false, true,  false},
        {"none",                  Splash::None,    false, false, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three atlases get a material before each reset. Without this, an atlas unloaded by
        // an earlier row would still be empty and would pass without this row's state having
        // unloaded it.
        for (const char* name : {"splash_bg", "splash_bg_wendle", "localized_logo_en"}) {
            ASSERT_NE(Atlas(name), nullptr) << name;
            Atlas(name)->LoadMaterial();
            ASSERT_NE(Atlas(name)->material, nullptr) << name;
        }
        // With Loading, for example, the background and the logo keep their materials and the
        // friend-town background loses its own; None empties all three.
        Session::GameStarting::ResetShowSplashScreen(c.state);
        EXPECT_EQ(Atlas("splash_bg")->material != nullptr, c.bg);
        EXPECT_EQ(Atlas("splash_bg_wendle")->material != nullptr, c.wendle);
        EXPECT_EQ(Atlas("localized_logo_en")->material != nullptr, c.logo);
        EXPECT_EQ(Session::GameStarting::ShownSplashScreen(), c.state);
    }
}

TEST_F(GameStartingTest, TheSaveChoiceAtlasIsUnloadedOnceAGameIsChosen) {
    Quen::TextureAtlas* saves = Atlas("SaveGameUI");
    ASSERT_NE(saves, nullptr);
    saves->LoadMaterial();
    ASSERT_NE(saves->material, nullptr);
    // Unloading drops the atlas's material but not the atlas, so the pointer taken before the call
    // can still be read after it.
    Session::GameStarting::UnloadSaveGameAtlas();
    EXPECT_EQ(saves->material, nullptr);
    ASSERT_NE(Atlas("splash_bg"), nullptr);
}

TEST_F(GameStartingTest, ALogoRenamedForTheLanguageIsUnloadedByItsLocalisedName) {
    ASSERT_TRUE(Language::SwitchLanguage("DE"));
    // The logo's name follows the language: under DE the English asset name becomes
    // "localized_logo_de".
    const std::string german = Language::LocalizedEnglishAssetName("localized_logo_en");
    ASSERT_EQ(german, "localized_logo_de");
    // Looked up before the renaming below, since Atlas would not find it by its English name
    // afterwards.
    Quen::TextureAtlas* logo = Atlas("localized_logo_en");
    ASSERT_NE(logo, nullptr);
    // As loading it in German leaves it.
    logo->name = german;
    // Any non-null material marks the atlas as loaded, so an empty one is enough to see the
    // unloading.
    logo->material = std::make_shared<platform::Material>(nullptr);

    Session::GameStarting::ResetShowSplashScreen(Splash::None);

    EXPECT_EQ(logo->material, nullptr);
    // The language is shared by the whole process, so it is switched back for the tests that
    // follow.
    Language::SwitchLanguage("EN");
}

}  // namespace
}  // namespace town::test
