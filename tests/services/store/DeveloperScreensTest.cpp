// The developer screens and leftovers built on a scene object: the billing test screen with
// the key from the settings, the game-services panel and its layout, the build log and the
// small JSON reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/GoogleBilling.h"
#include "platform/services/LogSink.h"
#include "services/store/AchivementTest.h"
#include "services/store/ConfigManagerTest.h"
#include "services/store/IABUIManager.h"
#include "services/store/JSON.h"
#include "services/sync/KXSettings.h"
#include "support/EngineFixture.h"
#include "support/FakeAmazonGameServices.h"

namespace town {
namespace {

using platform::GoogleBilling;
using platform::LogLevel;

class RecordingGameServices : public test::FakeAmazonGameServices {
  public:
    void ShowAchievementsOverlay() override { calls.push_back("overlay"); }
    void UpdateAchievementProgress(const std::string& id, float percent) override {
        // The percentage is cut to a whole number so that it reads "achievement1 50";
        // std::to_string on the float would add six decimals.
        calls.push_back(id + " " + std::to_string(static_cast<int>(percent)));
    }
    std::vector<std::string> calls;
};

class DeveloperScreensTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        settings_ = KXSettings::SaveState();
        consoleLogging_ = KXSettings::ConsoleLoggingEnabled;
        KXSettings::ConsoleLoggingEnabled = true;  // the debug lines are checked
    }
    void TearDown() override {
        // The base fixture is torn down before the settings are restored, so it still runs under
        // the test's values.
        EngineFixture::TearDown();
        KXSettings::RestoreState(settings_);
        GoogleBilling::Reset();
        KXSettings::ConsoleLoggingEnabled = consoleLogging_;
    }
    static void BillingKey(std::optional<std::string> key) {
        // Starts from the current state, so only the key changes and the other settings stay as
        // they are. An empty optional means no key is set; TearDown undoes either choice.
        KXSettings::State settings = KXSettings::SaveState();
        settings.billingsKey = std::move(key);
        KXSettings::RestoreState(settings);
    }

    KXSettings::State settings_;
    bool consoleLogging_ = false;
    platform::SceneObjectPtr object_ = platform::SceneObject::Create("developer");
    std::vector<std::string> scenes_;
};

TEST_F(DeveloperScreensTest, TheBillingScreenStartsWithTheKeyOfTheSettings) {
    BillingKey("REVNTy1CSUxMSU5HLUtFWQ==");
    GoogleBilling::SetSupported(true);
    // The callback takes the place of a real scene change and only notes the name of the scene
    // asked for.
    auto screen = object_->AddComponent<IABUIManager>(
        [this](const std::string& scene) { scenes_.push_back(scene); });
    // The order matters: the call list below is compared entry by entry in the order of these
    // presses.
    for (const char* label : {"Initialize IAB", "Query Inventory", "Purchase Test Product",
                              "Purchase Test Product2", "Consume Test Purchase",
                              "Test Unavailable Item", "Enable High Details Logs", "Load Scene0"})
        EXPECT_TRUE(screen->Press(label)) << label;
    // An unknown label is turned down with false, and the exact list below shows that it reaches
    // billing with nothing.
    EXPECT_FALSE(screen->Press("Buy Everything"));
    // Eight presses give seven entries, since loading a scene is not a billing call. Both products
    // travel in one query, and the key arrives just as it was stored.
    EXPECT_EQ(GoogleBilling::Calls(),
              (std::vector<std::string>{
                  "init REVNTy1CSUxMSU5HLUtFWQ==",
                  "query com.qrsl.kxjt.jellybundle1,com.qrsl.kxjt.jellybundle2",
                  "purchase com.qrsl.kxjt.jellybundle1", "purchase com.qrsl.kxjt.jellybundle2",
                  "consume android.test.purchased", "purchase android.test.item_unavailable",
                  "detailed logging"}));
    EXPECT_EQ(scenes_, std::vector<std::string>{"Scene0"});
    EXPECT_EQ(screen->Buttons().size(), 13u);
}

TEST_F(DeveloperScreensTest, WithoutABillingKeyTheScreenStartsNothing) {
    BillingKey(std::nullopt);
    auto screen = object_->AddComponent<IABUIManager>();
    screen->Press("Initialize IAB");
    screen->Press("Are subscriptions supported?");
    // Neither press may reach the recorded billing calls: the first stops at the missing key, the
    // second only logs its answer.
    EXPECT_TRUE(GoogleBilling::Calls().empty());
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "IABUIManager: no billing key is set"));
    EXPECT_TRUE(logs().Contains(LogLevel::Info, "subscriptions supported: false"));
}

TEST_F(DeveloperScreensTest, TheGameServicesPanelAsksForTheProfileOnceReady) {
    auto services = std::make_shared<RecordingGameServices>();
    services->playerId = "amzn-7";
    auto panel = object_->AddComponent<AchivementTest>(
        services, [this](const std::string& scene) { scenes_.push_back(scene); });
    // Labels must match the panel's text exactly, spelling included. "Init" comes first because
    // the profile is asked for only once the services are ready.
    for (const char* label : {"Init", "show achivement", "update achiveent", "get userId", "load"})
        EXPECT_TRUE(panel->Press(label)) << label;
    EXPECT_EQ(services->initializeCalls, 1);
    EXPECT_EQ(services->calls, (std::vector<std::string>{"overlay", "achievement1 50"}));
    // The player id is written at error level, so looking for it among the info lines would miss
    // it.
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "amzn-7"));
    EXPECT_EQ(scenes_, std::vector<std::string>{"Scene0"});
}

TEST_F(DeveloperScreensTest, PanelButtonsStackFromTheCornerAndHalveOnSmallScreens) {
    struct Case {
        int32_t index, width, height;
        float x, y, w, h;
    };
    // Buttons are 80 high with a gap of 10, so index 2 starts at 5 + 2 * 90 = 185; at half size
    // the step is 40 + 10, and index 3 starts at 5 + 3 * 50 = 155. The width decides the size:
    // 640x480 is halved while 800x480, equally high, is not.
    const Case cases[] = {
        {0, 1280, 720, 5, 5, 320, 80}, {2, 1280, 720, 5, 185, 320, 80},
        {0, 640, 480, 5, 5, 160, 40},  {3, 640, 480, 5, 155, 160, 40},
        {1, 800, 480, 5, 95, 320, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.width << "x" << c.height);
        const platform::Rect rect = DeveloperPanel::ButtonRect(c.index, c.width, c.height);
        EXPECT_EQ(rect.x, c.x);
        EXPECT_EQ(rect.y, c.y);
        EXPECT_EQ(rect.width, c.w);
        EXPECT_EQ(rect.height, c.h);
    }
}

TEST_F(DeveloperScreensTest, TheBuildLogNamesThePlatformAndTheBuildKind) {
    object_->AddComponent<ConfigManagerTest>();
    // The new component gets one frame to run before its log lines are looked for.
    RunFrames(1);
    EXPECT_TRUE(logs().Contains(LogLevel::Info, "Platform: linux"));
#ifdef NDEBUG
    // The expected word follows the NDEBUG setting this test is compiled with, so the tested code
    // has to be built the same way.
    EXPECT_TRUE(logs().Contains(LogLevel::Info, "Debug build: false"));
#else
    EXPECT_TRUE(logs().Contains(LogLevel::Info, "Debug build: true"));
#endif
}

TEST_F(DeveloperScreensTest, TheJsonReaderGivesTablesListsAndTexts) {
    const Value parsed = JSON::ParseJSON(R"({"a":1,"b":[true,null,"x",2.5],"c":{"d":"e"}})");
    // Tables and lists keep their shape, but each plain value becomes text: 1 turns into "1", and
    // true and null into "true" and "null".
    EXPECT_EQ(Json::Write(parsed), R"({"a":"1","b":["true","null","x","2.5"],"c":{"d":"e"}})");
    // Input that breaks off after the colon throws instead of giving a partial table.
    EXPECT_THROW(JSON::ParseJSON("{\"a\":"), FormatException);
}

}  // namespace
}  // namespace town
