/*
 * Turns the device's locale string into a language value or a short language name. Both lookups
 * cut the string at its first separator and lower-case the piece, so "DE_de" and "de-DE" end at
 * the same row. Chinese is settled by the part after the language before the table is searched. An
 * override, guarded by a mutex, goes ahead of the locale in Language but has no effect on
 * CultureTwoLetterName.
 */
#include "platform/services/SystemLocale.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <string_view>

#include "platform/services/DeviceFacts.h"

namespace town::platform {

namespace {

// The code is compared with an already lower-cased language part, so a new row needs a lower-case
// code. Several codes may lead to one language, as "he" and "iw" do.
struct Row {
    std::string_view code;
    SystemLanguage language;
};

// clang-format off
constexpr Row kLanguages[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},     {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};
// clang-format on

std::mutex overrideMutex;
// Guarded by overrideMutex; while it is empty the locale decides.
std::optional<SystemLanguage> languageOverride;

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char above 0x7F can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Without a separator the search gives npos and substr keeps the whole string: "en" stays "en",
// while "de_DE.UTF-8" gives "de".
std::string SystemLocale::LanguagePart(const std::string& locale) {
    return locale.substr(0, locale.find_first_of("_-.@"));
}

// Takes the piece between the first "_" or "-" and the next separator: "de_DE.UTF-8" gives "DE",
// and "zh-Hant-TW" gives "Hant", not "TW".
std::string SystemLocale::RegionPart(const std::string& locale) {
    size_t start = locale.find_first_of("_-");
    if (start == std::string::npos) return "";
    std::string rest = locale.substr(start + 1);
    return rest.substr(0, rest.find_first_of("_-.@"));
}

SystemLanguage SystemLocale::Language() {
    {
        std::lock_guard lock(overrideMutex);
        if (languageOverride) return *languageOverride;
    }
    std::string locale = DeviceFacts::Locale();
    std::string language = Lower(LanguagePart(locale));
    if (language == "zh") {
        std::string region = Lower(RegionPart(locale));
        // The piece after the language can be a script instead of a country, so "hans" and "hant"
        // are tested beside the country codes.
        if (region == "cn" || region == "sg" || region == "hans") {
            return SystemLanguage::ChineseSimplified;
        }
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") {
            return SystemLanguage::ChineseTraditional;
        }
        // A bare "zh", or one with another region, does not tell which script is meant.
        return SystemLanguage::Chinese;
    }
    for (const Row& row : kLanguages) {
        if (row.code == language) return row.language;
    }
    return SystemLanguage::Unknown;
}

std::string SystemLocale::CultureTwoLetterName() {
    std::string language = Lower(LanguagePart(DeviceFacts::Locale()));
    // "C.UTF-8" is cut to "c" and "POSIX" lowered to "posix"; these and an empty locale name no
    // language.
    if (language.size() < 2 || language == "c" || language == "posix") return "iv";
    return language;
}

void SystemLocale::SetLanguageOverride(std::optional<SystemLanguage> language) {
    std::lock_guard lock(overrideMutex);
    languageOverride = language;
}

}  // namespace town::platform
