/*
 * Checks how KXSettings::Init builds the game's settings from the server, global, store identity
 * and quality files, each shipped with the build. The first three may have a patched copy, which
 * is read first and, if it fails, is deleted so that the shipped one is read. Server settings come
 * before the store identity, because the live flag decides whether a patched identity counts.
 * Settings are static and outlive an Init, so tests restore an empty State where old values could
 * hide a failure. Broken server settings end Init with an exception, while broken global settings
 * are only logged.
 */
#include <gtest/gtest.h>

#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXSettings.h"
#include "services/sync/SettingsFixture.h"

namespace town::test {
namespace {

using Level = platform::LogLevel;

class KXSettingsTest : public SettingsFixture {
  protected:
    // kServer with extra "key": value members appended.
    static std::string ServerWith(const std::string& extra) {
        // Drops the closing brace of kServer so the new members land inside the same object. The
        // argument must not be empty, or a comma would be left before the brace.
        std::string text = kServer;
        return text.substr(0, text.size() - 1) + ", " + extra + "}";
    }
    // Puts the members under the key of the store that LoadSettings looks up, so the file needs no
    // "file_version".
    static std::string GooglePlayWith(const std::string& members) {
        return R"({"googleplay": {)" + members + "}}";
    }
};

TEST_F(KXSettingsTest, ServerSettingsGiveAddressesAndTextFlags) {
    ShipDefaults();
    // The patched copy supplies the CDN address, and the manifest address is that plus
    // "manifest.json".
    Patched("server_settings.json",
            ServerWith(R"("cdn_url": "http://127.0.0.1:9/cdn/", "deltaDNAEnv": "dev")"));
    KXSettings::Init();
    EXPECT_EQ(KXSettings::SERVER_URL(), "http://127.0.0.1:8080/");
    EXPECT_EQ(KXSettings::MANIFEST_URL(), "http://127.0.0.1:9/cdn/manifest.json");
    EXPECT_EQ(KXSettings::DeltaDNAEnvKey(), "dev");

    struct Case {
        const char* live;
        const char* qa;
        bool production;
        bool test;
    };
    // The flags are texts. "t" and "true" in either case mean true, while "yes", "1" and "nope"
    // mean false. The two flags are read apart: the last row is live without being QA.
    const Case cases[] = {
        {"True", "true", true, true}, {"t", "T", true, true}, {"yes", "1", false, false},
        {"false", "", false, false},  {"", "", false, false}, {"TRUE", "nope", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.live) + " / " + c.qa);
        // An empty flag keeps the value it had, so a row must not inherit one from the row before.
        KXSettings::RestoreState(KXSettings::State{});
        Shipped("server_settings.json", ServerWith(std::string(R"("cirrant_live": ")") + c.live +
                                                   R"(", "cirrant_qa": ")" + c.qa + "\""));
        // The patched copy from the first part would be read instead of the shipped file that
        // holds this row's flags.
        platform::FileSystem::DeleteFile(PatchedPath("server_settings.json"));
        KXSettings::Init();
        EXPECT_EQ(KXSettings::CirrantProduction(), c.production);
        EXPECT_EQ(KXSettings::CirrantQA(), c.test);
    }
}

// The ad and help-desk credentials come from the server settings, an absent one empty, and
// none of them reaches the log.
TEST_F(KXSettingsTest, CredentialsAreReadAndNeverLogged) {
    ShipDefaults();
    Shipped(
        "server_settings.json",
        ServerWith(
            R"("ad_android_app_token": "tok-android-7", "ad_android_app_secret": "sec-android-7", )"
            R"("ad_ios_app_token": "tok-ios-7", "ad_ios_app_secret": "sec-ios-7", )"
            R"("ad_amazon_app_token": "tok-amazon-7", )"
            R"("helpdesk_api_key": "desk-key-7", "helpdesk_domain": "desk-7.invalid", )"
            R"("helpdesk_app_id": "desk-app-7")"));
    KXSettings::Init();
    struct Case {
        const char* platform;
        const KXSettings::AdCredentials& credentials;
        const char* token;
        const char* secret;
    };
    // Built after Init, so that the rows show the loaded credentials. The server settings give no
    // Amazon secret and no push number for any platform, and both must be empty texts.
    const Case cases[] = {
        {"android", KXSettings::AndroidAdCredentials(), "tok-android-7", "sec-android-7"},
        {"ios", KXSettings::IOSAdCredentials(), "tok-ios-7", "sec-ios-7"},
        {"amazon", KXSettings::AmazonAdCredentials(), "tok-amazon-7", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        EXPECT_EQ(c.credentials.appToken, c.token);
        EXPECT_EQ(c.credentials.appSecret, c.secret);
        EXPECT_EQ(c.credentials.pushProjectNumber, "");
    }
    EXPECT_EQ(KXSettings::HelpDeskApiKey(), "desk-key-7");
    EXPECT_EQ(KXSettings::HelpDeskDomain(), "desk-7.invalid");
    EXPECT_EQ(KXSettings::HelpDeskAppId(), "desk-app-7");
    // Searches the lines of every level, since a credential in a debug line would be a leak as
    // well.
    for (const auto& line : logs_.Lines()) {
        for (const char* secret : {"tok-android-7", "sec-android-7", "tok-ios-7", "sec-ios-7",
                                   "tok-amazon-7", "desk-key-7", "desk-7.invalid", "desk-app-7"}) {
            SCOPED_TRACE(secret);
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
    }
}

// The flag is switched on once. A later file that gives it as an empty text, or leaves it out,
// must not switch it off.
TEST_F(KXSettingsTest, EmptyOrMissingFlagKeepsTheLastValue) {
    ShipDefaults();
    Shipped("server_settings.json", ServerWith(R"("bypass_patching": "t")"));
    KXSettings::Init();
    EXPECT_TRUE(KXSettings::BypassPatching());
    // With patching bypassed the interval reads -1, whatever the global settings say.
    EXPECT_EQ(KXSettings::SAVE_INTERVAL(), -1);  // 300 in the global settings
    for (const char* extra : {R"("bypass_patching": "")", R"("other": 1)"}) {
        SCOPED_TRACE(extra);
        Shipped("server_settings.json", ServerWith(extra));
        KXSettings::Init();
        EXPECT_TRUE(KXSettings::BypassPatching());
    }
}

// Without server settings there is no server to talk to, so Init throws instead of going on with
// defaults. The message has to name the file.
TEST_F(KXSettingsTest, UnreadableServerSettingsEndInitNamingTheFile) {
    Shipped("android_version.json", "{}");
    Shipped("global_settings.json", kGlobal);
    // The null entry must stay first: it stands for no file at all, and each later row leaves its
    // file on disk. The last row is valid JSON that Init still refuses.
    const char* cases[] = {nullptr, "{not json", "[1, 2]",
                           R"({"server_url": "x", "cdn_url": "y"})"};
    for (const char* text : cases) {
        SCOPED_TRACE(text ? text : "missing");
        if (text) Shipped("server_settings.json", text);
        try {
            KXSettings::Init();
            // Reached only if nothing was thrown. It records a failure and lets the other rows
            // run, while an exception of another type would leave the test.
            ADD_FAILURE() << "Init went on";
        } catch (const IOException& ex) {
            EXPECT_NE(ex.Message().find("server_settings.json"), std::string::npos) << ex.Message();
        }
    }
}

// The device model picks the store prefix, and that prefix picks both the keys of the version file
// and the section of the global settings. One set of files thus gives two identities.
TEST_F(KXSettingsTest, StoreIdentityComesFromTheDevicesStoreKeys) {
    ShipDefaults();
    // Each store lacks one version on purpose: Google Play has no short version and Amazon has no
    // full one. A value taken from the wrong store's keys would show at once.
    Shipped("android_version.json", R"({
        "googleplay_bundle_identifier": "com.kesto.gp", "googleplay_bundle_version": "2.4.1_1234",
        "googleplay_billing_key": "S0VZ",
        "amazon_bundle_identifier": "com.kesto.az", "amazon_bundle_short_version": "3.1_7"})");
    KXSettings::Init();
    EXPECT_EQ(KXSettings::StorePrefix(), "googleplay");
    EXPECT_EQ(KXSettings::BundleIdentifier(), "com.kesto.gp");
    // "2.4.1_1234" is cut at the underscore.
    EXPECT_EQ(KXSettings::BundleVersion(), "2.4.1");
    EXPECT_EQ(KXSettings::BundleShortVersion(), "0.00.00");
    // The default text "0.00.00" parses to 0.0.0.
    EXPECT_EQ(KXSettings::LOCAL_BUNDLE_VERSION()->ToString(), "0.0.0");
    EXPECT_EQ(KXSettings::BillingKey(), "S0VZ");
    EXPECT_EQ(KXSettings::StoreName(), "google_play");
    EXPECT_EQ(KXSettings::SAVE_INTERVAL(), 300);

    // The model alone changes nothing; the prefix follows at the next Init.
    UseModel("Amazon KFTT");
    KXSettings::Init();
    EXPECT_EQ(KXSettings::StorePrefix(), "amazon");
    EXPECT_EQ(KXSettings::BundleIdentifier(), "com.kesto.az");
    EXPECT_EQ(KXSettings::BundleVersion(), "0.00.00");  // reset, then not given
    EXPECT_EQ(KXSettings::LOCAL_BUNDLE_VERSION(), Version(3, 1));
    // The global settings name no store version here, so it follows the local build: "3.1_7" gives
    // 3.1 for both.
    EXPECT_EQ(KXSettings::CURRENT_APPSTORE_BUNDLE_VERSION(), Version(3, 1));
    EXPECT_EQ(KXSettings::StoreName(), "amazon");
    EXPECT_EQ(KXSettings::SAVE_INTERVAL(), 200);
}

// The identity goes back to its defaults at each Init, unlike the flags above, which keep their
// last value. A lost version file costs a warning and does not stop the start.
TEST_F(KXSettingsTest, MissingStoreIdentityKeepsTheDefaultsWithAWarning) {
    ShipDefaults();
    Shipped("android_version.json", R"({"googleplay_bundle_identifier": "com.kesto.gp"})");
    KXSettings::Init();
    // Makes sure the first Init took the identifier, so the default found later is proof of the
    // reset.
    ASSERT_EQ(KXSettings::BundleIdentifier(), "com.kesto.gp");
    platform::FileSystem::DeleteFile(temp_.Join("content/StreamingAssets/android_version.json"));
    logs_.ClearLines();
    KXSettings::Init();
    EXPECT_EQ(KXSettings::BundleIdentifier(), "com.kesto.kxappstore");
    EXPECT_EQ(KXSettings::BundleVersion(), "0.00.00");
    EXPECT_EQ(KXSettings::LOCAL_BUNDLE_VERSION(), Version(0, 0, 0));
    bool warned = false;
    for (const std::string& line : logs_.Texts(Level::Warning)) {
        warned |= line.starts_with("Keeping the default store identity");
    }
    EXPECT_TRUE(warned);
}

// Both copies exist all the time. Only the live flag changes between the two calls, and it turns
// the answer from the patched 9.9.9 to the shipped 1.0.0.
TEST_F(KXSettingsTest, LiveBuildReadsOnlyTheShippedStoreIdentity) {
    ShipDefaults();
    Shipped("android_version.json", R"({"googleplay_bundle_version": "1.0.0"})");
    Patched("android_version.json", R"({"googleplay_bundle_version": "9.9.9"})");
    KXSettings::Init();
    EXPECT_EQ(KXSettings::BundleVersion(), "9.9.9");
    // The flag already holds for the Init that reads it, which works only because the server
    // settings are read before the version file.
    Shipped("server_settings.json", ServerWith(R"("cirrant_live": "true")"));
    KXSettings::Init();
    EXPECT_EQ(KXSettings::BundleVersion(), "1.0.0");
}

// First the values that hold when a key is absent, then a section that sets them.
TEST_F(KXSettingsTest, GlobalSettingsDefaultsAndValues) {
    ShipDefaults();
    KXSettings::Init();
    EXPECT_EQ(KXSettings::STORE_APP_URL(), "https://127.0.0.1/gp");
    EXPECT_EQ(KXSettings::PATCHING_FILE_LIMIT(), 10);
    EXPECT_EQ(KXSettings::NETWORK_RETRY_COUNT(), 2);
    EXPECT_FLOAT_EQ(KXSettings::StatisticsTrackingInterval(), 60.0f);
    EXPECT_FLOAT_EQ(KXSettings::CommunityEventBannerPing(), -1.0f);
    // Unset is a state of its own here: further down an explicit 0 has to come back as 0.
    EXPECT_FALSE(KXSettings::ANALAYTICS_BUFFER_SIZE());
    EXPECT_TRUE(KXSettings::UseProductionIAP());
    EXPECT_TRUE(KXSettings::EnableAutoQuests());
    EXPECT_TRUE(KXSettings::DumpLogOnAssert);
    EXPECT_FALSE(KXSettings::AdsEnabled());  // true only before the first load
    EXPECT_TRUE(KXSettings::OfflineModeFriendParks());
    EXPECT_FALSE(KXSettings::DisableFriendPark());
    EXPECT_FALSE(KXSettings::UseActionFile());

    Shipped("global_settings.json", GooglePlayWith(R"(
        "save_interval": 60, "store_url": "https://h/", "patching_file_limit": 4,
        "network_retry_count": 5, "statistics_tracking_interval": 12.5,
        "analytics_buffer_size": 0, "debugDisplayControllers": true, "show_debug": true,
        "assert_valid_data": true, "assert_log_dump": false, "ads_enabled": true,
        "community_event_banner_ping": 30.0, "current_bundle_version": "2.0.0")"));
    KXSettings::Init();
    EXPECT_EQ(KXSettings::SAVE_INTERVAL(), 60);
    EXPECT_EQ(KXSettings::PATCHING_FILE_LIMIT(), 4);
    EXPECT_EQ(KXSettings::NETWORK_RETRY_COUNT(), 5);
    EXPECT_FLOAT_EQ(KXSettings::StatisticsTrackingInterval(), 12.5f);
    EXPECT_EQ(KXSettings::ANALAYTICS_BUFFER_SIZE(), 0);
    EXPECT_TRUE(KXSettings::DebugDisplayControllers());
    EXPECT_TRUE(KXSettings::ShowDebug());
    EXPECT_TRUE(KXSettings::AssertDataValidity);
    EXPECT_FALSE(KXSettings::DumpLogOnAssert);
    EXPECT_TRUE(KXSettings::AdsEnabled());
    EXPECT_FLOAT_EQ(KXSettings::CommunityEventBannerPing(), 30.0f);
    // A store version named in the global settings wins over the local build's version.
    EXPECT_EQ(KXSettings::CURRENT_APPSTORE_BUNDLE_VERSION(), Version(2, 0, 0));
}

// LoadSettings takes the object under the store's key. If there is no such key it takes the whole
// file, but only when that has a "file_version". Then "save_interval" and "store_url" must both be
// there, or nothing is read.
TEST_F(KXSettingsTest, LoadSettingsChoosesTheObjectOrRejects) {
    const std::string required = R"("save_interval": 1, "store_url": "https://h/")";
    struct Case {
        std::string text;
        bool accepted;
        const char* error;
    };
    // The third row has a section for another store only, so for Google Play it counts as a flat
    // file without a version. In the fourth the key is found but holds a number, which gives the
    // other error. A null "store_url" counts as missing.
    const Case cases[] = {
        {"{" + required + "}", false, "Invalid Global Settings File Version!"},
        {R"({"file_version": 3, )" + required + "}", true, nullptr},
        {R"({"amazon": {)" + required + "}}", false, "Invalid Global Settings File Version!"},
        {R"({"googleplay": 5})", false, "Null Or Invalid Settings Data!"},
        {GooglePlayWith(R"("save_interval": 1)"), false, "Null Or Invalid Settings Data!"},
        {GooglePlayWith(R"("store_url": "https://h/")"), false, "Null Or Invalid Settings Data!"},
        {GooglePlayWith(R"("save_interval": 1, "store_url": null)"), false,
         "Null Or Invalid Settings Data!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        logs_.ClearLines();
        // An empty State has a save interval of 0, so the check below can tell whether a rejected
        // object left anything behind.
        KXSettings::RestoreState(KXSettings::State{});
        EXPECT_EQ(KXSettings::LoadSettings("googleplay", Json::Parse(c.text).AsDictionary()),
                  c.accepted);
        if (c.error) {
            EXPECT_EQ(logs_.Texts(Level::Error), std::vector<std::string>{c.error});
            // The fifth row does give a save interval of 1. It still reads 0, so both required
            // members are checked before the first value is stored.
            EXPECT_EQ(KXSettings::SAVE_INTERVAL(), 0);  // nothing read from a rejected object
        }
    }
    // No store prefix or no object at all is answered with false, not with an exception.
    EXPECT_FALSE(KXSettings::LoadSettings(std::nullopt, Dictionary::Create()));
    EXPECT_FALSE(KXSettings::LoadSettings("googleplay", nullptr));
}

// Real purchases are the default, so the first row, which says nothing of either key, already
// lowers the level to WARN. Console logging or test purchases keep it at INFO.
TEST_F(KXSettingsTest, ProductionPurchasesWithoutConsoleLoggingLowerTheLogLevel) {
    struct Case {
        const char* members;
        MVUtils::LogLevel level;
    };
    // The members start with a comma because they are added after the two required ones.
    const Case cases[] = {
        {"", MVUtils::LogLevel::WARN},
        {R"(, "console_logging": true)", MVUtils::LogLevel::INFO},
        {R"(, "production_iap": false)", MVUtils::LogLevel::INFO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // The level is a static that the first row lowers. Without this the later rows would start
        // at WARN.
        MVUtils::LOG_LEVEL = MVUtils::LogLevel::INFO;
        std::string text = GooglePlayWith(
            std::string(R"("save_interval": 1, "store_url": "https://h/")") + c.members);
        ASSERT_TRUE(KXSettings::LoadSettings("googleplay", Json::Parse(text).AsDictionary()));
        EXPECT_EQ(MVUtils::LOG_LEVEL, c.level);
    }
}

// When the file gives no name, the store name follows the device. A name in the file has to win on
// both models.
TEST_F(KXSettingsTest, StoreNameFromTheFileHoldsOnEveryDevice) {
    ShipDefaults();
    // The "file_version" makes this one flat object valid for every store, so both devices read
    // the same "store_name".
    Shipped("global_settings.json",
            R"({"file_version": 1, "save_interval": 1, "store_url": "https://h/",)"
            R"( "store_name": "test_store"})");
    for (const char* model : {"Pixel 7", "Amazon KFTT"}) {
        SCOPED_TRACE(model);
        UseModel(model);
        KXSettings::Init();
        EXPECT_EQ(KXSettings::StoreName(), "test_store");
    }
}

// A bad patch must not lock the player out: the patched copy is tried, logged, deleted and
// replaced by the shipped one within the same Init.
TEST_F(KXSettingsTest, BrokenPatchedGlobalSettingsFallBackToTheShippedCopy) {
    ShipDefaults();
    // Text that is no JSON, a section without "store_url", and a root that is no object.
    const char* broken[] = {"{not json", R"({"googleplay": {"save_interval": 5}})", "[]"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        Patched("global_settings.json", text);
        logs_.ClearLines();
        KXSettings::Init();
        // The word at the end tells which copy failed: False for the patched one, True for the
        // shipped one. The critical line appears only when the shipped copy fails too.
        EXPECT_TRUE(logs_.Contains(Level::Error, "Error: Failed to Load Settings!!! : False"));
        EXPECT_FALSE(logs_.Contains(Level::Error, "Critical: Failed to Load Settings!!! : True"));
        // Deleted so that the next start doesn't stumble over the same file.
        EXPECT_FALSE(platform::FileSystem::Exists(PatchedPath("global_settings.json")));
        // 300 is the shipped value. The second broken text offered 5, which must not get through.
        EXPECT_EQ(KXSettings::SAVE_INTERVAL(), 300);
        EXPECT_EQ(KXSettings::STORE_APP_URL(), "https://127.0.0.1/gp");
    }
}

// Covers patched copies that fail at some point of the reading, for three of the files. Each must
// be named in the log, deleted and replaced, with no value of it left in the settings.
TEST_F(KXSettingsTest, PatchedCopyThatFailsToReadIsRemovedAndTheShippedOneRead) {
    ShipDefaults();
    Shipped("android_version.json", R"({"googleplay_bundle_short_version": "1.2.3"})");
    struct Case {
        const char* file;
        std::string text;
    };
    // The first two pass the check for required members and fail later, on a text where a boolean
    // belongs and on a version that is no number. By then an interval of 5 may have been read, so
    // the shipped copy has to put back 300.
    const Case cases[] = {
        {"global_settings.json", GooglePlayWith(R"("save_interval": 5, "store_url": "https://p/",)"
                                                R"( "track_statistics": "true")")},
        {"global_settings.json", GooglePlayWith(R"("save_interval": 5, "store_url": "https://p/",)"
                                                R"( "current_bundle_version": "soon")")},
        {"android_version.json", R"({"googleplay_bundle_short_version": "one.two"})"},
        {"android_version.json", "{not json"},
        {"server_settings.json", "{not json"},
        {"server_settings.json", R"({"server_url": "http://p/"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from nothing, so the right values below can't be left over from the row before.
        KXSettings::RestoreState(KXSettings::State{});
        Patched(c.file, c.text);
        logs_.ClearLines();
        ASSERT_NO_THROW(KXSettings::Init());
        EXPECT_FALSE(platform::FileSystem::Exists(PatchedPath(c.file)));
        bool named = false;
        for (const std::string& line : logs_.Texts(Level::Error)) {
            // One error line with the file's name is enough; its wording differs from file to
            // file.
            named |= line.find(c.file) != std::string::npos;
        }
        EXPECT_TRUE(named);
        EXPECT_FALSE(logs_.Contains(Level::Error, "Critical: Failed to Load Settings!!! : True"));
        EXPECT_EQ(KXSettings::SAVE_INTERVAL(), 300);
        EXPECT_EQ(KXSettings::STORE_APP_URL(), "https://127.0.0.1/gp");
        EXPECT_FALSE(KXSettings::TrackStatistics());
        // Only the shipped version file says 1.2.3, so this also shows that "one.two" was given
        // up. The store version has no entry of its own and follows it.
        EXPECT_EQ(KXSettings::LOCAL_BUNDLE_VERSION(), Version(1, 2, 3));
        EXPECT_EQ(KXSettings::CURRENT_APPSTORE_BUNDLE_VERSION(), Version(1, 2, 3));
        EXPECT_EQ(KXSettings::SERVER_URL(), "http://127.0.0.1:8080/");
    }
}

// Unlike the server settings, broken global settings don't end Init. It logs both failures and one
// critical line, and the settings stay as they were.
TEST_F(KXSettingsTest, BothCopiesBrokenLogsCriticalAndStartUpGoesOn) {
    ShipDefaults();
    // A good load first, so there are accepted values to keep.
    KXSettings::Init();
    Shipped("global_settings.json", R"({"flat": true})");
    Patched("global_settings.json", "{not json");
    logs_.ClearLines();
    KXSettings::Init();
    // The whole list in order: the patched copy's reason and result, then the shipped copy's, then
    // the critical line. The reasons differ because the shipped file is readable but has neither a
    // store key nor a "file_version".
    EXPECT_EQ(
        logs_.Texts(Level::Error),
        (std::vector<std::string>{
            "Null Or Invalid Settings Data!", "Error: Failed to Load Settings!!! : False",
            "Invalid Global Settings File Version!", "Error: Failed to Load Settings!!! : True",
            "Critical: Failed to Load Settings!!! : True"}));
    EXPECT_FALSE(platform::FileSystem::Exists(PatchedPath("global_settings.json")));
    EXPECT_EQ(KXSettings::SAVE_INTERVAL(), 300);  // the last accepted values stay
    EXPECT_EQ(KXSettings::SERVER_URL(), "http://127.0.0.1:8080/");

    // The same failure with nothing loaded before: the interval stays 0 and the store address
    // unset, so code that uses them after such a start has to cope with both.
    KXSettings::RestoreState(KXSettings::State{});
    platform::FileSystem::DeleteFile(temp_.Join("content/StreamingAssets/global_settings.json"));
    KXSettings::Init();
    EXPECT_EQ(KXSettings::SAVE_INTERVAL(), 0);
    EXPECT_FALSE(KXSettings::STORE_APP_URL());
    EXPECT_EQ(KXSettings::LastPromptedAppstoreVersion(), Version(0, 0, 0));
}

// The quality levels may have been loaded before the current files were in place, so Init has to
// read them again.
TEST_F(KXSettingsTest, InitReloadsTheDeviceQualitySettings) {
    ShipDefaults();
    Shipped("quality_settings.json", R"({"lod": {"pixel 7": {"lod": 1}}})");
    // Poses as an earlier load that found nothing. If Init trusted this flag, the empty levels set
    // on the next line would stay.
    CommonUtils::isLoaded = true;
    CommonUtils::CurrentLevels = CommonUtils::DeviceLevels{};
    KXSettings::Init();
    EXPECT_TRUE(CommonUtils::isLoaded);
    // The key is the model's name in lower case, so "Pixel 7" finds "pixel 7", and its level 1 is
    // Low.
    EXPECT_EQ(CommonUtils::CurrentLevels.name, "pixel 7");
    EXPECT_EQ(CommonUtils::TextureLod(), CommonUtils::LevelOfDetail::Low);
}

}  // namespace
}  // namespace town::test
