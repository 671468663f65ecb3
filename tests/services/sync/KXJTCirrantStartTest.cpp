// The bridge's start without a usable game id: no library, offline, and a start-up road that
// still reaches its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "backend/transport/CirrantDelegate.h"
#include "backend/transport/ZCWebQueue.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/SettingsFixture.h"

namespace town::test {
namespace {

using Level = platform::LogLevel;

// The callbacks the game's backend delegate acts on at start-up, one line each.
class StartListener : public CirrantDelegate {
  public:
    static std::string Outcome(bool success, const ErrorPtr& error) {
        std::string line = success ? "ok" : "fail";
        if (error)
            line += " " + std::to_string(error->ErrorCode()) + " " + error->Error().value_or("");
        return line;
    }
    void InternetStateChange(bool state) override {
        heard.push_back(std::string("InternetStateChange ") + (state ? "true" : "false"));
    }
    void OnInitializing(bool success, const ErrorPtr& error, const DictionaryPtr&) override {
        heard.push_back("OnInitializing " + Outcome(success, error));
    }
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr&, const ContextPtr&) override {
        heard.push_back("OnComponentFinished " + module + " " + Outcome(success, error));
    }
    std::vector<std::string> heard;
};

class KXJTCirrantStartTest : public SettingsFixture {
  protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        ShipDefaults();
        CirrantInternalProperties::Settings(0);
        CirrantPlatform::Reset();
        core_.RestoreCallState({});
        core_.RestoreModuleState({});
        Cirrant::SetInitialized(false);
    }
    void TearDown() override {
        core_.UnregisterDelegate(listener_);
        core_.WebQueue()->ClearConnections();
        core_.RestoreCallState(savedCalls_);
        core_.RestoreModuleState(savedModules_);
        CirrantInternalProperties::Settings(savedProperties_);
        CirrantPlatform::Reset();
        SettingsFixture::TearDown();
    }
    // Ships server_settings.json with that "game_id" member ("" for none) and reads it.
    void ShipGameId(const std::string& member) {
        std::string text = kServer;
        if (!member.empty()) text = text.substr(0, text.size() - 1) + ", " + member + "}";
        Shipped("server_settings.json", text);
        KXSettings::Init();
    }

    CirrantInternal& core_ = *CirrantInternal::instance();
    CirrantInternal::CallState savedCalls_ = core_.SaveCallState();
    CirrantInternal::ModuleState savedModules_ = core_.SaveModuleState();
    uint32_t savedProperties_ = CirrantInternalProperties::Settings();
    std::shared_ptr<StartListener> listener_ = std::make_shared<StartListener>();
};

TEST_F(KXJTCirrantStartTest, AMalformedGameIdStartsNoLibraryAndGoesOffline) {
    struct Case {
        const char* name;
        const char* member;
    };
    const Case cases[] = {
        {"no key", ""},
        {"empty", R"("game_id": "")"},
        {"23 digits", R"("game_id": "5f0c3a9e2b7d41c6a8e0f13")"},
        {"25 digits", R"("game_id": "5f0c3a9e2b7d41c6a8e0f1349")"},
        {"not hexadecimal", R"("game_id": "5f0c3a9e2b7d41c6a8e0f13g")"},
        {"blank inside", R"("game_id": "5f0c3a9e2b7d 1c6a8e0f134")"},
        {"a number", R"("game_id": 1234567890)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShipGameId(c.member);
        core_.RestoreCallState({});
        listener_->heard.clear();
        logs_.ClearLines();
        KXJTCirrant::Initialize(listener_);
        EXPECT_EQ(listener_->heard,
                  (std::vector<std::string>{
                      "InternetStateChange true",
                      "OnInitializing fail -1 Invalid game id in server_settings.json"}));
        EXPECT_TRUE(logs_.Contains(Level::Error, "Invalid game id in server_settings.json"));
        EXPECT_FALSE(CirrantInternal::GameID().has_value());
        EXPECT_FALSE(Cirrant::IsInitialized());
        EXPECT_TRUE(CirrantInternal::IsOffline());
    }
}

TEST_F(KXJTCirrantStartTest, AfterAMalformedGameIdTheMigrationCheckFailsAtOnce) {
    // What the backend delegate does on OnInitializing: the set-up, then finalizeMigration
    // with itself as responder. Its failure at once (no server address) is what lets it go on
    // offline to the local accounts.
    ShipGameId(R"("game_id": "not-an-id")");
    KXJTCirrant::Initialize(listener_);
    KXJTCirrant::OnInitializeCirrant();
    auto context = std::make_shared<CirrantContext>("migration");
    context->SetResponder(listener_);
    listener_->heard.clear();
    KXJTCirrant::FinalizeMigration("dev-7", 0, context);
    ASSERT_EQ(listener_->heard.size(), 1u);
    EXPECT_EQ(listener_->heard[0].rfind("OnComponentFinished finalizeMigration fail", 0), 0u)
        << listener_->heard[0];
    EXPECT_FALSE(core_.WebQueue()->HasActiveConnections());
}

}  // namespace
}  // namespace town::test
