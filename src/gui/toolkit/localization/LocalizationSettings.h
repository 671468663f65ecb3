// The localisation's settings asset: the sheet titles, whether the device language decides, and
// the default language.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/toolkit/localization/LanguageCode.h"

namespace town {

class LocalizationSettings {
  public:
    // The first title is the sheet Language::Get reads.
    std::vector<std::string> sheetTitles;
    bool useSystemLanguagePerDefault = true;
    std::string defaultLangCode = "EN";

    // The JSON text resource at that path ("sheetTitles", "useSystemLanguagePerDefault",
    // "defaultLangCode"; absent keys keep their defaults). None when the resource is missing;
    // an unreadable one is logged and is none too.
    static std::shared_ptr<LocalizationSettings> Load(const std::string& resourcePath);

    // The code named by the text, ignoring case; an unknown name logs
    // "ERORR: There is no language: [" + the upper-cased text + "]" and gives EN.
    static LanguageCode GetLanguageEnum(std::string_view langCode);
};

}  // namespace town
