// A downloaded language sheet: switching to its language either reads it or is refused with a
// FormatException, and a refused sheet leaves the language that was current, with its texts;
// after a read sheet the other language can be switched back to.
#include <cstdint>
#include <span>
#include <string>

#include "foundation/Exception.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/localization/LanguageCode.h"
#include "support/FuzzSupport.h"

namespace {

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Built in: settings naming "Sheet1" with German as the start language, and a German and an
// English sheet; the English one is replaced by each input as a downloaded copy.
void StartInGerman() {
    static const bool started = [] {
        const std::string root = town::fuzz::Setup();
        const std::string languages = "content/Resources/Languages/";
        town::fuzz::WriteScratch(languages + "LocalizationSettings.json",
                                 Bytes("{\"sheetTitles\": [\"Sheet1\"], "
                                       "\"useSystemLanguagePerDefault\": false, "
                                       "\"defaultLangCode\": \"DE\"}"));
        town::fuzz::WriteScratch(
            languages + "DE_Sheet1.xml",
            Bytes("<entries><entry name=\"!!KNOWN\">Bekannt</entry></entries>"));
        town::fuzz::WriteScratch(languages + "EN_Sheet1.xml",
                                 Bytes("<entries><entry name=\"!!KNOWN\">Known</entry></entries>"));
        town::Language::Init(root + "/data/Contents");
        town::fuzz::Check(town::Language::CurrentLanguage() == town::LanguageCode::DE,
                          "the built-in start language is not German");
        return true;
    }();
    (void)started;
}

void CheckGerman(std::string_view what) {
    town::fuzz::Check(town::Language::CurrentLanguage() == town::LanguageCode::DE &&
                          town::Language::Get("!!KNOWN") == "Bekannt",
                      what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::Language;
    using town::LanguageCode;
    StartInGerman();
    town::fuzz::WriteScratch("data/Contents/Languages/EN_Sheet1.xml", std::span(data, size));
    try {
        town::fuzz::Check(Language::SwitchLanguage(LanguageCode::EN), "English is not available");
    } catch (const town::FormatException&) {
        CheckGerman("a refused sheet changed the language or its texts");
        return 0;
    }
    town::fuzz::Check(Language::CurrentLanguage() == LanguageCode::EN,
                      "a read sheet did not switch the language");
    (void)Language::Get("!!KNOWN");
    town::fuzz::Check(Language::SwitchLanguage(LanguageCode::DE), "German is no longer available");
    CheckGerman("switching back does not give the German texts");
    return 0;
}
