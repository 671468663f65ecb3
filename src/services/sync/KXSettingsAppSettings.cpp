// app_settings.json: the versions the game remembers across runs, in the persistent data folder.
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXSettings.h"

namespace town {

namespace {

constexpr const char* kNoVersion = "0.0.0";

// The version under key; "0.0.0" when absent. The file is the player's own, so a damaged value
// must not stop start-up: it also counts as "0.0.0".
Version RememberedVersion(const DictPtr& map, const char* key) {
    const Value* v = map->Find(key);
    // A JSON null counts as absent and falls back quietly; the warning below is kept for values
    // that are present but unusable.
    if (!v || v->IsNull()) return Version::Parse(kNoVersion);
    std::optional<Version> version;
    // A value that is not text leaves version empty, so a bare number such as 12 takes the same
    // warning path as text that TryParse rejects.
    if (v->IsString()) version = Version::TryParse(v->AsString());
    if (!version) {
        MVUtils::WarningLog(std::string("Ignoring the unreadable ") + key + " of " +
                            KXSettings::MUTABLE_SETTINGS_FILE);
        return Version::Parse(kNoVersion);
    }
    return *version;
}

}  // namespace

std::string KXSettings::MUTABLE_SETTINGS_PATH() {
    if (!state_.mMUTABLE_SETTINGS_PATH) {
        // The empty answer is not stored, so a later call tries again and succeeds once the folder
        // is known.
        if (MVUtils::ApplicationPersistentDataPath.empty()) return "";
        state_.mMUTABLE_SETTINGS_PATH =
            MVUtils::ApplicationPersistentDataPath + "/" + MUTABLE_SETTINGS_FILE;
    }
    return *state_.mMUTABLE_SETTINGS_PATH;
}

void KXSettings::SetMUTABLE_SETTINGS_PATH(const std::string& path) {
    state_.mMUTABLE_SETTINGS_PATH = path;
}

DictPtr KXSettings::ReadMutableSettings(const std::string& path) {
    // No file is the normal state before the first save, so it gives null without a warning. An
    // empty path takes the same way out.
    if (path.empty() || !platform::FileSystem::FileExists(path)) return nullptr;
    std::optional<std::string> text = platform::FileSystem::ReadAllText(path);
    Value parsed;
    if (!text || !Json::TryParse(*text, parsed) || !parsed.IsDictionary()) {
        MVUtils::WarningLog(std::string("Ignoring the unreadable ") + path);
        return nullptr;
    }
    return parsed.AsDictionary();
}

// Both remembered versions hold a value once this returns, whatever the state of the file.
// IsLastRunVersion relies on that: it answers false without recording anything while its version
// is still empty.
void KXSettings::LoadAppMutableSettings(const DictPtr& map) {
    DictPtr settings = map ? map : ReadMutableSettings(MUTABLE_SETTINGS_PATH());
    if (!settings) {
        state_.mutableLastPromptedAppstoreVersion = Version::Parse(kNoVersion);
        state_.mutableLastCheckedAppVersion = Version::Parse(kNoVersion);
        return;
    }
    state_.mutableLastPromptedAppstoreVersion =
        RememberedVersion(settings, LAST_PROMPTED_APPSTORE_VERSION_FIELD);
    state_.mutableLastCheckedAppVersion = RememberedVersion(settings, LAST_RUN_APP_VERSION);
}

// Read, change, write back: the file is read again on each call because the fields hold just two
// of its keys. When it is missing or unreadable the new file starts from an empty dictionary and
// holds this one key.
void KXSettings::SaveMutableAppSetting(const std::string& key, const std::string& value) {
    const std::string path = MUTABLE_SETTINGS_PATH();
    DictPtr settings = ReadMutableSettings(path);
    if (!settings) settings = Dictionary::Create();
    settings->Set(key, value);
    if (path.empty()) {
        MVUtils::ErrorLog(std::string("No persistent data folder to write ") +
                          MUTABLE_SETTINGS_FILE);
    } else if (!platform::FileSystem::WriteFileAtomic(path, Json::Write(settings))) {
        MVUtils::ErrorLog("Failed to write " + path);
    }
    // Reached after a failed write too, so the fields follow the new value for the rest of this
    // run while the next run reads whatever the file still holds. Handing over the dictionary
    // avoids a second read.
    LoadAppMutableSettings(settings);
}

void KXSettings::SaveLastPromptedAppstoreVersion() {
    const std::optional<Version>& current = state_.currentAppStoreBundleVersion;
    if (!current) {
        MVUtils::WarningLog("No app store version to remember yet");
        return;
    }
    SaveMutableAppSetting(LAST_PROMPTED_APPSTORE_VERSION_FIELD, current->ToString());
}

// With last run 1.2.0 and local 1.3.0 the first call answers false and records 1.3.0; a second
// call in the same run then answers true. A caller that needs the answer twice has to keep the
// first one.
bool KXSettings::IsLastRunVersion() {
    const std::optional<Version>& lastRun = state_.mutableLastCheckedAppVersion;
    const std::optional<Version>& local = state_.localBundleVersion;
    if (!lastRun || !local) return false;
    if (*lastRun == *local) return true;
    // lastRun refers to this very field, so the comparison has to come before the assignment.
    state_.mutableLastCheckedAppVersion = *local;
    SaveMutableAppSetting(LAST_RUN_APP_VERSION, local->ToString());
    return false;
}

}  // namespace town
