// The settings files as a content patch or the device leaves them. The first byte picks the
// file the rest becomes: the patched server, store-identity or global settings, or the app
// settings. The shipped copies are sound, so Init never fails; a patched copy it rejects is
// deleted and leaves the settings of the shipped copies alone. App settings that read as an
// object keep every key when a setting is saved into them, and read back with the new one.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "services/sync/KXSettings.h"
#include "support/FuzzSupport.h"

namespace {

using town::KXSettings;

// What the settings read from the files, as one text to compare.
std::string Settings() {
    std::string out;
    auto add = [&out](const std::string& text) { out += text + '\n'; };
    add(KXSettings::SERVER_URL().value_or("-"));
    add(KXSettings::MANIFEST_URL().value_or("-"));
    add(KXSettings::STORE_APP_URL().value_or("-"));
    add(KXSettings::BundleIdentifier());
    add(KXSettings::BundleVersion());
    add(KXSettings::BundleShortVersion());
    add(KXSettings::BillingKey().value_or("-"));
    add(std::to_string(KXSettings::SAVE_INTERVAL()));
    add(std::to_string(KXSettings::PATCHING_FILE_LIMIT()));
    add(std::to_string(KXSettings::NETWORK_RETRY_COUNT()));
    add(std::to_string(KXSettings::CirrantProduction()) +
        std::to_string(KXSettings::BypassPatching()) + std::to_string(KXSettings::ShowDebug()) +
        std::to_string(KXSettings::AdsEnabled()));
    return out;
}

// The scratch folder, with the repository's shipped settings files as the shipped copies.
std::string ShippedSettings() {
    const std::string& root = town::fuzz::Setup();
    for (const char* name : {KXSettings::SERVER_SETTINGS_FILE, KXSettings::ANDROID_VERSION_FILE,
                             KXSettings::GLOBAL_SETTINGS_FILE}) {
        town::fuzz::CopyToScratch(std::string("content/StreamingAssets/") + name,
                                  std::string("content/StreamingAssets/") + name);
    }
    return root;
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    static const std::string root = ShippedSettings();
    static const KXSettings::State start = KXSettings::SaveState();
    static const std::string shipped = [] {
        KXSettings::Init();
        return Settings();
    }();
    if (size == 0) return 0;
    const char* patched[] = {KXSettings::SERVER_SETTINGS_FILE, KXSettings::ANDROID_VERSION_FILE,
                             KXSettings::GLOBAL_SETTINGS_FILE};
    for (const char* name : patched) std::filesystem::remove(root + "/data/Contents/" + name);
    std::filesystem::remove(root + "/data/" + KXSettings::MUTABLE_SETTINGS_FILE);
    KXSettings::RestoreState(start);

    const std::span<const uint8_t> bytes(data + 1, size - 1);
    const int pick = data[0] % 4;
    const std::string file = pick < 3 ? std::string("data/Contents/") + patched[pick]
                                      : std::string("data/") + KXSettings::MUTABLE_SETTINGS_FILE;
    town::fuzz::WriteScratch(file, bytes);
    KXSettings::Init();
    if (pick < 3) {
        if (!Exists(root + "/" + file)) {
            Check(Settings() == shipped, "a rejected patch changed the settings");
        }
        return 0;
    }
    town::Value before;
    const bool object =
        town::Json::TryParse(town::fuzz::Text(bytes.data(), bytes.size()), before) &&
        before.IsDictionary();
    KXSettings::SaveMutableAppSetting("fuzz_setting", "saved");
    town::Value after;
    Check(town::Json::TryParse(town::MVUtils::ReadAllText(root + "/" + file), after) &&
              after.IsDictionary(),
          "the saved app settings are not an object");
    const town::DictPtr saved = after.AsDictionary();
    Check(saved->ContainsKey("fuzz_setting") && saved->Get("fuzz_setting") == town::Value("saved"),
          "the saved app settings lack the saved setting");
    if (object) {
        for (const auto& [key, value] : *before.AsDictionary()) {
            if (key == "fuzz_setting") continue;
            const town::Value* kept = saved->Find(key);
            Check(kept != nullptr && town::Json::Write(*kept) == town::Json::Write(value),
                  "saving a setting lost another one");
        }
    }
    return 0;
}
