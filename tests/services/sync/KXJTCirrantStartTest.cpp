// The bridge's start: the game id from server_settings.json, the mode the settings pick, the
// post-start set-up, and without a usable id no library, offline, and a start-up road that
// still reaches its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlatformAndroid.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "backend/services/CirrantEvents.h"
#include "backend/services/CirrantVersions.h"
#include "backend/transport/CirrantDelegate.h"
#include "backend/transport/ZCWebQueue.h"
#include "platform/services/PhonePlugin.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/SettingsFixture.h"

namespace town::test {
namespace {

using Level = platform::LogLevel;

// The callbacks the game's backend delegate acts on at start-up, one line each.
class StartListener : public CirrantDelegate {
  public:
    // Gives "ok" or "fail", then the code and text when there is an error, as in "fail -1 Invalid
    // game id in server_settings.json". An error without a text leaves a blank at the end.
    static std::string Outcome(bool success, const ErrorPtr& error) {
        std::string line = success ? "ok" : "fail";
        if (error)
            line += " " + std::to_string(error->ErrorCode()) + " " + error->Error().value_or("");
        return line;
    }
    void InternetStateChange(bool state) override {
        heard.push_back(std::string("InternetStateChange ") + (state ? "true" : "false"));
    }
    void OnInitializing(bool success, const ErrorPtr& error, const DictionaryPtr&) override {
        heard.push_back("OnInitializing " + Outcome(success, error));
    }
    void OnAuthorize(bool success, const ErrorPtr& error, const std::shared_ptr<CirrantPlayer>&,
                     const ContextPtr&) override {
        heard.push_back("OnAuthorize " + Outcome(success, error));
    }
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr&, const ContextPtr&) override {
        heard.push_back("OnComponentFinished " + module + " " + Outcome(success, error));
    }
    // Lines in the order the callbacks came, so a test can check the order as well as the content.
    std::vector<std::string> heard;
};

// Sets the library back to an unstarted state for each test and puts the earlier state back
// afterwards. The library keeps its state in a singleton and in statics, so anything left changed
// here would reach the tests that run later in the same process.
class KXJTCirrantStartTest : public SettingsFixture {
  protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        ShipDefaults();
        CirrantInternalProperties::Settings(0);
        CirrantPlatform::Reset();
        // Empty call and module states, so that a module or call found later was put there by the
        // test itself.
        core_.RestoreCallState({});
        core_.RestoreModuleState({});
        Cirrant::SetInitialized(false);
    }
    void TearDown() override {
        // The singleton outlives this fixture, so the listener is taken off it before the saved
        // state goes back.
        core_.UnregisterDelegate(listener_);
        core_.WebQueue()->ClearConnections();
        core_.RestoreCallState(savedCalls_);
        core_.RestoreModuleState(savedModules_);
        CirrantInternalProperties::Settings(savedProperties_);
        core_.Versions(savedVersions_);
        core_.RestoreStartState(savedStart_);
        core_.CirrantLanguage(savedLanguage_);
        CirrantInternal::SetGameVersion(savedVersion_);
        CirrantPlatform::Reset();
        SettingsFixture::TearDown();
    }
    // Ships server_settings.json with that "game_id" member ("" for none) and reads it.
    void ShipGameId(const std::string& member) {
        // Cuts the closing brace off kServer and adds the member and a new brace. The text goes in
        // unchecked, so one argument may hold several members parted by commas, as the started
        // test below uses it.
        std::string text = kServer;
        if (!member.empty()) text = text.substr(0, text.size() - 1) + ", " + member + "}";
        Shipped("server_settings.json", text);
        KXSettings::Init();
    }

    CirrantInternal& core_ = *CirrantInternal::instance();
    // The saved members are filled while the fixture is constructed, which is before SetUp clears
    // anything. Moving them into SetUp after the resets would save the emptied state instead.
    CirrantInternal::CallState savedCalls_ = core_.SaveCallState();
    CirrantInternal::ModuleState savedModules_ = core_.SaveModuleState();
    uint32_t savedProperties_ = CirrantInternalProperties::Settings();
    std::shared_ptr<CirrantVersions> savedVersions_ = core_.Versions();
    CirrantInternal::StartState savedStart_ = core_.SaveStartState();
    std::string savedLanguage_ = core_.CirrantLanguage();
    CirrantInternal::Version savedVersion_ = CirrantInternal::GameVersion();
    std::shared_ptr<StartListener> listener_ = std::make_shared<StartListener>();
};

// Each malformed id must give the same result: three callbacks in a fixed order, one logged error
// text, no stored id and the offline state. OnAuthorize is told of the failure too, so a caller
// waiting for sign-in is not left hanging.
TEST_F(KXJTCirrantStartTest, AMalformedGameIdStartsNoLibraryAndGoesOffline) {
    struct Case {
        const char* name;
        const char* member;
    };
    // The id that starts the library further down has 24 hexadecimal digits. These rows miss that
    // by absence, by one digit too few or too many, by a "g" or a blank among 24 characters, or by
    // being a JSON number instead of text.
    const Case cases[] = {
        {"no key", ""},
        {"empty", R"("game_id": "")"},
        {"23 digits", R"("game_id": "5f0c3a9e2b7d41c6a8e0f13")"},
        {"25 digits", R"("game_id": "5f0c3a9e2b7d41c6a8e0f1349")"},
        {"not hexadecimal", R"("game_id": "5f0c3a9e2b7d41c6a8e0f13g")"},
        {"blank inside", R"("game_id": "5f0c3a9e2b7d 1c6a8e0f134")"},
        {"a number", R"("game_id": 1234567890)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShipGameId(c.member);
        // Each row starts with no call state left over from the failed start before it.
        core_.RestoreCallState({});
        listener_->heard.clear();
        logs_.ClearLines();
        KXJTCirrant::Initialize(listener_);
        EXPECT_EQ(listener_->heard,
                  (std::vector<std::string>{
                      "InternetStateChange true",
                      "OnInitializing fail -1 Invalid game id in server_settings.json",
                      "OnAuthorize fail -1 Invalid game id in server_settings.json"}));
        EXPECT_TRUE(logs_.Contains(Level::Error, "Invalid game id in server_settings.json"));
        EXPECT_FALSE(CirrantInternal::GameID().has_value());
        EXPECT_FALSE(Cirrant::IsInitialized());
        EXPECT_TRUE(CirrantInternal::IsOffline());
    }
}

TEST_F(KXJTCirrantStartTest, AfterAMalformedGameIdTheMigrationCheckFailsAtOnce) {
    // What the backend delegate does on OnInitializing: the set-up, then finalizeMigration
    // with itself as responder. It fails at once (no server address) instead of waiting on a
    // request that could never be answered.
    ShipGameId(R"("game_id": "not-an-id")");
    KXJTCirrant::Initialize(listener_);
    // The set-up must also get through without a started library, since the delegate calls it
    // whatever the outcome of the start was.
    KXJTCirrant::OnInitializeCirrant();
    auto context = std::make_shared<CirrantContext>("migration");
    context->SetResponder(listener_);
    // Drops the three start-up lines, so the one line counted below can only come from
    // FinalizeMigration.
    listener_->heard.clear();
    KXJTCirrant::FinalizeMigration("dev-7", 0, context);
    // No loop is run between the call and this check, so the failure has to arrive while
    // FinalizeMigration is still running. The assert also guards the heard[0] below.
    ASSERT_EQ(listener_->heard.size(), 1u);
    // A search from position 0 that must answer 0 is a "starts with" test. The code and text after
    // "fail" are left open.
    EXPECT_EQ(listener_->heard[0].rfind("OnComponentFinished finalizeMigration fail", 0), 0u)
        << listener_->heard[0];
    EXPECT_FALSE(core_.WebQueue()->HasActiveConnections());
}

// Runs the set-up twice over, once as a build's first run and once as a later run, and checks what
// it leaves in the library. The values it should set are first put to something else, so a step
// that is skipped shows up.
TEST_F(KXJTCirrantStartTest, ThePostStartSetUpConfiguresTheLibrary) {
    struct Case {
        const char* name;
        const char* appSettings;
        // The limit in memory is set to 3 below. A first run reads the settings again and gets 10,
        // while a later run, known by lastRAV1 equal to 2.4.1, keeps the 3.
        int32_t connections;  // the settings were read again on the build's first run
    };
    const Case cases[] = {
        {"the build's first run", "{}", 10},
        {"a later run of the build", R"({"lastRAV1": "2.4.1"})", 3},
    };
    platform::DeviceFacts::Overrides facts;
    facts.model = "Pixel 7";
    facts.memoryMB = 16000;
    platform::DeviceFacts::SetOverrides(facts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The part from the underscore on is dropped, so "2.4.1_77" is version 2.4.1 both for the
        // library and for the comparison with lastRAV1.
        Shipped("android_version.json", R"({"googleplay_bundle_short_version": "2.4.1_77"})");
        temp_.Write("data/app_settings.json", c.appSettings);
        KXSettings::Init();
        // Changes the limit in memory only. The files still give the old value, which is what
        // makes a second reading visible.
        KXSettings::State settings = KXSettings::SaveState();
        settings.patchingFileLimit = 3;
        KXSettings::RestoreState(settings);
        CirrantInternal::StartState start = core_.SaveStartState();
        start.webCdn = "http://127.0.0.1:9/cdn/";
        core_.RestoreStartState(start);
        // A new object for each case, so the folder, limit and categories checked below come from
        // this case's set-up.
        core_.Versions(std::make_shared<CirrantVersions>("http://127.0.0.1:9/cdn/"));
        // With no modules left, finding finalizeMigration afterwards shows that
        // OnInitializeCirrant registered it.
        core_.RestoreModuleState({});
        // Zeroed so that 2.4.1 has to come from the set-up.
        CirrantInternal::SetGameVersion({0, 0, 0});
        // A device with plenty of memory and no level chosen yet takes the high textures.
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::None);

        KXJTCirrant::OnInitializeCirrant();
        EXPECT_EQ(CirrantInternal::GameVersion().ToString(), "2.4.1");
        const std::shared_ptr<CirrantVersions>& versions = core_.Versions();
        EXPECT_EQ(versions->LocalFileRepo(), temp_.Join("data/Contents/"));
        EXPECT_EQ(versions->MaxActiveConnections, c.connections);
        EXPECT_EQ(versions->SubContentCategories()->ToJsonString(), "[\n\"High\"\n]");
        EXPECT_TRUE(core_.SaveModuleState().modules->containsKey("finalizeMigration"));
    }
}

// The library's configuration resource: an address per mode and no service that would talk to
// a server at start.
class KXJTCirrantStartedTest : public KXJTCirrantStartTest {
  protected:
    // Feeds the library its configuration from memory and answers the Android plug-in calls, so a
    // start can run to its end on the build machine.
    void SetUp() override {
        KXJTCirrantStartTest::SetUp();
        const std::string text =
            R"({"CirrantDevURL":"http://127.0.0.1:9/dev","CirrantDevCDN":"",)"
            R"("CirrantQAURL":"http://127.0.0.1:9/qa","CirrantQACDN":"",)"
            R"("CirrantProductionURL":"http://127.0.0.1:9/live","CirrantProductionCDN":"",)"
            R"("SecureCommunication":0,"LoginOnInitialize":0,"Versions":0,"AddressKeeper":0,)"
            R"("AdServer":0,"Analytics":0,"ServerTime":0})";
        // The text is captured by copy because the reader is called after SetUp has returned.
        CirrantInternalProperties::SetResourceReader([text] {
            return std::optional<std::vector<uint8_t>>(
                std::vector<uint8_t>(text.begin(), text.end()));
        });
        platform::PhonePlugin::Reset();
        // The start asks the plug-in for its set-up and for the memory size. The 3072 given here
        // is the number the test expects to find in MemoryLevel.
        platform::PhonePlugin::SetAnswer(CirrantPlatformAndroid::kPluginClass, "Init", true);
        platform::PhonePlugin::SetAnswer(CirrantPlatformAndroid::kPluginClass, "GetTotalMemory",
                                         int64_t{3072});
    }
    void TearDown() override {
        // A successful start leaves the game id in the library's data, which the base fixture
        // doesn't clear.
        core_.CirrantData()->removeObjectWithKey("gameId");
        core_.Events(savedEvents_);
        CirrantInternalProperties::SetResourceReader(nullptr);
        CirrantInternalProperties::CirrantDevelopmentURL = savedUrls_[0];
        CirrantInternalProperties::CirrantTestingURL = savedUrls_[1];
        CirrantInternalProperties::CirrantProductionURL = savedUrls_[2];
        CirrantInternalProperties::CirrantDevelopmentCDN = savedUrls_[3];
        CirrantInternalProperties::CirrantTestingCDN = savedUrls_[4];
        CirrantInternalProperties::CirrantProductionCDN = savedUrls_[5];
        platform::PhonePlugin::Reset();
        KXJTCirrantStartTest::TearDown();
    }

    std::shared_ptr<CirrantEvents> savedEvents_ = core_.Events();
    // Same order as the indexes in TearDown: development, testing and production address, then the
    // three CDNs in that order. Changing one list means changing the other.
    std::optional<std::string> savedUrls_[6] = {
        CirrantInternalProperties::CirrantDevelopmentURL,
        CirrantInternalProperties::CirrantTestingURL,
        CirrantInternalProperties::CirrantProductionURL,
        CirrantInternalProperties::CirrantDevelopmentCDN,
        CirrantInternalProperties::CirrantTestingCDN,
        CirrantInternalProperties::CirrantProductionCDN,
    };
};

// Starts the library once per mode. Live wins over QA when both are "true", QA is taken when only
// it is set, and with neither the development address is used.
TEST_F(KXJTCirrantStartedTest, AWellFormedGameIdStartsTheLibraryOnceInTheSettingsMode) {
    struct Case {
        const char* live;
        const char* qa;
        const char* server;
    };
    const Case cases[] = {
        {"false", "false", "http://127.0.0.1:9/dev"},
        {"false", "true", "http://127.0.0.1:9/qa"},
        {"true", "true", "http://127.0.0.1:9/live"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        ShipGameId(std::string(R"("game_id": "5F0C3A9E2B7D41C6A8E0F134", "cirrant_live": ")") +
                   c.live + R"(", "cirrant_qa": ")" + c.qa + "\"");
        // Undoes the start of the case before. Without these resets a later case would find the
        // library already started, and Initialize would do nothing.
        core_.RestoreStartState(savedStart_);
        Cirrant::SetInitialized(false);
        CirrantPlatform::Reset();
        // An impossible size, so 3072 below must have come from the plug-in during this start.
        CommonUtils::MemoryLevel = -1;
        listener_->heard.clear();
        KXJTCirrant::Initialize(listener_);
        // A later start, as every new pass through sign-in makes, does nothing.
        KXJTCirrant::Initialize(listener_);
        // Exactly one line for two calls: the second start tells the listener nothing. There is no
        // OnAuthorize line either, as LoginOnInitialize is 0 in the configuration.
        EXPECT_EQ(listener_->heard, std::vector<std::string>{"OnInitializing ok"});
        // Upper-case digits are accepted and kept as written, not turned to lower case.
        EXPECT_EQ(CirrantInternal::GameID(), "5F0C3A9E2B7D41C6A8E0F134");
        EXPECT_EQ(core_.CurrentServer(), c.server);
        EXPECT_EQ(CirrantPlatform::Platform(), CirrantPlatformType::Android);
        EXPECT_EQ(CommonUtils::MemoryLevel, 3072);
    }
}

}  // namespace
}  // namespace town::test
