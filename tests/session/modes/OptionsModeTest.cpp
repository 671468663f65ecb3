// The options menu over a new demo game: the HUD it hides, the help desk's badge, the sound
// switch's tap, the player line, the social button, the legal pages and the offline notice.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "presentation/SoundEffectManager.h"
#include "services/sync/KXSettings.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/MenuModeFixture.h"
#include "session/modes/MenuModeShape.h"
#include "session/modes/ShowingDialog.h"
#include "support/ProductionBuild.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"

namespace town::test {
namespace {

using OptionsModeTest = MenuModeFixture;

// Entering the menu in the player's own town hides only the marketplace and the community event.
// Hiding the same HUD again with the friend flag set also takes away the face, the marker and both
// bars.
TEST_F(OptionsModeTest, AFriendsTownAlsoHidesTheBarsTheFaceAndTheMarker) {
    Enter("Options");
    ASSERT_STREQ(Mode(), "Session+Options");
    const std::shared_ptr<KXGUIStandardScreen> hud = TheSession().properties->optionsHud;
    ASSERT_NE(hud, nullptr);
    // A missing element is reported as a failure here and then read as inactive. Without that
    // report, the EXPECT_FALSE checks would pass on a name the HUD doesn't have.
    const auto active = [&hud](const std::string& name) {
        std::shared_ptr<KXGUIElement> part = hud->FindChild(name);
        if (!part) ADD_FAILURE() << "the HUD has no " << name;
        return part && part->IsActive();
    };
    for (const char* shown : {"happyface", "money_bar", "jj_bar"})
        EXPECT_TRUE(active(shown)) << shown;
    for (const char* hidden : {"marketplace", "community_event"})
        EXPECT_FALSE(active(hidden)) << hidden;
    // The same HUD as a friend's town shows it: the own town's amounts and face go too.
    Session::InFriendsGame(true);
    // The friend flag only has to hold during this call. It goes back to false before the checks,
    // so a failed expectation can't leave it set for a later test.
    MenuModeShape::HideHudForMenu(*hud);
    Session::InFriendsGame(false);
    for (const char* hidden : {"happyface", "quest_marker", "jj_bar", "money_bar"})
        EXPECT_FALSE(active(hidden)) << hidden;
}

// A HUD whose pulse button can't be found must raise InvalidCastException when it is hidden.
// Skipping the element quietly would fail this test.
TEST_F(OptionsModeTest, AHudWithoutPulseButtonsIsAContentFault) {
    Enter("Options");
    const std::shared_ptr<KXGUIStandardScreen> hud = TheSession().properties->optionsHud;
    ASSERT_NE(hud, nullptr);
    // The HUD's own element lists hold its elements for its life, so the button is taken out of
    // reach by name rather than destroyed under them.
    hud->FindChild("marketplace")->sceneObject()->SetName("not_a_pulse_button");
    Frames(1);
    EXPECT_THROW(MenuModeShape::HideHudForMenu(*hud), InvalidCastException);
}

// Each answer goes to the driver before the menu opens, and the badge is then read from the opened
// menu. Zero hides it, "3" shows it with that number, and text that is no number counts as zero.
TEST_F(OptionsModeTest, TheBadgeShowsTheUnreadCountTheDriverHoldsFromOne) {
    struct Case {
        const char* answer;
        bool shown;
        std::string text;
    };
    const Case cases[] = {
        {"0", false, "0"},
        {"3", true, "3"},
        {"many", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The previous case ends in the options menu, so going back to play first makes the later
        // Enter a real new entry.
        Enter("Playing");
        // The service's answer as it reaches the driver (the town's driver is on no scene object,
        // so it is handed over here).
        SessionDriver::Instance->ReceiveMessage(platform::HelpDesk::kUnreadCountMethod,
                                                std::any(std::string(c.answer)));
        // Counted after the answer is delivered and before the menu opens, so the one extra
        // request below belongs to the entry itself.
        const int32_t requests = Desk().UnreadCountRequests();
        Enter("Options");
        EXPECT_EQ(Desk().UnreadCountRequests(), requests + 1) << "the menu asks again";
        EXPECT_EQ(Shown("red_counter"), c.shown);
        EXPECT_EQ(Shown("red_counter_label"), c.shown);
        // The label's text is set even while the label is hidden: it reads "0" for both hidden
        // cases.
        EXPECT_EQ(Text("red_counter_label"), c.text);
    }
}

// The order of sound and switch differs by direction. Turning effects off plays "Accept" while
// they are still on, and turning them on plays it once they are on again. Both taps therefore
// record "Accept, on"; the opposite order would record "Accept, off".
TEST_F(OptionsModeTest, TheSoundSwitchsTapIsHeardBothWays) {
    // The prepared start-up makes no player; the host's would.
    SoundEffectManager* effects = &SoundEffectManager::CreateSoundEffectManager();
    TheSession().TheSoundEffectManager = effects;
    std::vector<std::string> heard;
    ScopedService<SoundService> sounds(
        TheGame().services.sounds,
        std::make_unique<RecordingSounds>([&](const std::string& id, float) {
            // The switch's state is read at the moment the sound is played, which is what makes
            // the order visible to the test.
            if (id == "Accept") heard.push_back(effects->Enabled() ? "Accept, on" : "Accept, off");
        }));
    effects->SetEnabled(true);
    Enter("Options");
    Press("toggle_sfx");
    EXPECT_FALSE(effects->Enabled());
    Frames(10);  // a button takes one tap at a time
    Press("toggle_sfx");
    EXPECT_TRUE(effects->Enabled());
    EXPECT_EQ(heard, (std::vector<std::string>{"Accept, on", "Accept, on"}));
    // The session's raw pointer is cleared before the shutdown, so it never points at a manager
    // that has been shut down.
    TheSession().TheSoundEffectManager = nullptr;
    SoundEffectManager::Shutdown();
}

TEST_F(OptionsModeTest, ThePlayerLineNamesTheQualitySettingsOnlyOutsideProduction) {
    Enter("Options");
    // The tag is the text up to the first space, so a line such as "abc - Name" gives "abc".
    const std::string tag = Text("player_id_label").substr(0, Text("player_id_label").find(' '));
    ASSERT_FALSE(tag.empty());
    EXPECT_EQ(Text("player_id_label"), tag + " - " + CommonUtils::SettingsName());
    // The production setting starts where this object is built. The menu is then left and entered
    // again so that the line is written under it.
    ProductionBuild production;
    Enter("Playing");
    Enter("Options");
    EXPECT_EQ(Text("player_id_label"), tag);
}

TEST_F(OptionsModeTest, TheSocialButtonNeedsThePassedAgeCheck) {
    Enter("Options");
    EXPECT_FALSE(Shown("facebook"));
    // The preference changes while the menu is open, but the button is only checked after a new
    // entry.
    platform::Preferences::SetInt("PassedFBAgeCheck", 1);
    Enter("Playing");
    Enter("Options");
    EXPECT_TRUE(Shown("facebook"));
}

TEST_F(OptionsModeTest, TheLegalPagesOpenTheSettingsAddressesAndNeedTheNetwork) {
    // The full settings state is kept so that the test's two addresses can be undone once the
    // online half is over.
    KXSettings::State saved = KXSettings::SaveState();
    KXSettings::State pages = saved;
    pages.privacyPolicyUrl = "https://pages.example.com/privacy";
    pages.eulaUrl = "https://pages.example.com/terms";
    KXSettings::RestoreState(pages);
    Enter("Options");
    Press("privacy_policy");
    Frames(10);
    Press("eula");
    // The recorded requests must match the order of the presses as well as the addresses.
    EXPECT_EQ(platform::UrlOpener::Requests(),
              (std::vector<std::string>{"https://pages.example.com/privacy",
                                        "https://pages.example.com/terms"}));
    EXPECT_TRUE(Queued().empty()) << "the menu stays";
    KXSettings::RestoreState(saved);

    // Offline: one explanation and the dialog queue instead.
    platform::UrlOpener::Reset();
    platform::Network::SetInternetReachability(platform::NetworkReachability::NotReachable);
    // The queue may already hold dialogs, so the offline press is measured as one more than this
    // count.
    const size_t before = TheGame().dialogPackageManager->GetNumQueuedDialogInputs();
    Frames(10);
    Press("privacy_policy");
    EXPECT_TRUE(platform::UrlOpener::Requests().empty());
    const auto& queue = TheGame().dialogPackageManager->DialogInputs();
    // This has to stop the test on a mismatch, because the next check reads the queue's last
    // entry.
    ASSERT_EQ(queue.size(), before + 1);
    EXPECT_EQ(Session::ShowingDialog::ClassOf(*queue.back()), "ExplanationDialogInputData");
    EXPECT_EQ(Queued(), std::vector<std::string>{"ShowingDialog"});
}

TEST_F(OptionsModeTest, OnlyATestBuildOffersTheDebugMenu) {
    Enter("Options");
    EXPECT_TRUE(Part("debug") != nullptr);
    // The press only queues the mode; this test doesn't run the frame that would switch to it.
    Press("debug");
    EXPECT_EQ(Queued(), std::vector<std::string>{"Debug"});
}

TEST_F(OptionsModeTest, AProductionBuildHasNoDebugButtonWhateverTheSetting) {
    // The setting must be on for this test to mean anything: with it off, a missing button
    // wouldn't show that the build decides.
    ASSERT_TRUE(KXSettings::ShowDebug());
    ProductionBuild production;
    Enter("Options");
    Frames(1);
    EXPECT_EQ(Part("debug"), nullptr);
}

TEST_F(OptionsModeTest, BackReturnsToPlayAndLeavingShowsTheHudAgain) {
    Enter("Options");
    const std::shared_ptr<KXGUIStandardScreen> hud = TheSession().properties->optionsHud;
    ASSERT_NE(hud, nullptr);
    Press("close");
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing"});
    // The press leaves "Playing" queued, and the switch itself is seen after this frame.
    Frames(1);
    EXPECT_STREQ(Mode(), "Session+Playing");
    // The local pointer still keeps the screen alive, so a null here means that the session let go
    // of its own reference on leaving.
    EXPECT_EQ(TheSession().properties->optionsHud, nullptr);
}

}  // namespace
}  // namespace town::test
