/*
 * Reads the localisation settings from a JSON text resource and turns language names from settings
 * or callers into codes. Load either returns complete settings or null, and GetLanguageEnum always
 * returns some code.
 */
#include "gui/toolkit/localization/LocalizationSettings.h"

#include <algorithm>
#include <cctype>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "platform/engine/TextResources.h"

namespace town {

std::shared_ptr<LocalizationSettings> LocalizationSettings::Load(const std::string& resourcePath) {
    std::optional<std::string> text = platform::TextResources::LoadText(resourcePath);
    // A missing resource is not logged here; the caller sees null, as it does for unreadable
    // content.
    if (!text) return nullptr;
    auto settings = std::make_shared<LocalizationSettings>();
    try {
        Value root = Json::Parse(*text);
        if (!root.IsDictionary()) throw FormatException("not a JSON object");
        const Dictionary& d = *root.AsDictionary();
        // Each key is optional and leaves the member's default when absent, but a key of the wrong
        // type rejects the whole file.
        if (const Value* titles = d.Find("sheetTitles")) {
            if (!titles->IsList()) throw FormatException("\"sheetTitles\" is not a list");
            for (const Value& title : titles->AsList()->Items()) {
                if (!title.IsString()) throw FormatException("a sheet title is not a text");
                settings->sheetTitles.push_back(title.AsString());
            }
        }
        if (const Value* flag = d.Find("useSystemLanguagePerDefault")) {
            if (!flag->IsBool())
                throw FormatException("\"useSystemLanguagePerDefault\" is not a bool");
            settings->useSystemLanguagePerDefault = flag->AsBool();
        }
        if (const Value* code = d.Find("defaultLangCode")) {
            if (!code->IsString()) throw FormatException("\"defaultLangCode\" is not a text");
            settings->defaultLangCode = code->AsString();
        }
    } catch (const Exception& e) {
        MVUtils::ErrorLog(
            Value("Unreadable localisation settings " + resourcePath + ": " + e.what()));
        // Values already read before the error are discarded with the object, so no caller gets
        // half-filled settings.
        return nullptr;
    }
    return settings;
}

// An unknown name becomes EN with a warning, so the result alone does not tell "EN" from a
// misspelt code. Case does not matter: "de" and "DE" both give DE.
LanguageCode LocalizationSettings::GetLanguageEnum(std::string_view langCode) {
    if (std::optional<LanguageCode> code = LanguageCodeFromName(langCode)) return *code;
    std::string upper(langCode);
    // The upper-case copy is used only in the warning; the search above has already ignored case.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    MVUtils::WarningLog(Value("ERORR: There is no language: [" + upper + "]"));
    return LanguageCode::EN;
}

}  // namespace town
