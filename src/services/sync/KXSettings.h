// The game's static settings, filled from the server, store-identity, global and app settings
// files.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "services/sync/Version.h"

namespace town {

// Every accessor returns the value of the last Init. Main thread only, except the three atomic
// flags, which worker threads' log lines and readers consult.
class KXSettings {
  public:
    static constexpr const char* LAST_PROMPTED_APPSTORE_VERSION_FIELD = "lastASV2";
    static constexpr const char* LAST_RUN_APP_VERSION = "lastRAV1";
    static constexpr const char* MUTABLE_SETTINGS_FILE = "app_settings.json";
    static constexpr const char* SERVER_SETTINGS_FILE = "server_settings.json";
    static constexpr const char* ANDROID_VERSION_FILE = "android_version.json";
    static constexpr const char* GLOBAL_SETTINGS_FILE = "global_settings.json";

    // "assert_valid_data": dictionary readers assert that keys exist and have their types.
    static std::atomic<bool> AssertDataValidity;
    // "assert_log_dump": a failed assertion makes a log dump first.
    static std::atomic<bool> DumpLogOnAssert;
    // "console_logging": debug lines reach the platform log.
    static std::atomic<bool> ConsoleLoggingEnabled;

    // One platform's credentials of the ad and engagement service.
    struct AdCredentials {
        std::string appToken;
        std::string appSecret;
        // Push messages go through no project of this service: always empty.
        std::string pushProjectNumber;
    };

    // The social network's sign-in: its endpoints and this app's identity there.
    struct SocialNetworkSettings {
        // The OAuth authorize page, the login-success page (the redirect address) and the
        // token-debugging endpoint.
        std::string authorizeUrl;
        std::string loginSuccessUrl;
        std::string debugTokenUrl;
        // The network's numeric id of the app, the OAuth client id.
        std::string appId;
        // The app id, "|" and the app secret: a secret, never logged or shown.
        std::string appAccessToken;
    };

    // The settings other than the three flags above, with their values before the first load.
    struct State {
        std::optional<std::string> serverUrl;
        std::optional<std::string> cdnUrl;
        std::optional<std::string> manifestFile;
        std::optional<std::string> manifestUrl;
        // "game_id": the backend's identifier of this game, checked when the library starts.
        std::optional<std::string> gameId;
        bool bypassPatching = false;
        bool cirrantProduction = false;
        bool cirrantQA = false;
        std::string deltaDNAEnvKey;
        // Build settings that are secrets: read, handed to their service, never logged.
        AdCredentials androidAdCredentials;
        AdCredentials iosAdCredentials;
        AdCredentials amazonAdCredentials;
        std::string helpDeskApiKey;
        std::string helpDeskDomain;
        std::string helpDeskAppId;
        SocialNetworkSettings socialNetwork;
        // The publisher's folder of legal pages (terms, privacy policy).
        std::string legalPagesUrl;
        std::string bundleIdentifier = "com.kesto.kxappstore";
        std::string bundleVersion = "0.00.00";
        std::string bundleShortVersion = "0.00.00";
        std::optional<Version> localBundleVersion;
        std::optional<std::string> billingsKey;
        int32_t saveInterval = 0;
        std::optional<std::string> storeAppUrl;
        // The feedback mail's address and the name its subject starts with.
        std::string supportEmail;
        std::string productName = "Town";
        // The developers' address the debug menu mails its log dump to.
        std::string developerSupportEmail;
        bool debugDisplayControllers = false;
        int32_t patchingFileLimit = 0;
        int32_t retryCount = 0;
        float statisticsTrackingInterval = 0;
        std::optional<int32_t> analyticsBufferSize;
        bool trackStatistics = false;
        bool useProductionIAP = true;
        bool rebootOnFocusChange = false;
        bool rebootOnConnectionChange = false;
        bool offlineModeFriendPark = false;
        bool disableFriendPark = false;
        bool enableShakeLogDump = false;
        bool showDebug = false;
        bool enableRandomQuests = false;
        bool enableAutoQuests = true;
        float communityEventBannerPing = -1;
        bool useLegacySaveLoad = false;
        bool enableAds = true;
        std::optional<Version> currentAppStoreBundleVersion;
        std::optional<std::string> useStoreName;
        // Real-money purchases: bundle id prefixes of developer builds, which never sell.
        std::vector<std::string> developerBundlePrefixes = {"com.example.devbuild.",
                                                            "com.example.qabuild."};
        std::optional<std::string> mMUTABLE_SETTINGS_PATH;
        std::optional<Version> mutableLastPromptedAppstoreVersion;
        std::optional<Version> mutableLastCheckedAppVersion;
        // The three atomic flags, so that a saved state covers every setting.
        bool assertDataValidity = false;
        bool consoleLogging = false;
        bool dumpLogOnAssert = true;
        // Recorded actions go to the action file and reach the game state at the next server
        // save, instead of being confirmed at once. Off on every shipped path; tests turn it on.
        bool useActionFile = false;
    };

    // Reads server_settings.json, android_version.json, global_settings.json (patched copies
    // first) and app_settings.json, then reloads the device quality settings. A patched copy
    // that fails to read in any way (a mistyped value too) is logged, deleted and replaced by the
    // shipped copy. A missing or unparsable shipped server_settings.json is an IOException naming
    // it; a missing android_version.json keeps the identity defaults; when the shipped global
    // settings are rejected too, the last accepted values stay.
    static void Init();
    // Reads a global settings object into the fields: the object under storeName when data has
    // it, else data itself when it carries "file_version". False when rejected (no data, neither
    // key, or no save_interval or store_url), with nothing changed.
    static bool LoadSettings(const std::optional<std::string>& storeName, const DictPtr& data);
    // The two remembered versions from map, or from app_settings.json when map is null.
    static void LoadAppMutableSettings(const DictPtr& map);
    // True when the build that ran last is this build; otherwise records this build as the last
    // run and answers false.
    static bool IsLastRunVersion();
    // <persistent data>/app_settings.json, worked out on first use and kept; empty while the
    // persistent data folder is unknown.
    static std::string MUTABLE_SETTINGS_PATH();
    static void SetMUTABLE_SETTINGS_PATH(const std::string& path);
    // Sets key = value in app_settings.json, keeping every other key, and rewrites it whole.
    static void SaveMutableAppSetting(const std::string& key, const std::string& value);
    // lastASV2 = the text of CURRENT_APPSTORE_BUNDLE_VERSION.
    static void SaveLastPromptedAppstoreVersion();

    // The android_version.json key prefix of this device's store: "amazon" or "googleplay".
    static std::string StorePrefix();

    static const std::optional<std::string>& SERVER_URL() { return state_.serverUrl; }
    static const std::optional<std::string>& CDN_URL() { return state_.cdnUrl; }
    static const std::optional<std::string>& MANIFEST_FILE() { return state_.manifestFile; }
    static const std::optional<std::string>& MANIFEST_URL() { return state_.manifestUrl; }
    static const std::optional<std::string>& STORE_APP_URL() { return state_.storeAppUrl; }
    // "support_email" and "product_name" of the global settings ("" and "Town" without them).
    static const std::string& SupportEmail() { return state_.supportEmail; }
    static const std::string& ProductName() { return state_.productName; }
    // "developer_support_email" of the global settings ("" without it).
    static const std::string& DeveloperSupportEmail() { return state_.developerSupportEmail; }
    // None when server_settings.json has no text under "game_id".
    static const std::optional<std::string>& GAME_ID() { return state_.gameId; }
    // Safe from any thread: EpochTime reads it on worker threads while Init may write it.
    static bool CirrantProduction() { return cirrantProductionShared_.load(); }
    static bool CirrantQA() { return state_.cirrantQA; }
    static bool BypassPatching() { return state_.bypassPatching; }
    static const std::string& DeltaDNAEnvKey() { return state_.deltaDNAEnvKey; }
    static const AdCredentials& AndroidAdCredentials() { return state_.androidAdCredentials; }
    static const AdCredentials& IOSAdCredentials() { return state_.iosAdCredentials; }
    static const AdCredentials& AmazonAdCredentials() { return state_.amazonAdCredentials; }
    static const std::string& HelpDeskApiKey() { return state_.helpDeskApiKey; }
    static const std::string& HelpDeskDomain() { return state_.helpDeskDomain; }
    static const std::string& HelpDeskAppId() { return state_.helpDeskAppId; }
    static const SocialNetworkSettings& SocialNetwork() { return state_.socialNetwork; }
    static const std::string& LegalPagesUrl() { return state_.legalPagesUrl; }
    static const std::string& BundleIdentifier() { return state_.bundleIdentifier; }
    static const std::string& BundleVersion() { return state_.bundleVersion; }
    static const std::string& BundleShortVersion() { return state_.bundleShortVersion; }
    static const std::optional<std::string>& BillingKey() { return state_.billingsKey; }
    static const std::optional<std::string>& StoreName() { return state_.useStoreName; }
    // Real-money purchases: a bundle id under one of these prefixes is a developer build.
    static const std::vector<std::string>& DeveloperBundlePrefixes() {
        return state_.developerBundlePrefixes;
    }
    static const std::optional<Version>& LOCAL_BUNDLE_VERSION() {
        return state_.localBundleVersion;
    }
    static const std::optional<Version>& CURRENT_APPSTORE_BUNDLE_VERSION() {
        return state_.currentAppStoreBundleVersion;
    }
    static const std::optional<Version>& LastPromptedAppstoreVersion() {
        return state_.mutableLastPromptedAppstoreVersion;
    }
    static int32_t SAVE_INTERVAL() { return state_.saveInterval; }
    static int32_t PATCHING_FILE_LIMIT() { return state_.patchingFileLimit; }
    static int32_t NETWORK_RETRY_COUNT() { return state_.retryCount; }
    static std::optional<int32_t> ANALAYTICS_BUFFER_SIZE() { return state_.analyticsBufferSize; }
    static float StatisticsTrackingInterval() { return state_.statisticsTrackingInterval; }
    static float CommunityEventBannerPing() { return state_.communityEventBannerPing; }
    static bool DebugDisplayControllers() { return state_.debugDisplayControllers; }
    static bool TrackStatistics() { return state_.trackStatistics; }
    static bool ShowDebug() { return state_.showDebug; }
    static bool EnableRandomQuests() { return state_.enableRandomQuests; }
    static bool EnableAutoQuests() { return state_.enableAutoQuests; }
    static bool EnableShakeLogDump() { return state_.enableShakeLogDump; }
    static bool UseLegacyGameLoad() { return state_.useLegacySaveLoad; }
    static bool RebootOnFocusChange() { return state_.rebootOnFocusChange; }
    static bool RebootOnConnectionChange() { return state_.rebootOnConnectionChange; }
    static bool UseProductionIAP() { return state_.useProductionIAP; }
    static bool OfflineModeFriendParks() { return state_.offlineModeFriendPark; }
    static bool DisableFriendPark() { return state_.disableFriendPark; }
    static bool AdsEnabled() { return state_.enableAds; }
    // Recorded actions are kept in the action file instead of being confirmed at once.
    static bool UseActionFile() { return state_.useActionFile; }

    // Every setting at once, for tests that must leave the process as they found it.
    static State SaveState();
    static void RestoreState(const State& state);

  private:
    static void Init(bool reload);
    // Step by step parts of Init.
    static void LoadServerSettings();
    static void LoadAndroidVersion();
    static bool LoadGlobalSettings();
    // The app settings object of the file; null when it is missing or not an object.
    static DictPtr ReadMutableSettings(const std::string& path);
    // The text of a settings flag: true for "t..." / "T...", false for other non-empty text,
    // unchanged when absent, empty or not text.
    static void ReadTextFlag(const DictPtr& data, const char* key, bool& flag);

    static State state_;
    // A copy of state_.cirrantProduction for the readers on other threads.
    static std::atomic<bool> cirrantProductionShared_;
};

}  // namespace town
