// Localised texts: the current language, its sheets of "!!" keys, the start-language choice
// and the per-language asset names.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gui/toolkit/localization/LanguageCode.h"
#include "platform/engine/resources/Asset.h"
#include "platform/services/SystemLocale.h"

namespace town {

class LocalizationSettings;

// A static class; everything runs on the main thread except Get, which may be called from
// any thread.
class Language {
  public:
    using SheetEntries = std::unordered_map<std::string, std::string>;

    static constexpr const char* settingsAssetPath =
        "Assets/Localization/Resources/Languages/LocalizationSettings.asset";
    static constexpr const char* Backup_settingsAssetPath =
        "Assets/Localization/Resources/Languages/BackupLocalizationSettings.asset";
    static constexpr const char* kLastLanguagePreference = "R4V_lastLanguage";
    static constexpr const char* kPluginClass = "com.hjt.localization.localization";

    // Remembers the downloaded-content folder (when not empty), finds the available languages
    // and switches to the start language. A sheet that does not parse is an exception to the
    // caller, and the language that was current stays.
    static void Init(const std::string& persistentPath);
    static void ResetHasInitialized() {}
    static LanguageCode CurrentLanguage();

    // A text without the "!!" prefix comes back unchanged; a "!!" key gives its text in the
    // first sheet, or "MISSING LANG:" + key; with no first sheet loaded an error is logged and
    // the answer is "".
    static std::string Get(std::string_view key);
    // The entry of the named sheet, without the "!!" test.
    static std::string Get(std::string_view key, std::string_view sheetTitle);

    static bool SwitchLanguage(std::string_view langCode);
    static bool SwitchLanguage(LanguageCode code);

    // Unchanged in English; otherwise each "en" that stands as a word part of its own (bounded
    // by the start, the end or a non-letter) becomes the current code in lower case.
    static std::string LocalizedEnglishAssetName(std::string_view assetName);

    // The device's locale and country from the localisation plug-in, fetched once.
    static std::string getDeviceLanguage();
    static std::string getDeviceLocale();

    // The resource "Languages/Assets/" + current code + "/" + name, kept for the run.
    static platform::Asset GetAsset(const std::string& name);

    static LanguageCode LanguageNameToCode(platform::SystemLanguage language);

    // The settings in force (none when neither asset exists) and what is available.
    static std::shared_ptr<LocalizationSettings> Settings();
    static std::vector<std::string> AvailableLanguages();

    // Replaces the first sheet's entries, without files (tests and tools seeding texts).
    static void SetCurrentSheet(SheetEntries entries);
    // Back to the state before first use (settings are loaded again on next use).
    static void Reset();

  private:
    static void SetUp();
    static void LoadAvailableLanguages();
    static bool LoadAvailableWith(const std::shared_ptr<LocalizationSettings>& settings);
    static void DoSwitch(LanguageCode newLang);
    static std::optional<std::string> GetLanguageFileContents(LanguageCode code,
                                                              const std::string& title,
                                                              std::string& sourceName);
    static bool IsAvailable(LanguageCode code);
    static void FetchDeviceTexts();
};

}  // namespace town
