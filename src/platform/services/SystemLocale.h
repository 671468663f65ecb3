// The system language and the current culture's language name, worked out from the device
// facts' locale ("de_DE", "pt-BR", "en").
#pragma once

#include <optional>
#include <string>

namespace town::platform {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

class SystemLocale {
  public:
    // The locale's language; Unknown for one without a name here.
    static SystemLanguage Language();
    // The lower-case two-letter language of the locale; "iv" (the invariant culture) when the
    // locale names none.
    static std::string CultureTwoLetterName();
    // The locale's language and region parts, as written ("de", "DE"); either may be empty.
    static std::string LanguagePart(const std::string& locale);
    static std::string RegionPart(const std::string& locale);

    // Replaces the language the locale gives (tests: a device whose language has no name).
    static void SetLanguageOverride(std::optional<SystemLanguage> language);
};

}  // namespace town::platform
