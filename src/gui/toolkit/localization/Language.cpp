/*
 * Keeps the current language and its texts in one shared state and answers lookups from it. Init
 * loads the settings, lists the languages whose first sheet exists, picks a start language and
 * hands it to SwitchLanguage, which checks availability before DoSwitch reads the sheets. DoSwitch
 * then swaps language and texts together under the mutex and tells the scene. Get reads under the
 * same mutex, so a lookup sees either the old language or the new one. Init has to come before a
 * switch, because the list of available languages is empty until then.
 */
#include "gui/toolkit/localization/Language.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/LocalizationSettings.h"
#include "gui/toolkit/localization/LocalizedAsset.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/TextResources.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/FileSystem.h"
#include "platform/services/PhonePlugin.h"
#include "platform/services/Preferences.h"
#include "platform/services/XmlReader.h"

namespace town {

namespace {

struct State {
    // Guards what Get reads (the current language and its sheets); the rest is main-thread.
    std::mutex mutex;
    bool setUp = false;
    std::shared_ptr<LocalizationSettings> settings;
    std::shared_ptr<LocalizationSettings> backup_settings;
    std::map<std::string, platform::Asset, std::less<>> assets;
    std::vector<std::string> availableLanguages;
    LanguageCode currentLanguage = LanguageCode::N;
    // Keyed by sheet title, then by entry name.
    std::map<std::string, Language::SheetEntries, std::less<>> currentEntrySheets;
    std::string _persistentDataPath;
    bool pluginBound = false;
    // "EN" stays in both device texts when the plug-in call fails or returns something other than
    // a string.
    std::string _sDeviceLocal = "EN";
    std::string _sDeviceLanguage = "EN";
};

// The static local is constructed once, on first use, even if several threads arrive together.
State& S() {
    static State state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char holding a UTF-8 byte can have.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Trim(std::string_view text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(start, end - start + 1));
}

std::string Name(LanguageCode code) { return std::string(LanguageCodeName(code)); }

// Content names become resource paths: a name that would leave its root is refused.
std::optional<std::string> SafeResource(const std::string& relative) {
    if (!platform::FileSystem::IsSafeRelativePath(relative)) {
        MVUtils::ErrorLog(Value("Refused language resource path: " + relative));
        return std::nullopt;
    }
    return relative;
}

// For DE and the title "Main" this gives "Languages/DE_Main". The name carries no extension;
// GetLanguageFileContents adds ".xml" for files on disk.
std::string SheetResource(LanguageCode code, const std::string& title) {
    return "Languages/" + Name(code) + "_" + title;
}

// The entries of a sheet file: the first "entries" element's "entry" children by "name". The
// reader has decoded the character references already, which is the one unescaping the text
// gets; a second pass would turn "&amp;lt;" into "<".
Language::SheetEntries ParseSheet(std::string_view text, const std::string& sourceName) {
    platform::XmlReader::Result parsed = platform::XmlReader::Parse(text, sourceName);
    if (parsed.root == nullptr) throw FormatException("Unreadable language sheet " + parsed.error);
    const platform::XmlElement* entries = nullptr;
    // "entries" may be the root itself or a direct child of it; deeper levels are not searched.
    if (parsed.root->name == "entries") {
        entries = parsed.root.get();
    } else {
        for (const auto& child : parsed.root->children) {
            if (child->name == "entries") {
                entries = child.get();
                break;
            }
        }
    }
    if (entries == nullptr) {
        throw FormatException("Unreadable language sheet " + sourceName + ": no \"entries\"");
    }
    Language::SheetEntries sheet;
    for (const auto& entry : entries->children) {
        if (entry->name != "entry") continue;
        std::optional<std::string> name = entry->Attribute("name");
        if (!name) continue;
        // Assignment through the index lets the last of several entries with one name win.
        // Whitespace around the text is dropped, whitespace inside it stays.
        sheet[*name] = Trim(entry->text);
    }
    return sheet;
}

}  // namespace

void Language::SetUp() {
    State& s = S();
    if (s.setUp) return;
    // Set before loading, so settings that could not be loaded are not tried again until Reset
    // clears the flag.
    s.setUp = true;
    // Turns an asset path into a resource name by dropping the folders and the extension: a path
    // ending in "Languages/LocalizationSettings.asset" becomes "Languages/LocalizationSettings".
    auto resourceOf = [](std::string_view assetPath) {
        std::string file(assetPath.substr(assetPath.rfind('/') + 1));
        return "Languages/" + file.substr(0, file.rfind('.'));
    };
    s.settings = LocalizationSettings::Load(resourceOf(settingsAssetPath));
    s.backup_settings = LocalizationSettings::Load(resourceOf(Backup_settingsAssetPath));
}

void Language::Reset() {
    State& s = S();
    // Get may be reading the sheets on another thread, so they are cleared under the lock. The
    // stored language preference is not touched here, and a later Init will read it again.
    std::lock_guard lock(s.mutex);
    s.setUp = false;
    s.settings.reset();
    s.backup_settings.reset();
    s.assets.clear();
    s.availableLanguages.clear();
    s.currentLanguage = LanguageCode::N;
    s.currentEntrySheets.clear();
    s._persistentDataPath.clear();
    s.pluginBound = false;
    s._sDeviceLocal = "EN";
    s._sDeviceLanguage = "EN";
}

std::shared_ptr<LocalizationSettings> Language::Settings() {
    SetUp();
    return S().settings;
}

std::vector<std::string> Language::AvailableLanguages() { return S().availableLanguages; }

LanguageCode Language::CurrentLanguage() {
    std::lock_guard lock(S().mutex);
    return S().currentLanguage;
}

// The result tells whether the settings name a sheet, not whether a language was found, so an
// empty list of languages alone does not bring in the backup settings. Only the first sheet title
// is probed. A language counts as available even if its other sheets are absent.
bool Language::LoadAvailableWith(const std::shared_ptr<LocalizationSettings>& settings) {
    if (settings == nullptr || settings->sheetTitles.empty()) return false;
    State& s = S();
    std::optional<std::string> first = SafeResource(settings->sheetTitles.front());
    // Walks the codes in enumeration order, which therefore is the order of availableLanguages and
    // decides which language SwitchLanguage falls back to.
    for (int32_t i = 0; first && i <= static_cast<int32_t>(LanguageCode::LatAm); ++i) {
        auto code = static_cast<LanguageCode>(i);
        if (LanguageCodeName(code).empty()) continue;
        if (platform::TextResources::Exists(SheetResource(code, *first))) {
            s.availableLanguages.push_back(Name(code));
        }
    }
    platform::Resources::UnloadUnusedAssets();
    return true;
}

void Language::LoadAvailableLanguages() {
    State& s = S();
    // Clearing first keeps a second Init from listing every language twice, since
    // LoadAvailableWith only appends.
    s.availableLanguages.clear();
    if (LoadAvailableWith(s.settings)) return;
    MVUtils::ErrorLog(
        Value("------- First file not found -- Trying BackupLocalizationSettings.Asset file"));
    // The backup takes over completely: the sheet titles, the default language and the
    // system-language flag that Init reads next all come from it.
    s.settings = s.backup_settings;
    if (!LoadAvailableWith(s.settings)) {
        MVUtils::ErrorLog(Value(
            "------- None available -- Can't Even use BackupLocalizationSettings.Asset file"));
    }
}

LanguageCode Language::LanguageNameToCode(platform::SystemLanguage language) {
    using L = platform::SystemLanguage;
    using C = LanguageCode;
    switch (language) {
        // clang-format off
        case L::Afrikaans: return C::AF;     case L::Arabic: return C::AR;
        case L::Basque: return C::EU;        case L::Belarusian: return C::BE;
        case L::Bulgarian: return C::BG;     case L::Catalan: return C::CA;
        case L::Chinese: return C::ZH;       case L::Czech: return C::CS;
        case L::Danish: return C::DA;        case L::Dutch: return C::NL;
        case L::English: return C::EN;       case L::Estonian: return C::ET;
        case L::Faroese: return C::FO;       case L::Finnish: return C::FI;
        case L::French: return C::FR;        case L::German: return C::DE;
        case L::Greek: return C::EL;         case L::Hebrew: return C::HE;
        case L::Hungarian: return C::HU;     case L::Icelandic: return C::IS;
        case L::Indonesian: return C::ID;    case L::Italian: return C::IT;
        case L::Japanese: return C::JA;      case L::Korean: return C::KO;
        case L::Latvian: return C::LV;       case L::Lithuanian: return C::LT;
        case L::Norwegian: return C::NO;     case L::Polish: return C::PL;
        case L::Portuguese: return C::PT;    case L::Romanian: return C::RO;
        case L::Russian: return C::RU;       case L::SerboCroatian: return C::SH;
        case L::Slovak: return C::SK;        case L::Slovenian: return C::SL;
        case L::Spanish: return C::ES;       case L::Swedish: return C::SV;
        case L::Thai: return C::TH;          case L::Turkish: return C::TR;
        case L::Ukrainian: return C::UK;     case L::Vietnamese: return C::VI;
        // clang-format on
        default:
            // N tells Init that the platform's language has no code here, and Init then tries the
            // culture name instead.
            return C::N;
    }
}

void Language::Init(const std::string& persistentPath) {
    SetUp();
    State& s = S();
    // An empty argument keeps the folder given by an earlier Init.
    if (!persistentPath.empty()) s._persistentDataPath = persistentPath;
    LoadAvailableLanguages();
    // Without settings naming a sheet there is nothing to load; the language stays as it is.
    if (s.settings == nullptr || s.settings->sheetTitles.empty()) return;

    // The choice has three levels: the settings' default, replaced by the system language if that
    // is available, and both overruled by a stored preference that is available.
    LanguageCode candidate = LocalizationSettings::GetLanguageEnum(s.settings->defaultLangCode);
    if (s.settings->useSystemLanguagePerDefault) {
        LanguageCode system = LanguageNameToCode(platform::SystemLocale::Language());
        // Despite the getters' names, getDeviceLocale returns what the plug-in's GetDeviceCountry
        // gave, and getDeviceLanguage what GetDeviceLocal gave.
        std::string country = Lower(Trim(getDeviceLocale()));
        std::string locale = Lower(Trim(getDeviceLanguage()));
        std::replace(locale.begin(), locale.end(), '_', '-');
        MVUtils::DebugLog(
            Value("Local: " + country + " : Language: " + locale + " : Code: " + Name(system)));
        // The locale is in lower case with "-" by now. "es_MX" with country "MX" becomes "es-mx"
        // and "mx" and selects LatAm, while "es_ES" with "ES" keeps the code of the system
        // language.
        bool spanish = locale == "es" || locale.find("es-") != std::string::npos;
        if (spanish && country != "es") {
            system = LanguageCode::LatAm;
        } else if (system == LanguageCode::N) {
            std::string culture = platform::SystemLocale::CultureTwoLetterName();
            // "iv" is the two-letter name of the invariant culture and names no real language.
            // GetLanguageEnum would not find it and would answer EN.
            if (culture != "iv") system = LocalizationSettings::GetLanguageEnum(culture);
        }
        if (IsAvailable(system)) candidate = system;
    }
    std::string stored = platform::Preferences::GetString(kLastLanguagePreference, "");
    // The comparison is exact, so a stored "de" does not match the available "DE" and the
    // candidate is used.
    if (!stored.empty() && std::find(s.availableLanguages.begin(), s.availableLanguages.end(),
                                     stored) != s.availableLanguages.end()) {
        SwitchLanguage(stored);
    } else {
        SwitchLanguage(candidate);
    }
}

bool Language::IsAvailable(LanguageCode code) {
    const auto& available = S().availableLanguages;
    return std::find(available.begin(), available.end(), Name(code)) != available.end();
}

// Text that names no language becomes EN in GetLanguageEnum, so this can switch to English and
// return true.
bool Language::SwitchLanguage(std::string_view langCode) {
    return SwitchLanguage(LocalizationSettings::GetLanguageEnum(langCode));
}

// Returns true only when the requested language itself was loaded; the fallback below still
// returns false. With a language already current, a failed request changes nothing.
bool Language::SwitchLanguage(LanguageCode code) {
    State& s = S();
    if (IsAvailable(code)) {
        DoSwitch(code);
        return true;
    }
    LanguageCode current = CurrentLanguage();
    MVUtils::WarningLog(
        Value("Could not switch from language " + Name(current) + " to " + Name(code)));
    if (current == LanguageCode::N) {
        if (s.availableLanguages.empty()) {
            MVUtils::WarningLog(
                Value("Please verify that you have the file: Resources/Languages/" + Name(code)));
        } else {
            // Nothing is loaded yet at this point, so the first available language is better than
            // no texts at all.
            DoSwitch(LocalizationSettings::GetLanguageEnum(s.availableLanguages.front()));
            MVUtils::WarningLog(Value("Switched to " + Name(CurrentLanguage()) + " instead"));
        }
    }
    return false;
}

// A file in the persistent folder takes precedence over the built-in resource of the same name.
// sourceName receives the place that was tried last, for use in parse errors.
std::optional<std::string> Language::GetLanguageFileContents(LanguageCode code,
                                                             const std::string& title,
                                                             std::string& sourceName) {
    std::optional<std::string> resource = SafeResource(SheetResource(code, title));
    if (!resource) return std::nullopt;
    const std::string& persistent = S()._persistentDataPath;
    if (!persistent.empty()) {
        if (auto file = platform::FileSystem::JoinInside(persistent, *resource + ".xml");
            file && platform::FileSystem::FileExists(*file)) {
            sourceName = *file;
            // A file that exists but cannot be read falls through to the resource.
            if (auto text = platform::FileSystem::ReadAllText(*file)) return text;
        }
    }
    sourceName = *resource;
    return platform::TextResources::LoadText(*resource);
}

void Language::DoSwitch(LanguageCode newLang) {
    State& s = S();
    // Every sheet is read before anything changes, so a bad file leaves the old language.
    std::map<std::string, SheetEntries, std::less<>> sheets;
    for (const std::string& title : s.settings->sheetTitles) {
        std::string sourceName;
        std::optional<std::string> text = GetLanguageFileContents(newLang, title, sourceName);
        // A missing sheet is logged and left out while the switch goes on; lookups in it then
        // report that the sheet does not exist. A sheet that does not parse throws out of
        // ParseSheet and ends the switch.
        if (!text) {
            MVUtils::ErrorLog(Value("No language sheet " + SheetResource(newLang, title)));
            continue;
        }
        sheets[title] = ParseSheet(*text, sourceName);
    }
    {
        // Held only for the two assignments, so Get never pairs the new language with old texts
        // and does not wait for file reading.
        std::lock_guard lock(s.mutex);
        s.currentLanguage = newLang;
        s.currentEntrySheets = std::move(sheets);
    }
    // The lock is released before the scene is told: std::mutex is not recursive, so a component
    // calling Get from Localize would otherwise deadlock. Without a scene the switch has still
    // taken effect.
    platform::SceneGraph* scene = platform::SceneGraph::Current();
    if (scene == nullptr) return;
    for (const auto& root : scene->roots()) {
        for (const auto& asset : root->GetComponentsInChildren<LocalizedAsset>()) {
            asset->Localize();
        }
    }
    // Sent after the LocalizedAsset components have been updated, so receivers run when those are
    // done.
    scene->BroadcastToRoots("ChangedLanguage", newLang);
}

std::string Language::Get(std::string_view key) {
    if (!key.starts_with("!!")) return std::string(key);
    State& s = S();
    std::string title;
    {
        std::lock_guard lock(s.mutex);
        if (s.settings != nullptr && !s.settings->sheetTitles.empty()) {
            title = s.settings->sheetTitles.front();
        }
        // Without settings the title is "", the same key SetCurrentSheet uses in that case, so
        // seeded texts are found without any settings asset.
        auto sheet = s.currentEntrySheets.find(title);
        if (sheet != s.currentEntrySheets.end()) {
            // The key is looked up with its "!!" prefix, so the entry names in the sheet must
            // carry it too.
            auto found = sheet->second.find(std::string(key));
            if (found == sheet->second.end()) return "MISSING LANG:" + std::string(key);
            return found->second;
        }
    }
    MVUtils::ErrorLog(Value("The sheet with title \"" + title + "\" does not exist!"));
    return "";
}

void Language::SetCurrentSheet(SheetEntries entries) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::string title;
    if (s.settings != nullptr && !s.settings->sheetTitles.empty()) {
        title = s.settings->sheetTitles.front();
    }
    // Only this sheet is replaced; the current language and the other sheets stay, and the scene
    // is not told.
    s.currentEntrySheets[title] = std::move(entries);
}

std::string Language::Get(std::string_view key, std::string_view sheetTitle) {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        auto sheet = s.currentEntrySheets.find(sheetTitle);
        if (sheet != s.currentEntrySheets.end()) {
            auto found = sheet->second.find(std::string(key));
            if (found == sheet->second.end()) return "MISSING LANG:" + std::string(key);
            return found->second;
        }
    }
    MVUtils::ErrorLog(
        Value("The sheet with title \"" + std::string(sheetTitle) + "\" does not exist!"));
    return "";
}

std::string Language::LocalizedEnglishAssetName(std::string_view assetName) {
    LanguageCode current = CurrentLanguage();
    if (current == LanguageCode::EN) return std::string(assetName);
    std::string code = Lower(LanguageCodeName(current));
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    out.reserve(assetName.size());
    for (size_t i = 0; i < assetName.size();) {
        // With DE current, "menu_en" becomes "menu_de": the "en" inside "menu" has letters on both
        // sides and stays. At the last character compare sees a single char and cannot match, so i
        // + 2 never passes the end. Upper-case "EN" is not replaced.
        bool bounded = assetName.compare(i, 2, "en") == 0 &&
                       (i == 0 || !letter(assetName[i - 1])) &&
                       (i + 2 == assetName.size() || !letter(assetName[i + 2]));
        if (bounded) {
            out += code;
            i += 2;
        } else {
            out += assetName[i++];
        }
    }
    return out;
}

void Language::FetchDeviceTexts() {
    State& s = S();
    if (s.pluginBound) return;
    // Set before the calls, so a failing plug-in is asked only once and not at every getter call.
    s.pluginBound = true;
    auto text = [](const char* method, std::string& into) {
        platform::PhonePlugin::Result r = platform::PhonePlugin::CallStatic(kPluginClass, method);
        if (const auto* value = std::get_if<std::string>(&r.value); r.ok && value != nullptr) {
            into = *value;
        }
    };
    text("GetDeviceCountry", s._sDeviceLocal);
    text("GetDeviceLocal", s._sDeviceLanguage);
}

std::string Language::getDeviceLanguage() {
    FetchDeviceTexts();
    return S()._sDeviceLanguage;
}

std::string Language::getDeviceLocale() {
    FetchDeviceTexts();
    return S()._sDeviceLocal;
}

platform::Asset Language::GetAsset(const std::string& name) {
    State& s = S();
    if (auto found = s.assets.find(name); found != s.assets.end()) return found->second;
    std::optional<std::string> path =
        SafeResource("Languages/Assets/" + Name(CurrentLanguage()) + "/" + name);
    // A refused name gives an empty asset and is not cached, so each further request for it is
    // logged again.
    if (!path) return platform::Asset();
    platform::Asset asset = platform::Resources::Load(*path);
    s.assets[name] = asset;
    return asset;
}

}  // namespace town
