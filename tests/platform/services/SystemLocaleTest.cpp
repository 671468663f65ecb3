/*
 * Feeds locale strings through the device overrides and checks what the system locale and the
 * Linux localization plugin make of them. Both read the same overridden locale, so one table row
 * covers the language, the culture and the two plugin answers. The overrides are static and are
 * reset at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/DeviceFacts.h"
#include "platform/services/LinuxLocalizationPlugin.h"
#include "platform/services/SystemLocale.h"

namespace town::platform {
namespace {

TEST(SystemLocaleTest, LanguageCultureAndPluginTextsComeFromTheLocale) {
    struct Case {
        const char* locale;
        SystemLanguage language;
        const char* culture;
        const char* country;
        const char* deviceLocale;
    };
    // The device locale is normalised: a hyphen becomes an underscore and an encoding suffix is
    // dropped, so zh_TW.UTF-8 gives zh_TW. Chinese is split by country, a missing country is an
    // empty string, and an unknown language keeps its codes.
    const Case cases[] = {
        {"de_DE", SystemLanguage::German, "de", "DE", "de_DE"},
        {"pt-BR", SystemLanguage::Portuguese, "pt", "BR", "pt_BR"},
        {"es", SystemLanguage::Spanish, "es", "", "es"},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "zh", "TW", "zh_TW"},
        {"zh_CN", SystemLanguage::ChineseSimplified, "zh", "CN", "zh_CN"},
        {"xx_YY", SystemLanguage::Unknown, "xx", "YY", "xx_YY"},
    };
    LinuxLocalizationPlugin plugin;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        DeviceFacts::Overrides o;
        o.locale = c.locale;
        DeviceFacts::SetOverrides(o);
        EXPECT_EQ(SystemLocale::Language(), c.language);
        EXPECT_EQ(SystemLocale::CultureTwoLetterName(), c.culture);
        EXPECT_EQ(std::get<std::string>(plugin.CallStatic("GetDeviceCountry", {}).value),
                  c.country);
        EXPECT_EQ(std::get<std::string>(plugin.CallStatic("GetDeviceLocal", {}).value),
                  c.deviceLocale);
    }
    // An unknown method name is reported through the ok flag, not by an exception.
    EXPECT_FALSE(plugin.CallStatic("GetOther", {}).ok);
    DeviceFacts::Reset();
}

}  // namespace
}  // namespace town::platform
