// A rewarded video's reward after two content loads and two game loads, with its signature
// judged by the loopback backend's table: one validation, one payment, one grant.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/services/AdService.h"
#include "services/ads/KXUpsightADManager.h"
#include "services/store/PlayHavenController.h"
#include "services/sync/BridgeCallsFixture.h"
#include "session/Session.h"
#include "support/ReachableBackend.h"
#include "support/ReceivedRewards.h"
#include "support/TownScript.h"
#include "world/simulation/ITriggerObserver.h"
#include "world/simulation/TriggerRouter.h"

namespace town::test {
namespace {

using platform::AdService;
using Strings = std::vector<std::string>;

// The demo game's session, signed in with the loopback backend.
class RewardedAdPeerTest : public BridgeCallsFixture {
  protected:
    void SetUp() override {
        // The town first: the library is then started afresh against the peer.
        AdService::Reset();
        script_ = TownScript::StartedGame();
        BridgeCallsFixture::SetUp();
        script_->TheGame().triggerRouter->Observers().push_back(records_);
        // The session as the town makes it off the road has no placement controller yet.
        Session& session = script_->Town().TheSession();
        if (!session.playHavenController)
            session.playHavenController = std::make_shared<PlayHavenController>();
        SignIn();
        ASSERT_TRUE(peer_.LoadTables(std::string(TOWN_SOURCE_DIR) + "/content/Peer"));
        // The signed-in player is one of the peer's accounts: a token it does not know gets
        // "Invalid Auth Token", and the verdict then is a failure whatever the signature.
        peer_.AddAccount({"ada01", "pw-ada", "u-ada", kToken, "engine-uid"});
    }
    void TearDown() override {
        script_.reset();
        AdService::Reset();
        BridgeCallsFixture::TearDown();
    }
    Session& TheSession() { return script_->Town().TheSession(); }
    int32_t Gems() {
        return script_->TheGame().resourceManager->Query(ResourceManager::HARD_CURRENCY);
    }
    size_t Validations() const {
        size_t n = 0;
        for (const auto& request : peer_.Requests())
            n += request.name == "customQuery" && request.data.is_object() &&
                 request.data.value("queryService", std::string()) == "validateRewardSignature";
        return n;
    }

    ReachableBackend online_;
    std::unique_ptr<TownScript> script_;
    std::shared_ptr<ReceivedRewards> records_ = std::make_shared<ReceivedRewards>();
};

TEST_F(RewardedAdPeerTest, AfterTwoLoadsARewardIsValidatedPaidAndGrantedOnce) {
    struct Row {
        const char* signature;
        std::string paid;
    };
    const Row rows[] = {
        {"demo-reward-valid", "_jelly 5"},
        {"demo-reward-forged", "_jelly 0"},
        {"never-issued", "_jelly 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.signature);
        const size_t validations = Validations();
        const int32_t gems = Gems();
        records_->offers.clear();
        // Two content loads make two managers; two game loads initialise the controller twice.
        auto first = std::make_unique<KXUpsightADManager>(&TheSession());
        KXUpsightADManager second(&TheSession());
        TheSession().playHavenController->Initialize(&TheSession());
        TheSession().playHavenController->Initialize(&TheSession());
        Strings paid;
        second.ShowUpsightAd("rewardedvideo_award_jelly", {{"adShowPoint", "Free_Jelly"}},
                             [&](const std::string& name, int32_t amount) {
                                 paid.push_back(name + " " + std::to_string(amount));
                             });
        AdService::FireReward(
            {"_jelly", 5, std::string(R"({"signature":")") + row.signature + "\"}"});
        ASSERT_TRUE(RunUntil([&] { return !paid.empty(); }));
        RunFrames(20);  // room for a second verdict, which must not come
        EXPECT_EQ(Validations() - validations, 1u);
        EXPECT_EQ(paid, Strings{row.paid});
        // The placement controller grants the "_jelly" reward itself, whatever the verdict.
        EXPECT_EQ(records_->offers, Strings{"_jelly"});
        EXPECT_EQ(Gems() - gems, 5);
    }
}

}  // namespace
}  // namespace town::test
