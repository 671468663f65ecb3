// The screen builder's start-up rows: template, cache, the children wired to each handler and
// the children shown.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/smalldialogs/KXGUIFacebookConnectDialog.h"
#include "support/QualitySettingsState.h"
#include "support/StartupScreenTest.h"

namespace town::test {
namespace {

using Taps = std::vector<std::string>;

// Builds each start-up screen twice with a release in between, giving the two calls differently
// labelled handlers. Pressing a child of the second screen appends a label to taps_, which shows
// whether the handlers of the first or of the second call are attached. Comparing the two pointers
// shows whether the screen was cached. The cached rows depend on the level of detail set in SetUp,
// and the pushes need the context pushed there.
class KXUIBuilderStartupTest : public StartupScreenTest {
  protected:
    void SetUp() override {
        StartupScreenTest::SetUp();
        // Standard is the lowest level at which the cache keeps screens. Below it the rows marked
        // as cached would get a new screen on the second call.
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::Standard);
        KXUIBuilder::PushNewScreenContext();
    }
    void TearDown() override {
        // The level of detail is static and would otherwise carry over into later tests.
        quality_.Restore();
        StartupScreenTest::TearDown();
    }
    // The label is copied into the handler, so a temporary string may be passed. The handler also
    // holds this, so it must not run after the fixture is gone.
    std::function<void()> Note(std::string tap) {
        return [this, tap] { taps_.push_back(tap); };
    }
    using Make = std::function<std::shared_ptr<KXGUIScreen>(const std::string& call)>;

    QualitySettingsState quality_;
    Taps taps_;
};

TEST_F(KXUIBuilderStartupTest, EachRowMakesItsScreenAndWiresItsChildren) {
    // clang-format off
    const struct {
        const char* name;
        Make make;
        // The name of the screen's object, with the "(Clone)" suffix that an instantiated template
        // carries.
        const char* screen;
        // True when the second call must return the very screen that the first one made.
        bool cached;
        std::map<std::string, std::string> wired;  // child -> the handler it runs, of the first call
        // Child -> whether it is shown, read from the second screen.
        std::map<std::string, bool> shown;
    } cases[] = {
        {"loading screen",
         [this](const std::string& call) { return KXUIBuilder::MakeAndPushStartingProgress(session_.get(), Note(call + " privacy"), nullptr, true, false); },
         "StartingProgress (Clone)", false, {{"privacy_policy", "privacy"}}, {{"progress_meter", true}, {"loading_spinner", true}}},
        {"loading screen without a bar",
         [this](const std::string& call) { return KXUIBuilder::MakeAndPushStartingProgress(session_.get(), Note(call + " privacy"), nullptr, false, false); },
         "StartingProgress (Clone)", false, {{"privacy_policy", "privacy"}}, {{"progress_meter", false}, {"loading_spinner", false}}},
        {"friend-town loading screen",
         [this](const std::string& call) { return KXUIBuilder::MakeAndPushStartingProgress(session_.get(), Note(call + " privacy"), nullptr, true, true); },
         "WendleLoadingScreen (Clone)", false, {{"privacy_policy", "privacy"}}, {{"progress_meter", true}}},
        {"age gate",
         [this](const std::string& call) { return KXUIBuilder::MakeAndPushFBAgeGateDialog(Note(call + " back"), Note(call + " submit"), Note(call + " cancel"), Note(call + " input"), false); },
         "FBAgeGateScreen (Clone)", true, {{"submit", "submit"}, {"input_box", "input"}, {"cancel", "cancel"}}, {{"agegatebackground", true}, {"logo", true}}},
        {"social-login offer with its background",
         [this](const std::string& call) { return KXUIBuilder::MakeAndPushFacebookConnectDialog(session_.get(), Note(call + " connect"), Note(call + " close"), true); },
         "FacebookConnectDialog (Clone)", true, {{"connect", "connect"}, {"close", "close"}}, {{"fbloginbackground", true}, {"logo", true}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row with an empty cache, so that the "first" call really makes the screen
        // and attaches its own handlers.
        KXUIBuilder::ClearScreenCache();
        std::shared_ptr<KXGUIScreen> first = c.make("first");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->name(), c.screen);
        // Releasing puts a cached screen into the cache and closes any other. The test still holds
        // first, so its address cannot be reused and the pointer comparison below stays
        // meaningful.
        KXUIBuilder::ReleaseTopScreen();
        std::shared_ptr<KXGUIScreen> second = c.make("second");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(Top(), second.get());
        EXPECT_EQ(second == first, c.cached);

        // For example, pressing "submit" on the cached age gate records "first submit", while
        // "privacy_policy" on a loading screen, made anew, records "second privacy".
        for (const auto& [child, handler] : c.wired) {
            // Emptied before each press, so that equality with a one-entry list proves that one
            // handler ran, and ran once.
            taps_.clear();
            Press(child);
            // A cached screen keeps the handlers of the call that made it.
            EXPECT_EQ(taps_, Taps{(c.cached ? "first " : "second ") + handler}) << child;
        }
        for (const auto& [child, shown] : c.shown) EXPECT_EQ(Shown(*second, child), shown) << child;
        KXUIBuilder::ReleaseTopScreen();
    }
}

// The offer is cached, so the second call meets the state the first one left, with background and
// logo shown. Passing false must therefore hide them actively; leaving them alone would not do.
// The connect button is unaffected by the flag. Both handlers may be null as long as nothing is
// pressed.
TEST_F(KXUIBuilderStartupTest, TheOfferHidesItsBackgroundAndLogoWhenAskedAgain) {
    std::shared_ptr<KXGUIFacebookConnectDialog> offer =
        KXUIBuilder::MakeAndPushFacebookConnectDialog(session_.get(), nullptr, nullptr, true);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->session, session_.get());
    KXUIBuilder::ReleaseTopScreen();

    offer = KXUIBuilder::MakeAndPushFacebookConnectDialog(session_.get(), nullptr, nullptr, false);

    EXPECT_FALSE(Shown(*offer, "fbloginbackground"));
    EXPECT_FALSE(Shown(*offer, "logo"));
    EXPECT_TRUE(Shown(*offer, "connect"));
}

}  // namespace
}  // namespace town::test
