/*
 * Checks how the start language is chosen, how texts and asset names are looked up in it, and what
 * happens when sheets or settings are bad or absent. Language keeps its state in statics, so each
 * test points the folders at its data, describes a device, calls Init and then asks for results.
 * Downloaded sheets are read from the folder given to Init and win over those in the resources.
 * The fixture resets the shared services around each test, and tests that need a second start call
 * Language::Reset themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Exception.h"
#include "gui/toolkit/localization/KXScaleForLanguage.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/localization/LocalizationSettings.h"
#include "gui/toolkit/localization/StringExtensions.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/Folders.h"
#include "platform/services/PhonePlugin.h"
#include "platform/services/Preferences.h"
#include "platform/services/SystemLocale.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

// TOWN_SOURCE_DIR comes from the build as a string literal, so the tests find their fixtures from
// any working directory.
const std::string kFixtures = std::string(TOWN_SOURCE_DIR) + "/tests/gui/toolkit/fixtures";

// The fixture resources hold Sheet1 for EN, DE, ES, LatAm, FR and RU; the persistent folder
// (downloaded sheets, preferences) is a fresh temp folder.
class LanguageTest : public EngineFixture {
  protected:
    void SetUp() override {
        // The folders are set first because Reload reads the preferences from the persistent
        // folder. In the other order a stored language from elsewhere could decide the start
        // language.
        platform::Folders::SetResourcesRoot(kFixtures + "/Resources");
        platform::Folders::SetPersistentDataPath(temp_.Path());
        platform::Preferences::Reload();
        platform::PhonePlugin::Reset();
        Language::Reset();
    }
    void TearDown() override {
        Language::Reset();
        platform::PhonePlugin::Reset();
        platform::SystemLocale::SetLanguageOverride(std::nullopt);
        platform::DeviceFacts::Reset();
        // Again the folders go first, so that the reload after them no longer reads from this
        // test's temp folder.
        platform::Folders::Reset();
        platform::Preferences::Reload();
        EngineFixture::TearDown();
    }
    // A device with that locale, whose plug-in reports that locale and country.
    void Device(const std::string& locale, const std::string& country) {
        // The locale is set in two places, as a device fact and as the plug-in's answer, so that
        // both sources agree. The country is passed on exactly as written, in upper or lower case.
        platform::DeviceFacts::Overrides o;
        o.locale = locale;
        platform::DeviceFacts::SetOverrides(o);
        platform::PhonePlugin::SetAnswer(Language::kPluginClass, "GetDeviceLocal", locale);
        platform::PhonePlugin::SetAnswer(Language::kPluginClass, "GetDeviceCountry", country);
    }
    // The content folder handed to Init; downloaded sheets lie in its Languages folder as, for
    // example, DE_Sheet1.xml.
    std::string Contents() const { return temp_.Path() + "/Contents"; }

    TempFolder temp_;
};

TEST_F(LanguageTest, GetGivesTheTextTheMissingMarkerOrTheTextItself) {
    Device("en_US", "US");
    Language::Init(Contents());
    ASSERT_EQ(Language::CurrentLanguage(), LanguageCode::EN);
    struct Case {
        const char* key;
        const char* expected;
    };
    // Keys that start with "!!" are looked up, and one without an entry comes back behind a
    // marker, so that it shows on screen. Text without the prefix is returned unchanged, even when
    // a key of that name exists with it. The &lt; in the second row is part of the expected text,
    // left after one round of unescaping.
    const Case cases[] = {
        {"!!HELLO", "Hello"},  // trimmed, the later entry of the key wins
        {"!!ESCAPED", "Fish &lt; chips 'n' \"peas\""},
        {"!!NOPE", "MISSING LANG:!!NOPE"},
        {"HELLO", "HELLO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Language::Get(c.key), c.expected);
    }
    // An unknown sheet gives an empty text and an error, not the marker used for an unknown key.
    EXPECT_EQ(Language::Get("!!HELLO", "Sheet2"), "");
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Error,
                                "The sheet with title \"Sheet2\" does not exist!"));
}

TEST_F(LanguageTest, StartLanguageFollowsDeviceCountryCultureAndStoredChoice) {
    struct Case {
        const char* name;
        const char* locale;
        const char* country;
        bool unnamedSystemLanguage;
        const char* stored;
        LanguageCode expected;
    };
    // For Spanish the country decides: plain "es" becomes ES in es but LatAm in ar. When the
    // system names no language, the culture of the locale is used, so fr_FR gives FR. A stored
    // name beats the device, but only if that language is available: RU wins on a German device,
    // while xx is passed over and DE is taken. Japanese has no sheet, so the default EN remains.
    const Case cases[] = {
        {"es_MX in mx", "es_MX", "mx", false, "", LanguageCode::LatAm},
        {"es-ES in es", "es-ES", "es", false, "", LanguageCode::ES},
        {"es in es", "es", "es", false, "", LanguageCode::ES},
        {"es in ar", "es", "ar", false, "", LanguageCode::LatAm},
        {"unnamed language, French culture", "fr_FR", "FR", true, "", LanguageCode::FR},
        {"RU stored on a German device", "de_DE", "DE", false, "RU", LanguageCode::RU},
        {"unavailable stored name ignored", "de_DE", "DE", false, "xx", LanguageCode::DE},
        {"unavailable device language: default", "ja_JP", "JP", false, "", LanguageCode::EN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Init must choose afresh for each row, so the language of the row before is dropped
        // first.
        Language::Reset();
        Device(c.locale, c.country);
        // Set in each row, with nullopt where no override is wanted; otherwise the unnamed
        // language of the French row would reach the rows after it.
        platform::SystemLocale::SetLanguageOverride(
            c.unnamedSystemLanguage ? std::optional(platform::SystemLanguage::Unknown)
                                    : std::nullopt);
        // Written before Init, which reads it, and in each row, so that RU does not carry over to
        // the next one.
        platform::Preferences::SetString(Language::kLastLanguagePreference, c.stored);
        Language::Init(Contents());
        EXPECT_EQ(Language::CurrentLanguage(), c.expected);
    }
}

TEST_F(LanguageTest, UnknownCodeNameWarnsAndGivesEnglish) {
    // Case does not matter in a code name. The warning below shows the name in capitals.
    EXPECT_EQ(LocalizationSettings::GetLanguageEnum("latam"), LanguageCode::LatAm);
    EXPECT_EQ(LocalizationSettings::GetLanguageEnum("de"), LanguageCode::DE);
    EXPECT_EQ(LocalizationSettings::GetLanguageEnum("xx"), LanguageCode::EN);
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Warning, "ERORR: There is no language: [XX]"));
}

TEST_F(LanguageTest, EnglishAssetNamesChangeOnlyWhereEnStandsAlone) {
    Device("fr_FR", "FR");
    Language::Init(Contents());
    ASSERT_EQ(Language::CurrentLanguage(), LanguageCode::FR);
    // "en" is replaced where no letter touches it. Underscore, hyphen, digit and the ends of the
    // name all count as borders, so ui_en2 becomes ui_fr2, while the "en" inside screen, open and
    // end stays.
    const std::pair<const char*, const char*> cases[] = {
        {"title_en_bg", "title_fr_bg"}, {"screen", "screen"}, {"en", "fr"},
        {"en_splash", "fr_splash"},     {"ui-en", "ui-fr"},   {"ui_en2", "ui_fr2"},
        {"open_end", "open_end"},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(Language::LocalizedEnglishAssetName(from), to);
    // With English as the current language there is nothing to replace.
    Language::SwitchLanguage(LanguageCode::EN);
    EXPECT_EQ(Language::LocalizedEnglishAssetName("title_en_bg"), "title_en_bg");
}

TEST_F(LanguageTest, BadDownloadedSheetFailsTheSwitchAndKeepsTheOldLanguage) {
    Device("en_US", "US");
    Language::Init(Contents());
    const struct {
        const char* name;
        const char* xml;
        const char* error;  // part of the message
    } cases[] = {
        {"not XML", "<entries><entry name=\"!!HELLO\">x</entries>", "DE_Sheet1.xml:1:"},
        {"doctype",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE entries [<!ENTITY a \"aaaa\">]>\n"
         "<entries><entry name=\"!!HELLO\">&a;</entry></entries>",
         "DE_Sheet1.xml:2: a DOCTYPE is not allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The resources hold a good German sheet as well. The switch must fail on the downloaded
        // one and not quietly fall back to the other.
        temp_.Write("Contents/Languages/DE_Sheet1.xml", c.xml);
        try {
            Language::SwitchLanguage(LanguageCode::DE);
            ADD_FAILURE() << "the switch went through";
        } catch (const FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        // The new sheets have to be read completely before the old ones are replaced. If the
        // switch changed the language first, these two checks would find DE or an empty text.
        EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::EN);
        EXPECT_EQ(Language::Get("!!HELLO"), "Hello");
    }
    temp_.Write("Contents/Languages/DE_Sheet1.xml",
                "<entries><entry name=\"!!HELLO\">Servus</entry></entries>");
    // After a failed switch a good file works without another Init. The result is the downloaded
    // word, and the switch by name accepts lower case.
    EXPECT_TRUE(Language::SwitchLanguage("de"));
    EXPECT_EQ(Language::Get("!!HELLO"), "Servus");
}

TEST_F(LanguageTest, ContentNamesThatLeaveTheirRootAreRefused) {
    TempFolder resources;
    // The sheet title becomes part of a resource path, so a title with ".." steps could point
    // outside the resource folder. Refusing it leaves no language available, and the current one
    // stays N.
    resources.Write("Languages/LocalizationSettings.json",
                    R"({"sheetTitles": ["x/../../../../etc/passwd"]})");
    platform::Folders::SetResourcesRoot(resources.Path());
    Language::Init(Contents());
    EXPECT_TRUE(Language::AvailableLanguages().empty());
    EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::N);
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Error,
                                "Refused language resource path: x/../../../../etc/passwd"));

    platform::Folders::SetResourcesRoot(kFixtures + "/Resources");
    // Forgets the bad settings, so that the second half starts from the normal fixtures with
    // English.
    Language::Reset();
    Device("en_US", "US");
    Language::Init(Contents());
    // Here the name comes from the caller. The refused path is logged with its Languages/Assets/EN
    // prefix, which shows that the check is made on the joined path.
    EXPECT_FALSE(Language::GetAsset("../../LocalizationSettings"));
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Error,
                                "Refused language resource path: "
                                "Languages/Assets/EN/../../LocalizationSettings"));
}

TEST_F(LanguageTest, WithoutSettingsInitLogsBothErrorsAndStaysWithoutLanguage) {
    TempFolder empty;
    platform::Folders::SetResourcesRoot(empty.Path());
    Language::Init(Contents());
    // Both the settings and their backup are missing. Init logs each miss and returns, without
    // throwing.
    EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::N);
    EXPECT_TRUE(logs().Contains(
        platform::LogLevel::Error,
        "------- First file not found -- Trying BackupLocalizationSettings.Asset file"));
    EXPECT_TRUE(logs().Contains(
        platform::LogLevel::Error,
        "------- None available -- Can't Even use BackupLocalizationSettings.Asset file"));
    // With no language there is no sheet at all, so the answer is empty and not the missing-key
    // marker, and the title in the error is blank.
    EXPECT_EQ(Language::Get("!!HELLO"), "");
    EXPECT_TRUE(
        logs().Contains(platform::LogLevel::Error, "The sheet with title \"\" does not exist!"));
}

TEST_F(LanguageTest, ScaleForLanguageAppliesTheFreeEntryOfTheCurrentLanguageOnly) {
    auto object = platform::SceneObject::Create("progress");
    auto scaler = object->AddComponent<KXScaleForLanguage>();
    // A plain pointer that does not keep its target alive; the local object must outlive the calls
    // to Scale.
    scaler->scaledObject = object.get();
    // Each entry holds a language, a position, a scale and a device type. Both are for German and
    // the iPad one comes first, so taking the first match by language alone would give (5, 6, 7).
    scaler->scales = {
        {LanguageCode::DE, {5, 6, 7}, {2, 2, 2}, KXScaleForLanguage::DeviceType::iPad},
        {LanguageCode::DE, {1, 2, 3}, {3, 3, 3}, KXScaleForLanguage::DeviceType::Free},
    };
    scaler->Scale();  // language N: nothing
    EXPECT_EQ(object->transform().localPosition().ToString(), "(0.0, 0.0, 0.0)");
    Device("de_DE", "DE");
    Language::Init(Contents());
    scaler->Scale();
    EXPECT_EQ(object->transform().localPosition().ToString(), "(1.0, 2.0, 3.0)");
    EXPECT_EQ(object->transform().localScale().ToString(), "(3.0, 3.0, 3.0)");
}

TEST_F(LanguageTest, ShippedContentOffersTheDemoLanguages) {
    // Uses the content that ships with the program and not the fixtures, so this test has to
    // change when a language is added to or removed from it.
    platform::Folders::SetResourcesRoot(std::string(TOWN_SOURCE_DIR) + "/content/Resources");
    Device("ru_RU", "RU");
    Language::Init(Contents());
    // The order counts too, as whole vectors are compared.
    EXPECT_EQ(Language::AvailableLanguages(),
              (std::vector<std::string>{"DE", "EN", "RU", "LatAm"}));
    EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::RU);
    EXPECT_EQ(Language::Get("!!TASK_LEVEL"), "Уровень");
}

TEST(StringExtensionsTest, UnescapeReplacesTheAmpersandLast) {
    // The first part tells the orders apart: with the ampersand replaced first, "&amp;lt;" would
    // become "&lt;" and then "<", one round too many. Replaced last, it stops at "&lt;".
    EXPECT_EQ(StringExtensions::UnescapeXML("&amp;lt; &apos;&quot;&gt;&lt;"), "&lt; '\"><");
}

}  // namespace
}  // namespace town::test
