#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/support/BackendPump.h"
#include "backend/support/FakeHttpClient.h"
#include "backend/transport/BackendTestState.h"
#include "backend/transport/CirrantModule.h"
#include "backend/transport/ZCWebQueue.h"

namespace town::test {
namespace {

using Step = FakeHttpClient::Step;

class NamedModule : public CirrantModule {
  public:
    explicit NamedModule(std::string name) : name_(std::move(name)) {}
    std::string ModuleName() override { return name_; }

  private:
    std::string name_;
};

std::shared_ptr<CirrantDictionary> Json(std::string_view text) {
    return std::make_shared<CirrantDictionary>(text);
}

class CirrantInternalTest : public ::testing::Test {
  protected:
    CirrantInternal& core = *CirrantInternal::instance();
    BackendTestState state;
};

TEST_F(CirrantInternalTest, TheServersEncryptedSwitchesSetEachModulesFlag) {
    // Module names are process-wide: each is registered once for the whole run.
    auto first = std::make_shared<NamedModule>("coreTestSwitched");
    auto second = std::make_shared<NamedModule>("coreTestSwitched");
    auto appended = std::make_shared<NamedModule>("coreTestAppended");
    auto untouched = std::make_shared<NamedModule>("coreTestUntouched");
    core.RegisterModule(first);
    core.RegisterModule(second);  // the name is taken: ignored
    core.RegisterModule(appended, false);
    core.RegisterModule(untouched);
    core.RegisterModule(nullptr);
    core.RegisterModule(std::make_shared<NamedModule>(""));

    struct Case {
        const char* reply;
        bool switched;
    };
    const Case cases[] = {
        {"{\"settings\":{\"encrypted\":{\"coreTestSwitched\":true,\"coreTestAppended\":true}}}",
         true},
        {"{\"settings\":{\"encrypted\":{\"coreTestSwitched\":1,\"coreTestAppended\":1}}}", false},
        {"{\"settings\":{\"encrypted\":{\"coreTestSwitched\":true,\"coreTestAppended\":true}}}",
         true},
        // Settings without switches, and replies without settings, change nothing.
        {"{\"settings\":{\"events\":[]}}", true},
        {"{\"other\":1}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        core.SetCirrantInternalData(Json(c.reply));
        EXPECT_EQ(first->encryptedCall, c.switched);
        EXPECT_EQ(appended->encryptedCall, c.switched);
        EXPECT_FALSE(second->encryptedCall);
        EXPECT_FALSE(untouched->encryptedCall);
    }
    core.SetCirrantInternalData(nullptr);
}

TEST_F(CirrantInternalTest, PushCallQueuesOnlyCompleteCallData) {
    FakeHttpClient::Install fake;
    fake.Client().Script({Step::Reply(200, "{}"), Step::Reply(200, "{}")});
    CirrantInternal::WEB_SDK = "https://backend.test/api";
    int replies = 0;
    auto callback = std::make_shared<ZCWebQueue::ZCWebCallbackObject>(
        [&](ZCWebQueue::ZCWebQueueState state, auto&&, auto&&, auto&&) {
            if (state != ZCWebQueue::ZCWebQueueState::Updated) ++replies;
            return true;
        });

    EXPECT_FALSE(core.PushCall(nullptr));
    auto noCallback = std::make_shared<CirrantDictionary>();
    noCallback->addValue(std::make_shared<CirrantValue>(1), "tchannel");
    EXPECT_FALSE(core.PushCall(noCallback));

    // A negative channel goes to channel 0; "turl" replaces the library's address.
    auto toDefault = std::make_shared<CirrantDictionary>();
    toDefault->addValue(callback, "tcallback");
    toDefault->addValue(std::make_shared<CirrantValue>(-3), "tchannel");
    EXPECT_TRUE(core.PushCall(toDefault));
    auto elsewhere = std::make_shared<CirrantDictionary>();
    elsewhere->addValue(callback, "tcallback");
    elsewhere->addValue(std::make_shared<CirrantValue>("https://cdn.test/x"), "turl");
    elsewhere->addValue(std::make_shared<CirrantValue>(2), "tchannel");
    EXPECT_TRUE(core.PushCall(elsewhere));

    BackendPump pump(state.Clock(), [this](double s) { core.WebQueue()->Update(s); });
    ASSERT_TRUE(pump.RunUntil([&] { return replies == 2; }, 10));
    auto requests = fake.Client().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].url, "https://backend.test/api");
    EXPECT_EQ(requests[1].url, "https://cdn.test/x");
    EXPECT_EQ(ZCWebQueue::ReportedSDK, "2.1.0");
}

TEST_F(CirrantInternalTest, PlayerDataMergesOrReplacesAndTheTokenFollows) {
    core.UpdatePlayerData(Json("{\"authToken\":\"a\",\"tag\":\"t\"}"), true);
    core.UpdatePlayerData(Json("{\"authToken\":\"b\"}"));
    const auto& player = core.Player();
    EXPECT_EQ(player->AuthToken(), "b");
    EXPECT_EQ(core.AuthorizationToken(), "b");
    EXPECT_TRUE(player->GetUserInfo("tag"));
    EXPECT_EQ(Cirrant::Player(), player);

    core.UpdatePlayerData(Json("{\"name\":\"n\"}"), true);
    EXPECT_EQ(player->AuthToken(), "");
    EXPECT_FALSE(player->GetUserInfo("tag"));
    EXPECT_FALSE(player->GetUserInfo(""));
    core.UpdatePlayerData(nullptr);
    EXPECT_TRUE(player->GetUserInfo("name"));
}

TEST_F(CirrantInternalTest, DelegatesRegisterThroughTheCore) {
    auto delegate = std::make_shared<CirrantDelegate>();
    core.RegisterDelegate(nullptr);
    core.RegisterDelegate(delegate);
    EXPECT_EQ(CirrantInternal::Delegate()->Count(), 1);
    core.UnregisterDelegate(typeid(CirrantDelegate));
    EXPECT_EQ(CirrantInternal::Delegate()->Count(), 0);
}

}  // namespace
}  // namespace town::test
