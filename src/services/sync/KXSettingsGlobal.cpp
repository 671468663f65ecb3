// The global settings object: feature switches and tuning, per store or flat.
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "platform/services/LogSink.h"
#include "services/sync/KXSettings.h"

namespace town {

namespace {

// A key that is present with a JSON null counts as missing, which a plain ContainsKey would not
// catch.
bool HasValue(const DictPtr& data, const char* key) {
    const Value* v = data->Find(key);
    return v && !v->IsNull();
}

}  // namespace

// An address from the settings wins; empty text, which is also what LoadSettings stores for an
// absent key, falls back to the one MVUtils gives.
std::string KXSettings::PrivacyPolicyAddress() {
    return state_.privacyPolicyUrl.empty() ? MVUtils::GetPrivacy_Address()
                                           : state_.privacyPolicyUrl;
}

std::string KXSettings::EulaAddress() {
    return state_.eulaUrl.empty() ? MVUtils::GetEULA_Address() : state_.eulaUrl;
}

// The checks that answer false all come before the first assignment, which is what keeps the old
// values intact on a rejection. A new check of that kind belongs above the save_interval line.
bool KXSettings::LoadSettings(const std::optional<std::string>& storeName, const DictPtr& data) {
    if (!storeName || !data) {
        platform::LogSink::Error("Null Or Invalid Settings Data!");
        return false;
    }
    DictPtr settings;
    // A store key decides the matter even when its value is unusable: for store "amazon",
    // {"amazon": 3, "file_version": 1} is rejected and not read as a flat object.
    if (const Value* perStore = data->Find(*storeName)) {
        if (!perStore->IsDictionary()) {
            platform::LogSink::Error("Null Or Invalid Settings Data!");
            return false;
        }
        settings = perStore->AsDictionary();
    } else if (data->ContainsKey("file_version")) {
        settings = data;
    } else {
        platform::LogSink::Error("Invalid Global Settings File Version!");
        return false;
    }
    // Without these two the save timer and the update prompt have nothing to go on.
    if (!HasValue(settings, "save_interval") || !HasValue(settings, "store_url")) {
        platform::LogSink::Error("Null Or Invalid Settings Data!");
        return false;
    }

    state_.saveInterval = MVUtils::LoadInt(settings, "save_interval");
    // The bypass overrides the file: a save_interval of 300 still ends as -1. bypassPatching
    // therefore has to be loaded before this method runs.
    if (state_.bypassPatching) state_.saveInterval = -1;
    state_.storeAppUrl = MVUtils::LoadString(settings, "store_url");
    state_.supportEmail = MVUtils::TryLoadString(settings, "support_email").value_or("");
    state_.developerSupportEmail =
        MVUtils::TryLoadString(settings, "developer_support_email").value_or("");
    state_.productName = MVUtils::TryLoadString(settings, "product_name").value_or("Town");
    state_.privacyPolicyUrl = MVUtils::TryLoadString(settings, "privacy_policy_url").value_or("");
    state_.eulaUrl = MVUtils::TryLoadString(settings, "eula_url").value_or("");
    state_.helpDeskEmailDomain =
        MVUtils::TryLoadString(settings, "help_desk_email_domain").value_or("players.example.com");
    // An absent key means false, but a present value that is not a Boolean throws, and that
    // includes a JSON null, since Find returns an entry for it.
    if (const Value* v = settings->Find("debugDisplayControllers")) {
        if (!v->IsBool()) {
            throw InvalidCastException(std::string("Unable to cast object of type '") +
                                       v->KindName() + "' to type 'Boolean'.");
        }
        state_.debugDisplayControllers = v->AsBool();
    } else {
        state_.debugDisplayControllers = false;
    }
    state_.patchingFileLimit = MVUtils::LoadInt(settings, "patching_file_limit", 10);
    state_.retryCount = MVUtils::LoadInt(settings, "network_retry_count", 2);
    state_.statisticsTrackingInterval =
        MVUtils::TryLoadFloat(settings, "statistics_tracking_interval").value_or(60.0f);
    // No default is filled in, so readers of the buffer size can tell an absent setting from a
    // configured number.
    state_.analyticsBufferSize = MVUtils::TryLoadInt(settings, "analytics_buffer_size");
    state_.trackStatistics = MVUtils::LoadBool(settings, "track_statistics", false);
    state_.useProductionIAP = MVUtils::LoadBool(settings, "production_iap", true);
    ConsoleLoggingEnabled = MVUtils::LoadBool(settings, "console_logging", false);
    state_.rebootOnFocusChange = MVUtils::LoadBool(settings, "reboot_on_focus", false);
    state_.rebootOnConnectionChange =
        MVUtils::LoadBool(settings, "reboot_on_connection_change", false);
    // These two are not read from the settings: each accepted load sets them to the same fixed
    // values.
    state_.offlineModeFriendPark = true;
    state_.disableFriendPark = false;
    AssertDataValidity = MVUtils::LoadBool(settings, "assert_valid_data", false);
    state_.enableShakeLogDump = MVUtils::LoadBool(settings, "shake_log_dump", false);
    DumpLogOnAssert = MVUtils::LoadBool(settings, "assert_log_dump", true);
    state_.showDebug = MVUtils::LoadBool(settings, "show_debug", false);
    state_.enableRandomQuests = MVUtils::LoadBool(settings, "enable_random_quests", false);
    state_.enableAutoQuests = MVUtils::LoadBool(settings, "enable_auto_quests", true);
    state_.communityEventBannerPing =
        MVUtils::TryLoadFloat(settings, "community_event_banner_ping").value_or(-1.0f);
    state_.useLegacySaveLoad = MVUtils::LoadBool(settings, "legacy_game_load", false);
    state_.enableAds = MVUtils::LoadBool(settings, "ads_enabled", false);
    // Without the key the store's version is taken to be the local one, so comparing the two finds
    // no newer build. That needs localBundleVersion to be set before this call; if it is empty,
    // the store version becomes empty as well.
    if (std::optional<std::string> current =
            MVUtils::TryLoadString(settings, "current_bundle_version")) {
        state_.currentAppStoreBundleVersion = Version::Parse(*current);
    } else {
        state_.currentAppStoreBundleVersion = state_.localBundleVersion;
    }

    // The platform's default name, which "store_name" below may replace. It is spelled
    // "google_play" here, while StorePrefix answers "googleplay", so the two texts cannot stand in
    // for each other.
    state_.useStoreName = MVUtils::isAmazon() ? "amazon" : "google_play";
    if (std::optional<std::string> logSettings = MVUtils::TryLoadString(settings, "log_settings")) {
        MVUtils::SetLogType(*logSettings);
    }
    // Both settings have been read above, and with neither key in the file the defaults (true and
    // false) lead here. Coming after SetLogType, this assignment has the last word on LOG_LEVEL;
    // moved up, it could be overridden by "log_settings".
    if (state_.useProductionIAP && !ConsoleLoggingEnabled) {
        MVUtils::LOG_LEVEL = MVUtils::LogLevel::WARN;
    }
    if (std::optional<std::string> name = MVUtils::TryLoadString(settings, "store_name")) {
        state_.useStoreName = *name;
    }
    return true;
}

}  // namespace town
