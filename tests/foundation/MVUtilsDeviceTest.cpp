/*
 * Exercises the MVUtils helpers whose result depends on the device: native alerts, the store's
 * name in texts, movies, the store page, the player's shown name and the currency buckets. The
 * fixture feeds in a fake model, id and operating system and a small language sheet; the tests
 * call a helper and compare what the alert, address and video recorders took down. All of that
 * state is process-wide, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/data/CirrantDictionary.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/engine/Screen.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/FullScreenVideo.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/UrlOpener.h"
#include "services/sync/KXSettings.h"
#include "support/LogCapture.h"

namespace town {
namespace {

using platform::NativeAlert;

// A fake device with a small language sheet; every recorder starts empty.
class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The store follows the platform layer, which is chosen from the device on first use.
        CirrantPlatform::Reset();
        // This model does not begin with "Amazon", so a test runs against the Google store until
        // it sets another model.
        SetModel("Acme Slate 9");
        // The purchase text holds {0} twice, so replacing just the first one would show up in the
        // comparison.
        Language::SetCurrentSheet({
            {"!!PREFAB_OK", "OK"},
            {"!!PURCHASE_WARNING_TITLE", "Purchases"},
            {"!!PURCHASE_WARNING_TEXT", "Real money is charged by {0}. Ask {0} for refunds."},
            {"!!PURCHASE_WARNING_OK", "Got it"},
            {"!!IAP_OFFLINE_TITLE", "Offline"},
            {"!!IAP_OFFLINE_TEXT", "The store cannot be reached."},
            {"!!PRIVACY_POLICY_POPUP_TITLE", "Privacy"},
            {"!!PRIVACY_POLICY_POPUP_TEXT", "Read our policy."},
            {"!!PLATFORM_AMAZON", "the Amazon store"},
            {"!!PLATFORM_GOOGLE", "the Google store"},
        });
        // The recorders are compared as whole lists, so a request left over from another test
        // would fail this one.
        NativeAlert::Reset();
        platform::UrlOpener::Reset();
        platform::FullScreenVideo::Reset();
    }
    // Undoes what SetUp and the tests changed in shared state. The settings go back to the copy in
    // settings_, which also removes a store address set by a test.
    void TearDown() override {
        Language::SetCurrentSheet({});
        NativeAlert::Reset();
        platform::UrlOpener::Reset();
        platform::FullScreenVideo::Reset();
        platform::Screen::Reset();
        platform::DeviceFacts::Reset();
        CirrantPlatform::Reset();
        KXSettings::RestoreState(settings_);
    }
    // Builds a fresh set of overrides and fills in the id and the operating system each time, so a
    // test can switch the model halfway and still expect "device-123".
    static void SetModel(const std::string& model) {
        platform::DeviceFacts::Overrides o;
        o.model = model;
        o.uniqueId = "device-123";
        o.operatingSystem = "Android OS 13 / API-33";
        platform::DeviceFacts::SetOverrides(o);
    }
    // Changes one field in a copy of the current settings and puts the copy back, so the other
    // settings keep their values. nullopt means that no address is configured.
    static void SetStoreUrl(std::optional<std::string> url) {
        KXSettings::State state = KXSettings::SaveState();
        state.storeAppUrl = std::move(url);
        KXSettings::RestoreState(state);
    }

    // Initialised while the fixture is constructed, before SetUp runs, so it holds the settings as
    // they were before the test.
    KXSettings::State settings_ = KXSettings::SaveState();
    test::LogCapture logs_;
};

// Seven calls give five alerts, in call order. Comparing the whole list also proves that the last
// two calls, the disabled warning and the choice popup, show nothing here.
TEST_F(DeviceTest, AlertsShowLocalisedTexts) {
    MVUtils::TriggerPurchaseWarning();
    MVUtils::TriggerIAPOfflineWarning();
    MVUtils::TriggerEULAPopup();
    // An unknown key is shown as it stands, unlike in AssignStorePlatformText, which turns it into
    // a "MISSING LANG:" text.
    MVUtils::TriggerIosUiError("Oops", "!!NOT_A_KEY_HERE");
    EXPECT_EQ(MVUtils::triggerIosUiMessage("T", "Text", "Fine", "id-7"), 0);
    MVUtils::TriggerIAPDisabledWarning();
    MVUtils::TriggerIosUiChoice("t", "m", "b1", "b2", "o1", "o2", "cb");
    // "Got it" is in the sheet only under the purchase warning's key, so the offline and privacy
    // alerts share that button text. The id "id-7" does not appear in the recorded alert.
    EXPECT_EQ(NativeAlert::Requests(),
              (std::vector<NativeAlert::Alert>{
                  {"Purchases",
                   "Real money is charged by the Google store. Ask the Google store "
                   "for refunds.",
                   "Got it"},
                  {"Offline", "The store cannot be reached.", "Got it"},
                  {"Privacy", "Read our policy.", "Got it"},
                  {"Oops", "!!NOT_A_KEY_HERE", "OK"},
                  {"T", "Text", "Fine"},
              }));
}

// Null stays null and empty text stays empty; other input is looked up as a language key, and {0}
// in the text found becomes the store's name.
TEST_F(DeviceTest, StorePlatformTextNamesTheStoreOfTheDevice) {
    EXPECT_EQ(MVUtils::AssignStorePlatformText(std::nullopt), std::nullopt);
    EXPECT_EQ(MVUtils::AssignStorePlatformText(""), "");
    EXPECT_EQ(MVUtils::AssignStorePlatformText("!!IAP_OFFLINE_TEXT"),
              "The store cannot be reached.");
    EXPECT_EQ(MVUtils::AssignStorePlatformText("!!UNKNOWN"), "MISSING LANG:!!UNKNOWN");
    // The texts looked up so far have no {0}, so the store's name is first needed after this
    // switch.
    SetModel("Amazon Slate 7");
    EXPECT_TRUE(MVUtils::isAmazon());
    EXPECT_EQ(MVUtils::AssignStorePlatformText("!!PURCHASE_WARNING_TEXT"),
              "Real money is charged by the Amazon store. Ask the Amazon store for refunds.");
}

TEST_F(DeviceTest, DeviceFactsAndMovies) {
    EXPECT_FALSE(MVUtils::isAmazon());
    SetModel("Kindle Amazon");  // only a leading "Amazon" counts
    EXPECT_FALSE(MVUtils::isAmazon());
    EXPECT_EQ(MVUtils::GetAndroidDeviceTypeString(), "Kindle Amazon");
    EXPECT_EQ(MVUtils::GetOSVersion(), "Android OS 13 / API-33");
    // The ratio is the plain resolution as text and is not reduced: 1920 by 1080 gives
    // "1920:1080", not "16:9".
    platform::Screen::SetResolution(1920, 1080);
    EXPECT_EQ(MVUtils::GetDeviceLandscapeAspectRatio(), "1920:1080");
    EXPECT_EQ(MVUtils::BoolToInt(true), 1);
    EXPECT_EQ(MVUtils::BoolToInt(false), 0);
    // Compares the two with each other, so the test holds whatever the shared address is.
    EXPECT_EQ(MVUtils::GetLegal_Address(), MVUtils::GetPrivacy_Address());

    MVUtils::PlayMovie("Movies/intro.mp4");
    EXPECT_EQ(platform::FullScreenVideo::Requests(),
              (std::vector<platform::FullScreenVideo::Playback>{
                  {"Movies/intro.mp4", 0x000000ff,
                   platform::FullScreenVideo::ControlMode::CancelOnInput}}));
}

TEST_F(DeviceTest, AppstoreOpensOnlyWebAddresses) {
    SetStoreUrl("https://store.example.com/app/town");
    MVUtils::GotoAppstore();
    EXPECT_EQ(platform::UrlOpener::Requests(),
              std::vector<std::string>{"https://store.example.com/app/town"});
    // The warning is logged although the address was passed on, so a warning alone does not mean
    // that nothing was opened.
    EXPECT_TRUE(logs_.Contains(platform::LogLevel::Warning,
                               "Failed to open https://store.example.com/app/town with native "
                               "handler"));

    // Refused are a missing and an empty address, schemes other than the web ones, and a web
    // scheme with no host after it.
    for (std::optional<std::string> url :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("market://details?id=town"),
          std::optional<std::string>("file:///etc/passwd"),
          std::optional<std::string>("javascript:alert(1)"),
          std::optional<std::string>("http://")}) {
        // Both recorders are emptied for each address, so the counts below belong to that address
        // alone.
        platform::UrlOpener::Reset();
        logs_.ClearLines();
        SetStoreUrl(url);
        MVUtils::GotoAppstore();
        EXPECT_TRUE(platform::UrlOpener::Requests().empty()) << url.value_or("(null)");
        EXPECT_EQ(logs_.Texts(platform::LogLevel::Warning).size(), 1u) << url.value_or("(null)");
    }
}

TEST_F(DeviceTest, PlayerNameFallsBackToTheDeviceId) {
    CirrantPlayer facebook;
    facebook.SetLoginType(CirrantLoginType::Facebook);  // empty alias, empty tag
    EXPECT_EQ(MVUtils::GetPlayerName(&facebook, "Mayor {0}'s town"), "Mayor device-123's town");
    CirrantPlayer device;
    EXPECT_EQ(MVUtils::GetPlayerName(&device, "{0}"), "device-123");
    // A null player is allowed and gives the device id. Only {0} is filled in; {1} stays in the
    // text as it is.
    EXPECT_EQ(MVUtils::GetPlayerName(nullptr, "{0} {1}"), "device-123 {1}");
}

TEST_F(DeviceTest, PlayerNameIsTheAliasThenTheTagThenTheDeviceId) {
    // The phone shim keeps the alias it is given; the device id is the engine's.
    CirrantPlatform::Reset();
    CirrantPlatform::Init(CirrantPlatformType::iPhone);
    struct Case {
        CirrantLoginType login;
        const char* alias;
        const char* tag;
        const char* expected;
    };
    const Case cases[] = {
        {CirrantLoginType::GameCenter, "Alice", "tag-7", "Alice"},
        {CirrantLoginType::Facebook, "Alice", "", "Alice"},
        {CirrantLoginType::GameCenter, "", "tag-7", "tag-7"},
        {CirrantLoginType::GameCenter, "", "", "device-123"},
        // A device or backend account never asks the platform for its alias.
        {CirrantLoginType::Device, "Alice", "tag-7", "tag-7"},
        {CirrantLoginType::Cirrant, "Alice", "tag-7", "tag-7"},
        {CirrantLoginType::Device, "Alice", "", "device-123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.login)) + " " + c.alias + " " + c.tag);
        // The alias belongs to the platform, not to the player, so each case sets it again, and an
        // empty one replaces the alias of the case before.
        CirrantPlatform::SetPlatformUserData("user-1", std::string(c.alias));
        CirrantPlayer player;
        player.SetLoginType(c.login);
        player.SetUserData(std::make_shared<CirrantDictionary>());
        // An empty tag in the table means that no tag is set on the player at all.
        if (*c.tag) player.UserTag(c.tag);
        EXPECT_EQ(MVUtils::GetPlayerName(&player, "{0}"), c.expected);
    }
}

// The bucket is the number of decimal digits, capped at 6: 99 gives 2, 100 gives 3, and 9999999
// has seven digits but still gives 6. Zero and negative amounts give 0. INT32_MIN is included
// because its absolute value does not fit in 32 bits.
TEST_F(DeviceTest, CurrencyBucketCountsDecimalDigits) {
    const struct {
        int32_t amount, bucket;
    } cases[] = {{0, 0},       {5, 1},         {10, 2},       {99, 2}, {100, 3},
                 {99999, 5},   {100000, 6},    {100001, 6},   {-5, 0}, {1, 1},
                 {9999999, 6}, {INT32_MIN, 0}, {INT32_MAX, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(MVUtils::KontagentCurrencyLevelIndex(c.amount), c.bucket) << c.amount;
}

}  // namespace
}  // namespace town
