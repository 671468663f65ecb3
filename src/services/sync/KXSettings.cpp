#include "services/sync/KXSettings.h"

#include "backend/core/CirrantDebug.h"
#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "platform/services/LogSink.h"

namespace town {

// Read from worker threads too (their log lines consult ConsoleLoggingEnabled).
std::atomic<bool> KXSettings::AssertDataValidity{false};
std::atomic<bool> KXSettings::DumpLogOnAssert{true};
std::atomic<bool> KXSettings::ConsoleLoggingEnabled{false};

KXSettings::State KXSettings::state_;
std::atomic<bool> KXSettings::cirrantProductionShared_{false};

namespace {

// The patched copy in the content patch folder when it exists, else the shipped copy.
std::string ResolveSettingsFile(const std::string& name, bool patchedFirst) {
    return patchedFirst ? MVUtils::GetStreamingAssetsFile(name)
                        : MVUtils::GetStreamingAssetsFile_IgnorePersistant(name);
}

// The file's JSON object; an IOException for a missing or unreadable file, a FormatException
// for text that is not JSON, an InvalidCastException when the JSON is not an object.
DictPtr ReadSettingsObject(const std::string& path) {
    Value parsed = Json::Parse(MVUtils::ReadAllText(path));
    if (!parsed.IsDictionary()) {
        throw InvalidCastException("The settings file '" + path + "' does not hold an object.");
    }
    return parsed.AsDictionary();
}

// Everything from the first '_' on is cut away ("2.4.1_1234" is "2.4.1").
std::string CutAtUnderscore(const std::string& text) { return text.substr(0, text.find('_')); }

// Runs read on the patched copy of name when there is one and patchedFirst, else on the shipped
// copy. A patched copy that read fails on in any way is rejected: logged with the file name,
// removed and replaced by a read of the shipped copy, so one bad patch cannot stop every later
// start. The settings read had changed before failing are put back first.
template <class Read>
void ReadPreferringPatch(const char* name, bool patchedFirst, Read read) {
    const std::string shipped = ResolveSettingsFile(name, false);
    const std::string path = ResolveSettingsFile(name, patchedFirst);
    if (path != shipped) {
        const KXSettings::State before = KXSettings::SaveState();
        try {
            read(path);
            return;
        } catch (const Exception& ex) {
            KXSettings::RestoreState(before);
            platform::LogSink::Error("Rejected the patched " + std::string(name) + " at '" + path +
                                     "': " + ex.Message());
            MVUtils::DeletePersistantFile(name);
        }
    }
    read(shipped);
}

std::string RequiredText(const DictPtr& data, const char* key, const std::string& path) {
    std::optional<std::string> text = MVUtils::TryLoadString(data, key);
    if (!text) throw IOException("The settings file '" + path + "' has no " + key + ".");
    return *text;
}

}  // namespace

void KXSettings::Init() { Init(false); }

void KXSettings::Init(bool reload) {
    LoadServerSettings();
    LoadAndroidVersion();
    bool accepted = LoadGlobalSettings();
    LoadAppMutableSettings(nullptr);
    if (!accepted) {
        const char* flag = reload ? "True" : "False";
        platform::LogSink::Error(std::string("Error: Failed to Load Settings!!! : ") + flag);
        if (!reload) {
            // A broken patched copy must not stick: drop it and read the shipped one.
            MVUtils::DeletePersistantFile(GLOBAL_SETTINGS_FILE);
            Init(true);
            return;
        }
        platform::LogSink::Error("Critical: Failed to Load Settings!!! : True");
    }
    CommonUtils::Reload();
    CommonUtils::Init();
}

void KXSettings::LoadServerSettings() {
    ReadPreferringPatch(SERVER_SETTINGS_FILE, true, [](const std::string& path) {
        CirrantDebug::Log("Reading server_settings.json from " + path);
        DictPtr data;
        try {
            data = ReadSettingsObject(path);
        } catch (const Exception& ex) {
            throw IOException("Cannot read " + std::string(SERVER_SETTINGS_FILE) + " at '" + path +
                                  "': " + ex.Message(),
                              ex.Clone());
        }
        std::string serverUrl = RequiredText(data, "server_url", path);
        std::string cdnUrl = RequiredText(data, "cdn_url", path);
        std::string manifestFile = RequiredText(data, "manifest_file", path);
        state_.serverUrl = serverUrl;
        state_.cdnUrl = cdnUrl;
        state_.manifestFile = manifestFile;
        state_.manifestUrl = cdnUrl + manifestFile;
        // Checked when the library starts: an id that is no text is as unusable as a bad one.
        const Value* gameId = data->Find("game_id");
        state_.gameId =
            gameId && gameId->IsString() ? std::optional(gameId->AsString()) : std::nullopt;
        ReadTextFlag(data, "bypass_patching", state_.bypassPatching);
        ReadTextFlag(data, "cirrant_live", state_.cirrantProduction);
        cirrantProductionShared_ = state_.cirrantProduction;
        ReadTextFlag(data, "cirrant_qa", state_.cirrantQA);
        if (std::optional<std::string> env = MVUtils::TryLoadString(data, "deltaDNAEnv")) {
            state_.deltaDNAEnvKey = *env;
        }
        // Secrets: an absent key is empty, and none of them reaches a log line.
        auto secret = [&data](const char* key) {
            return MVUtils::TryLoadString(data, key).value_or("");
        };
        state_.androidAdCredentials = {secret("ad_android_app_token"),
                                       secret("ad_android_app_secret"), ""};
        state_.iosAdCredentials = {secret("ad_ios_app_token"), secret("ad_ios_app_secret"), ""};
        state_.amazonAdCredentials = {secret("ad_amazon_app_token"), secret("ad_amazon_app_secret"),
                                      ""};
        state_.helpDeskApiKey = secret("helpdesk_api_key");
        state_.helpDeskDomain = secret("helpdesk_domain");
        state_.helpDeskAppId = secret("helpdesk_app_id");
        state_.socialNetwork = {secret("social_authorize_url"), secret("social_login_success_url"),
                                secret("social_debug_token_url"), secret("social_app_id"),
                                secret("social_app_access_token")};
        state_.legalPagesUrl = secret("legal_pages_url");
    });
}

void KXSettings::LoadAndroidVersion() {
    // A live build trusts only the identity it shipped with.
    const bool patchedFirst = !state_.cirrantProduction;
    const std::string shipped = ResolveSettingsFile(ANDROID_VERSION_FILE, false);
    ReadPreferringPatch(ANDROID_VERSION_FILE, patchedFirst, [&shipped](const std::string& path) {
        const State defaults;
        state_.bundleIdentifier = defaults.bundleIdentifier;
        state_.bundleVersion = defaults.bundleVersion;
        state_.bundleShortVersion = defaults.bundleShortVersion;
        DictPtr data;
        if (path != shipped) {
            data = ReadSettingsObject(path);  // a patched copy that does not read is rejected
        } else {
            try {
                data = ReadSettingsObject(path);
            } catch (const Exception& ex) {
                MVUtils::WarningLog("Keeping the default store identity: " + ex.Message());
            }
        }
        if (data) {
            const std::string prefix = StorePrefix();
            if (auto v = MVUtils::TryLoadString(data, prefix + "_bundle_identifier")) {
                state_.bundleIdentifier = *v;
            }
            if (auto v = MVUtils::TryLoadString(data, prefix + "_bundle_version")) {
                state_.bundleVersion = CutAtUnderscore(*v);
            }
            if (auto v = MVUtils::TryLoadString(data, prefix + "_bundle_short_version")) {
                state_.bundleShortVersion = CutAtUnderscore(*v);
            }
            if (auto v = MVUtils::TryLoadString(data, prefix + "_billing_key")) {
                state_.billingsKey = *v;
            }
        }
        state_.localBundleVersion = Version::Parse(state_.bundleShortVersion);
    });
}

bool KXSettings::LoadGlobalSettings() {
    std::string path = ResolveSettingsFile(GLOBAL_SETTINGS_FILE, true);
    DictPtr data;
    try {
        data = ReadSettingsObject(path);
    } catch (const Exception& ex) {
        // Treated as a rejected object: LoadSettings logs and refuses the missing data.
        MVUtils::WarningLog("Cannot read " + path + ": " + ex.Message());
    }
    const State before = SaveState();
    try {
        return LoadSettings(StorePrefix(), data);
    } catch (const Exception& ex) {
        // A mistyped value rejects the object like a missing one: nothing of it is kept.
        RestoreState(before);
        platform::LogSink::Error("Rejected " + path + ": " + ex.Message());
        return false;
    }
}

std::string KXSettings::StorePrefix() { return MVUtils::isAmazon() ? "amazon" : "googleplay"; }

void KXSettings::ReadTextFlag(const DictPtr& data, const char* key, bool& flag) {
    const Value* v = data->Find(key);
    if (!v || v->IsNull()) return;
    if (!v->IsString()) {
        MVUtils::WarningLog(std::string("The settings flag ") + key + " is not text; ignored.");
        return;
    }
    const std::string& text = v->AsString();
    if (text.empty()) return;
    flag = text[0] == 't' || text[0] == 'T';
}

KXSettings::State KXSettings::SaveState() {
    State state = state_;
    state.assertDataValidity = AssertDataValidity;
    state.consoleLogging = ConsoleLoggingEnabled;
    state.dumpLogOnAssert = DumpLogOnAssert;
    return state;
}

void KXSettings::RestoreState(const State& state) {
    state_ = state;
    cirrantProductionShared_ = state.cirrantProduction;
    AssertDataValidity = state.assertDataValidity;
    ConsoleLoggingEnabled = state.consoleLogging;
    DumpLogOnAssert = state.dumpLogOnAssert;
}

}  // namespace town
