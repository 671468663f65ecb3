// The game's recorder and the outside services' components: the loading funnel's common values,
// the event-name rule, the attribution service's start decision, and the service starts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/MVUtils.h"
#include "platform/services/AttributionService.h"
#include "platform/services/EventAnalyticsService.h"
#include "platform/services/MarketingAnalytics.h"
#include "platform/services/Preferences.h"
#include "services/analytics/DeltaDNAInit.h"
#include "services/analytics/KXAnalytics.h"
#include "services/analytics/KXJTAdjust.h"
#include "services/analytics/LoadingFunnel.h"
#include "services/analytics/MVAnalytics.h"
#include "services/analytics/OmnitureInit.h"
#include "support/AnalyticsRecord.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace town {
namespace {

using test::AnalyticsRecord;

// A step as its name and the player id and offline flag it was stamped with.
std::vector<std::string> Steps(const KXAnalytics& recorder) {
    // Reads the id and the offline flag from each step's own data and not from the recorder, so a
    // value changed after a step was logged shows up here if it leaks back into that step.
    std::vector<std::string> out;
    for (const auto& step : recorder.Funnel().Steps())
        out.push_back(step.stepName + " " + step.eventData->Get("PlayerId").AsString() + " " +
                      (step.eventData->Get("Offline").AsBool() ? "offline" : "online"));
    return out;
}

// Each step keeps the values that were set when it was logged. The player id and offline flag
// change between the second and third step, and the first two must still print as they were.
TEST(AnalyticsRecorderTest, FunnelStepsCarryThePlayerCurrentAtTheCall) {
    KXAnalytics recorder;
    // Logged before an id is set, so the id prints as nothing and two spaces remain in
    // "Authorizing  online". The EngineInitialized step ahead of it is not logged here: the
    // recorder already holds it when the first call is made.
    recorder.LogLoadingFunnelStep("Authorizing");
    recorder.PlayerId("u42");
    recorder.IsOffline(true);
    recorder.StartingJJAmount(7);
    recorder.LogLoadingFunnelStep("LoadingScreen_1");
    EXPECT_EQ(Steps(recorder),
              (std::vector<std::string>{"EngineInitialized  online", "Authorizing  online",
                                        "LoadingScreen_1 u42 offline"}));
    const DictPtr last = recorder.Funnel().Steps().back().eventData;
    std::vector<std::string> keys;
    // The comparison covers the order of the keys as well as their names, so moving or adding a
    // value in the step data fails it.
    keys = last->Keys();
    EXPECT_EQ(keys, (std::vector<std::string>{"DeviceId", "DeviceInfo", "PlayerId", "Offline",
                                              "JJAmount"}));
    EXPECT_EQ(last->Get("JJAmount").AsInt32(), 7);
    // Reports without effect take what they are given.
    recorder.LogQuestStart("", "", -1, 0);
    // Neither an empty name nor -1 may add a step, so the count below stays at the three logged
    // before.
    recorder.LogPurchaseProductionSlot("", -1, 0, false, 0);
    EXPECT_EQ(recorder.Funnel().Steps().size(), 3u);
}

// Checks both halves of the rule: the name that comes back and the warning that goes with a cut.
TEST(AnalyticsRecorderTest, EventNamesAreCutAtThirtyTwoCharacters) {
    struct Case {
        size_t length;
        size_t kept;
        bool warned;
    };
    // 32 is the longest name that passes unchanged. At 33 the last character is dropped and the
    // warning appears.
    const Case cases[] = {{32, 32, false}, {33, 32, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // A fresh capture for each length, in place before the call, so a warning belongs to the
        // row that caused it.
        test::LogCapture log;
        const std::string name(c.length, 'e');
        EXPECT_EQ(MVAnalytics::ValidateEventName(name), name.substr(0, c.kept));
        // The warning quotes the name as requested, all 33 characters, and not the shortened one
        // that is returned.
        EXPECT_EQ(log.Contains(platform::LogLevel::Warning,
                               "Requesting analytics event that exceeds maximum character limit "
                               "of 32!\neventName=" +
                                   name),
                  c.warned);
    }
}

// Preferences and both services are reached through static calls, so their state outlives a test.
// The fixture clears it on both sides: before, so that a test does not inherit it, and after, so
// that it does not pass it on.
class AttributionStartTest : public test::TempFolderTest {
  protected:
    void SetUp() override {
        // The base class goes first here and last in TearDown, so the preference calls in between
        // run while its set-up is in force. The reload then drops values read earlier in the
        // process.
        TempFolderTest::SetUp();
        MVUtils::Init();
        platform::Preferences::Reload();
        platform::Preferences::DeleteAll();
        platform::AttributionService::Reset();
        platform::EventAnalyticsService::Reset();
    }
    void TearDown() override {
        platform::Preferences::DeleteAll();
        platform::AttributionService::Reset();
        platform::EventAnalyticsService::Reset();
        TempFolderTest::TearDown();
    }
};

// Each row calls Update twice: once with the stored answer and once after the check has been
// passed. The first call shows the decision, the second whether that decision is final.
TEST_F(AttributionStartTest, TheServiceStartsOnlyAfterAPassedAgeCheck) {
    struct Case {
        const char* name;
        // With no value neither preference is written, which differs from 0: a stored 0 is an
        // answer and settles the matter, a missing one leaves it open.
        std::optional<int32_t> passed;  // none: the age gate never shown
        bool decided;
        bool started;
    };
    const Case cases[] = {
        {"never shown: checked again each frame", std::nullopt, false, false},
        {"shown and failed: decided, never started", 0, true, false},
        {"passed in an earlier run: started in the first frame", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Preferences::DeleteAll();
        platform::AttributionService::Reset();
        if (c.passed) {
            platform::Preferences::SetInt("ShowFBAgeGate", 1);
            platform::Preferences::SetInt("PassedFBAgeCheck", *c.passed);
        }
        // A new component for each row stands for a new run of the game, because the decision is
        // remembered in the component's own flag.
        KXJTAdjust adjust;
        adjust.Update();
        // The flag means decided and not started: in the failed row it is true while the service
        // stays off.
        EXPECT_EQ(adjust.initialized, c.decided);
        EXPECT_EQ(platform::AttributionService::Started(), c.started);
        // Passing the check later in the same run changes nothing once decided.
        platform::Preferences::SetInt("ShowFBAgeGate", 1);
        platform::Preferences::SetInt("PassedFBAgeCheck", 1);
        adjust.Update();
        // After the second Update the undecided row starts (false || true), the failed row stays
        // off (false || false), and the row that had already started stays on.
        EXPECT_EQ(platform::AttributionService::Started(), c.started || !c.decided);
    }
}

// The age check is passed and Update called first, so the service is running when the attribution
// is fired. Only network and campaign are set; the parts without a value are still sent as keys,
// and the network fills both acquisitionChannel and adjAttrNetwork.
TEST_F(AttributionStartTest, AnAttributionWithoutCreativeOrTrackerSendsEmptyTexts) {
    platform::Preferences::SetInt("ShowFBAgeGate", 1);
    platform::Preferences::SetInt("PassedFBAgeCheck", 1);
    KXJTAdjust adjust;
    adjust.Update();
    platform::AttributionService::Attribution attribution;
    attribution.network = "net";
    attribution.campaign = "camp";
    platform::AttributionService::FireAttribution(attribution);
    EXPECT_EQ(
        AnalyticsRecord::Events(true),
        std::vector<std::string>{
            R"(adjustAttribution {"acquisitionChannel":"net","adjAttrActivityKind":)"
            R"("SESSION","adjAttrAdgroup":"","adjAttrCampaign":"camp","adjAttrCreative":)"
            R"("","adjAttrNetwork":"net","adjAttrTrackerName":"","adjAttrTrackerToken":""})"});
}

// This test has no fixture, so it resets both static services itself, before for a clean count and
// at the end for the tests that follow.
TEST(AnalyticsServiceStartsTest, TheEventAndMarketingServicesStartWithTheirObjects) {
    platform::EventAnalyticsService::Reset();
    platform::MarketingAnalytics::Reset();
    DeltaDNAInit events;
    events.Start();
    EXPECT_EQ(platform::EventAnalyticsService::ClientVersion(), "2.2.4");
    EXPECT_EQ(platform::EventAnalyticsService::Starts(),
              (std::vector<std::vector<std::string>>{{"", "", ""}}));
    // Walks the component through its life in the order of the engine's callbacks. The recorded
    // calls are compared as one sequence, so the order matters: the pause, the resume and the
    // disabling match the last three entries, and the resume collects without the launch data of
    // the first collection.
    OmnitureInit marketing;
    marketing.Awake();
    marketing.OnEnable();
    marketing.Start();
    marketing.OnApplicationPause(true);
    marketing.OnApplicationPause(false);
    marketing.OnDisable();
    EXPECT_EQ(platform::MarketingAnalytics::Calls(),
              (std::vector<std::string>{
                  "setContext", "collectLifecycleData {launch.data=added}", "setDebugLogging true",
                  "trackState testState {cdataKey=cdataValue}", "trackAction testAction (none)",
                  "pauseCollectingLifecycleData", "collectLifecycleData (none)",
                  "pauseCollectingLifecycleData"}));
    platform::EventAnalyticsService::Reset();
    platform::MarketingAnalytics::Reset();
}

}  // namespace
}  // namespace town
