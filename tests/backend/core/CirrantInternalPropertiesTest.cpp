#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "foundation/MVUtils.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using P = CirrantInternalProperties;

// Puts every setting back as it was, and reads the resource from a temp content folder.
class CirrantInternalPropertiesTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        MVUtils::Init();
    }
    void TearDown() override {
        P::Settings(settings_);
        P::AnalyticsBufferSize = bufferSize_;
        for (size_t i = 0; i < texts_.size(); ++i) *Texts()[i] = texts_[i];
        P::IsLoaded = loaded_;
        TempFolderTest::TearDown();
    }

    static std::vector<std::optional<std::string>*> Texts() {
        return {&P::DeveloperLoginTag,     &P::DeveloperLoginPassword, &P::CirrantTestingURL,
                &P::CirrantDevelopmentURL, &P::CirrantProductionURL,   &P::CirrantTestingCDN,
                &P::CirrantDevelopmentCDN, &P::CirrantProductionCDN};
    }
    static void ClearTexts() {
        for (auto* text : Texts()) *text = std::string();
        P::DeveloperLoginTag.reset();
        P::DeveloperLoginPassword.reset();
    }
    void Shipped(const std::string& json) const {
        temp_.Write("content/Resources/Cirrant/CirrantPR.bytes", json);
    }

    StaticStateGuard guard_;

  private:
    uint32_t settings_ = P::Settings();
    int32_t bufferSize_ = P::AnalyticsBufferSize;
    std::vector<std::optional<std::string>> texts_ = [] {
        std::vector<std::optional<std::string>> saved;
        for (auto* text : Texts()) saved.push_back(*text);
        return saved;
    }();
    bool loaded_ = P::IsLoaded;
};

TEST_F(CirrantInternalPropertiesTest, SwitchesAreOnOnlyForIntegralNonZeroNumbers) {
    struct Case {
        std::string json;
        bool secure;
    };
    const std::vector<Case> cases = {
        {R"({"SecureCommunication": 1})", true},
        {R"({"SecureCommunication": -3})", true},
        {R"({"SecureCommunication": 0})", false},
        {R"({"SecureCommunication": true})", false},
        {R"({"SecureCommunication": "1"})", false},
        {R"({"SecureCommunication": 1.5})", false},
        {R"({"SecureCommunication": null})", false},
        {R"({"SecureCommunication": {}})", false},
        {R"({"SecureCommunication": 4294967296})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Shipped(c.json);
        P::Load();
        EXPECT_EQ(P::SecureCommunication(), c.secure);
        EXPECT_TRUE(P::IsLoaded);
    }
}

TEST_F(CirrantInternalPropertiesTest, EachKeyMovesOnlyItsOwnSwitchAndDefaultsComeBackOnEveryLoad) {
    Shipped("{}");
    P::Settings(0xFFFFFFFFu);
    P::Load();
    EXPECT_TRUE(P::EnableAddressKeeper() && P::EnableVersions() && P::EnableServerTimeVersions() &&
                P::EnableAdServer() && P::EnableDeviceData() && P::EnableAnalytics() &&
                P::LoginOnInitialize() && P::SaveUserCredentials());
    EXPECT_FALSE(P::EnableDeveloperLogin() || P::EnableLocalMode() || P::SecureCommunication() ||
                 P::AutoChooseUserPlayer() || P::ForceOfflineModeUser());

    Shipped(R"({"Versions": 0})");
    P::Load();
    EXPECT_FALSE(P::EnableVersions());
    EXPECT_TRUE(P::EnableAddressKeeper());

    Shipped(R"({"AddressKeeper": 0})");
    P::Load();
    EXPECT_FALSE(P::EnableAddressKeeper());
    EXPECT_TRUE(P::EnableVersions());

    Shipped(R"({"Analytics": 0, "ForceOfflineModeUser": 2, "AutoChooseUserPlayer": 1})");
    P::Load();
    EXPECT_FALSE(P::EnableAnalytics());
    EXPECT_TRUE(P::ForceOfflineModeUser());
    EXPECT_TRUE(P::AutoChooseUserPlayer());
}

TEST_F(CirrantInternalPropertiesTest, UrlsContentUrlsAndDeveloperLogin) {
    ClearTexts();
    Shipped(R"({"CirrantQAURL": "http://qa", "CirrantQACDN": "", "CirrantDevURL": "http://dev",
                "CirrantProductionURL": "", "DevLogin": 1, "DevName": "dev",
                "AnalyticsBufferSize": 2048})");
    P::Load();
    EXPECT_EQ(P::CirrantTestingURL, "http://qa");
    EXPECT_EQ(P::CirrantTestingCDN, "http://qa");  // empty CDN: the request URL
    EXPECT_EQ(P::CirrantDevelopmentCDN, "");       // no CDN key: as it was
    EXPECT_EQ(P::CirrantProductionURL, std::nullopt);
    EXPECT_EQ(P::AnalyticsBufferSize, 2048);
    EXPECT_EQ(P::DeveloperLoginTag, "dev");
    EXPECT_FALSE(CirrantInternal::ForceLoginWithSaveCredentials());  // no password

    // A second load keeps the texts the resource no longer holds.
    Shipped(R"({"DevLogin": 1, "DevPassword": "pw", "AnalyticsBufferSize": "big"})");
    P::Load();
    EXPECT_EQ(P::CirrantTestingURL, "http://qa");
    EXPECT_EQ(P::AnalyticsBufferSize, 0);
    EXPECT_TRUE(CirrantInternal::ForceLoginWithSaveCredentials());
}

TEST_F(CirrantInternalPropertiesTest, PersistentCopyWinsAndNoResourceGivesDefaults) {
    P::Load();
    EXPECT_TRUE(P::EnableAnalytics());
    EXPECT_FALSE(P::SecureCommunication());

    Shipped(R"({"SecureCommunication": 0, "AdServer": 0})");
    temp_.Write("data/Cirrant/CirrantPR.bytes", R"({"SecureCommunication": 1})");
    P::Load();
    EXPECT_TRUE(P::SecureCommunication());
    EXPECT_TRUE(P::EnableAdServer());  // the shipped resource is not read at all

    temp_.Write("data/Cirrant/CirrantPR.bytes", "not json");
    P::Load();
    EXPECT_FALSE(P::SecureCommunication());
}

TEST_F(CirrantInternalPropertiesTest, ShippedResourceUsesLoopbackAndEncryption) {
    const std::string shipped =
        std::string(TOWN_SOURCE_DIR) + "/content/Resources/Cirrant/CirrantPR.bytes";
    std::ifstream in(shipped, std::ios::binary);
    ASSERT_TRUE(in.is_open());
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ClearTexts();
    Shipped(json);
    P::Load();
    EXPECT_TRUE(P::SecureCommunication());
    EXPECT_EQ(P::AnalyticsBufferSize, 1048576);
    EXPECT_FALSE(CirrantInternal::ForceLoginWithSaveCredentials());
    for (const auto* url :
         {&P::CirrantDevelopmentURL, &P::CirrantTestingURL, &P::CirrantProductionURL,
          &P::CirrantDevelopmentCDN, &P::CirrantTestingCDN, &P::CirrantProductionCDN})
        EXPECT_EQ(url->value_or("").rfind("http://127.0.0.1:", 0), 0u) << url->value_or("");
}

}  // namespace
}  // namespace town::test
