#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlatformAmazon.h"
#include "backend/accounts/CirrantPlatformAndroid.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/CirrantDelegate.h"
#include "backend/transport/ZCWebQueue.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/Folders.h"
#include "platform/services/PhonePlugin.h"
#include "platform/services/Preferences.h"
#include "platform/services/UrlOpener.h"
#include "support/FakeAmazonGameServices.h"
#include "support/TempFolder.h"

namespace town {
namespace {

using platform::PhonePlugin;
constexpr const char* kPlugin = CirrantPlatformAndroid::kPluginClass;

// The JSON text without the writer's line breaks and spaces around ":".
std::string Compact(const std::shared_ptr<CirrantDictionary>& data) {
    std::string out;
    const std::string text = data ? data->ToJsonString() : std::string();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') continue;
        if (text.compare(i, 3, " : ") == 0) {
            out += ':';
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

class Heard : public CirrantDelegate {
  public:
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr&,
                             const DictionaryPtr& data, const ContextPtr&) override {
        heard.push_back((success ? "ok " : "fail ") + module + " " + Compact(data));
    }
    std::vector<std::string> heard;
};

class CirrantPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Folders::SetPersistentDataPath(temp_.Path());
        platform::Preferences::Reload();
        platform::Preferences::DeleteAll();
        platform::DeviceFacts::Overrides o;
        o.uniqueId = "unique-1";
        o.name = "desk";
        platform::DeviceFacts::SetOverrides(o);
        PhonePlugin::Reset();
        platform::UrlOpener::Reset();
        CirrantPlatform::Reset();
    }
    void TearDown() override {
        CirrantPlatform::Reset();
        CirrantPlatformAmazon::SetServicesFactory(nullptr);
        PhonePlugin::Reset();
        platform::UrlOpener::Reset();
        platform::Preferences::DeleteAll();
        platform::DeviceFacts::Reset();
        platform::Folders::Reset();
    }
    static void Script() {
        PhonePlugin::SetAnswer(kPlugin, "Init", true);
        PhonePlugin::SetAnswer(kPlugin, "GetIMEI", std::string("IMEI9"));
        PhonePlugin::SetAnswer(kPlugin, "GetAndroidID", std::string("aid"));
        PhonePlugin::SetAnswer(kPlugin, "GetAllMACAddress",
                               std::string("00:11:22:33:44:55,66:77:88:99:aa:bb"));
        PhonePlugin::SetAnswer(kPlugin, "GetTotalMemory", int64_t{2048});
        PhonePlugin::SetAnswer(kPlugin, "OpenURL", int64_t{1});
        PhonePlugin::SetAnswer(kPlugin, "SendEmail", true);
        PhonePlugin::SetAnswer(kPlugin, "DeviceBootTime", int64_t{1000});
        PhonePlugin::SetAnswer(kPlugin, "DeviceTimeSinceBoot", int64_t{50});
    }
    static int CallsOf(const std::string& method) {
        int n = 0;
        for (const auto& call : PhonePlugin::Calls()) n += call.method == method;
        return n;
    }
    static CirrantPlatformAndroid& Android() {
        return dynamic_cast<CirrantPlatformAndroid&>(*CirrantPlatform::GetDelegate());
    }
    test::TempFolder temp_;
};

TEST_F(CirrantPlatformTest, AScriptedPluginFillsTheAndroidShim) {
    Script();
    CirrantPlatform::Init(CirrantPlatformType::Android);
    auto& shim = Android();
    ASSERT_TRUE(shim.MacAddresses());
    EXPECT_EQ(*shim.MacAddresses(), (std::vector<std::string>{"4a7074688ea4a32cd257f7c672d563",
                                                              "c99d670face78461ab6292afbde550"}));
    EXPECT_EQ(CirrantPlatform::DeviceID(), "aid");
    EXPECT_EQ(shim.TotalMemory(), 2048);
    EXPECT_EQ(CirrantPlatform::PrimaryPlatformName(), "android");
    EXPECT_EQ(CirrantPlatform::PushNotificationsProtocol(), "gcm");
    EXPECT_EQ(
        Compact(CirrantPlatform::GenerateDeviceDictionary()),
        R"({"platform":"android","imei":"IMEI9","android_id":"aid","unique":"unique-1","deviceId":"aid"})");
    EXPECT_TRUE(CirrantPlatform::OpenURL(std::string("http://a")));
    EXPECT_TRUE(CirrantPlatform::SendEmail(std::string("s"), std::string("b"), std::string("e")));
    EXPECT_EQ(CirrantPlatform::SystemBootTime(), 1000);
    EXPECT_EQ(CirrantPlatform::SystemTimeSinceBootTime(), 50);
    // Caches: set-up asked once, later reads ask no more.
    EXPECT_EQ(CallsOf("GetAndroidID"), 1);
    EXPECT_EQ(CallsOf("GetTotalMemory"), 1);
}

TEST_F(CirrantPlatformTest, FailingPluginCallsGiveTheirFallbacks) {
    PhonePlugin::SetAnswer(kPlugin, "Init", true);
    for (const char* m : {"GetIMEI", "GetAndroidID", "GetAllMACAddress", "GetTotalMemory",
                          "OpenURL", "SendEmail", "DeviceBootTime", "DeviceTimeSinceBoot"})
        PhonePlugin::SetFailure(kPlugin, m, "boom");
    CirrantPlatform::Init(CirrantPlatformType::Android);
    auto& shim = Android();
    EXPECT_EQ(shim.IMEI(), "");
    EXPECT_EQ(CirrantPlatform::DeviceID(), "unique-1");
    EXPECT_FALSE(shim.MacAddresses());
    EXPECT_EQ(shim.TotalMemory(), -1);
    EXPECT_EQ(shim.TotalMemory(), -1);
    EXPECT_EQ(CallsOf("GetTotalMemory"), 1);  // -1 is cached
    EXPECT_FALSE(CirrantPlatform::OpenURL(std::string("http://a")));
    EXPECT_FALSE(CirrantPlatform::SendEmail(std::string("s"), std::string("b"), std::string("e")));
    EXPECT_EQ(CirrantPlatform::SystemBootTime(), 0);
    EXPECT_EQ(CirrantPlatform::SystemTimeSinceBootTime(), 0);
    // Answers of the wrong kind count as failures too.
    PhonePlugin::SetAnswer(kPlugin, "OpenURL", std::string("1"));
    EXPECT_FALSE(CirrantPlatform::OpenURL(std::string("http://a")));
}

TEST_F(CirrantPlatformTest, NullArgumentsCallNothing) {
    Script();
    const std::optional<std::string> none, text = "x";
    for (auto type :
         {CirrantPlatformType::Android, CirrantPlatformType::OSX, CirrantPlatformType::Windows}) {
        CirrantPlatform::Reset();
        CirrantPlatform::Init(type);
        PhonePlugin::Reset();
        EXPECT_FALSE(CirrantPlatform::SendEmail(text, none, text))
            << CirrantPlatform::TypeName(type);
        EXPECT_FALSE(CirrantPlatform::OpenURL(none));
        EXPECT_TRUE(PhonePlugin::Calls().empty());
        EXPECT_TRUE(platform::UrlOpener::Requests().empty());
    }
}

TEST_F(CirrantPlatformTest, AMissingPluginLeavesTheEngineIdentifier) {
    CirrantPlatform::Init(CirrantPlatformType::Android);
    EXPECT_EQ(CirrantPlatform::DeviceID(), "unique-1");
    EXPECT_EQ(PhonePlugin::Calls().size(), 1u);  // DeviceID asked once more; Init asked nothing
}

TEST_F(CirrantPlatformTest, TheFirstInitKeepsItsPlatform) {
    CirrantPlatform::Init(CirrantPlatformType::OSX);
    CirrantPlatform::Init(CirrantPlatformType::Android);
    EXPECT_EQ(CirrantPlatform::Platform(), CirrantPlatformType::OSX);
    EXPECT_EQ(CirrantPlatform::PrimaryPlatformName(), "MacOSX");
    EXPECT_EQ(CirrantPlatform::DeviceID(), "desk");
}

TEST_F(CirrantPlatformTest, ShimsByPlatform) {
    struct Case {
        CirrantPlatformType type;
        std::optional<std::string> name;
        CirrantLoginType login;
        std::string deviceId;
        bool dictionary;
    };
    const Case cases[] = {
        {CirrantPlatformType::System, std::nullopt, CirrantLoginType::Cirrant, "", false},
        {CirrantPlatformType::Blackberry, std::nullopt, CirrantLoginType::Cirrant, "", false},
        {CirrantPlatformType::iPhone, "ios", CirrantLoginType::GameCenter, "unique-1", true},
        {CirrantPlatformType::Amazon, "amazon", CirrantLoginType::Amazon, "unique-1", true},
        {CirrantPlatformType::Windows, "Windows", CirrantLoginType::Cirrant, "desk", true},
    };
    for (const auto& c : cases) {
        CirrantPlatform::Reset();
        CirrantPlatform::Init(c.type);
        const char* name = CirrantPlatform::TypeName(c.type);
        EXPECT_EQ(CirrantPlatform::PrimaryPlatformName(), c.name) << name;
        EXPECT_EQ(CirrantPlatform::PreferedLoginType(), c.login) << name;
        EXPECT_EQ(CirrantPlatform::DeviceID(), c.deviceId) << name;
        EXPECT_EQ(CirrantPlatform::GenerateDeviceDictionary() != nullptr, c.dictionary) << name;
    }
    CirrantPlatform::Reset();
    CirrantPlatform::Init(CirrantPlatformType::iPhone);
    CirrantPlatform::SetPlatformUserData(std::string("G1"), std::string("Gee"));
    EXPECT_EQ(CirrantPlatform::PlatformUserAlias(), "Gee");
    EXPECT_FALSE(CirrantPlatform::AuthenticatedPlatformUser(nullptr));
    EXPECT_EQ(CirrantPlatform::PlatformUserID(), "");
    EXPECT_EQ(Compact(CirrantPlatform::GenerateDeviceDictionary()),
              R"({"deviceId":"unique-1","platform":"ios"})");
}

TEST_F(CirrantPlatformTest, AStoredSocialLoginWinsOnAndroid) {
    Script();
    platform::Preferences::SetString("facebookid", "42");
    CirrantPlatform::Init(CirrantPlatformType::Android);
    EXPECT_EQ(CirrantPlatform::PrimaryPlatformName(), "facebook");
    EXPECT_EQ(CirrantPlatform::DeviceID(), "unique-1");
    EXPECT_EQ(CirrantPlatform::GenerateDeviceDictionary(), nullptr);
    EXPECT_FALSE(CirrantPlatform::OpenURL(std::string("http://a")));
    EXPECT_FALSE(CirrantPlatform::SendEmail(std::string("s"), std::string("b"), std::string("e")));
    EXPECT_NE(CirrantPlatform::SystemBootTime(), 1000);  // the base pair, not the plug-in's
    EXPECT_TRUE(PhonePlugin::Calls().empty());

    auto heard = std::make_shared<Heard>();
    EXPECT_TRUE(
        CirrantPlatform::AuthenticatedPlatformUser(std::make_shared<CirrantContext>(heard)));
    ASSERT_EQ(heard->heard.size(), 1u);
    EXPECT_EQ(heard->heard[0],
              R"(ok login {"call":"login","status":"true","id":"FB-42","name":"FB-42"})");
    EXPECT_EQ(CirrantPlatform::DeviceID(), "FB-42");
    EXPECT_EQ(CirrantPlatform::PlatformUserID(), "FB-42");
}

TEST_F(CirrantPlatformTest, TheAmazonLoginReportsReadyOrNot) {
    struct Case {
        const char* label;
        std::optional<std::string> notReady;
        std::optional<std::string> profileError;
        bool throws;
        bool result;
        std::string heard;
        std::string id;
    };
    const Case cases[] = {
        {"ready", std::nullopt, std::nullopt, false, true,
         R"(ok login {"call":"login","status":"true","id":"P1","name":"Ann"})", "P1"},
        {"not ready", "no service", std::nullopt, false, true,
         R"(ok login {"call":"login","status":"false"})", ""},
        {"alias failed", std::nullopt, "no alias", false, true,
         R"(ok login {"call":"login","status":"false"})", ""},
        {"client throws", std::nullopt, std::nullopt, true, false, "", ""},
    };
    for (const auto& c : cases) {
        auto services = std::make_shared<test::FakeAmazonGameServices>();
        services->notReadyError = c.notReady;
        services->profileError = c.profileError;
        services->throwOnInitialize = c.throws;
        CirrantPlatformAmazon::SetServicesFactory([services] { return services; });
        CirrantPlatform::Reset();
        CirrantPlatform::Init(CirrantPlatformType::Amazon);
        CirrantPlatform::SetPlatformUserData(std::string("old"), std::string("old"));

        auto heard = std::make_shared<Heard>();
        auto context = std::make_shared<CirrantContext>(heard);
        EXPECT_EQ(CirrantPlatform::AuthenticatedPlatformUser(context), c.result) << c.label;
        EXPECT_EQ(context->Name(), "login");
        EXPECT_EQ(heard->heard,
                  c.heard.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.heard})
            << c.label;
        EXPECT_EQ(CirrantPlatform::PlatformUserID(), c.id) << c.label;
        if (!c.throws) {
            EXPECT_FALSE(services->HasListeners()) << c.label;
        }
        CirrantInternal::instance()->WebQueue()->ClearEventMessage(context);
    }
}

}  // namespace
}  // namespace town
