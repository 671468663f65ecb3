// A rewarded video's reward after two content loads and two game loads, with its signature
// judged by the loopback backend's table: one validation, one payment, one grant.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/rewards/RewardCap.h"
#include "gamestate/Game.h"
#include "platform/services/AdService.h"
#include "services/ads/KXUpsightADManager.h"
#include "services/store/PlayHavenController.h"
#include "services/sync/BridgeCallsFixture.h"
#include "session/Session.h"
#include "support/ReachableBackend.h"
#include "support/RecordingAdSession.h"
#include "support/ScopedService.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

using platform::AdService;
using Strings = std::vector<std::string>;

class RewardedAdPeerTest : public BridgeCallsFixture {
  protected:
    void SetUp() override {
        BridgeCallsFixture::SetUp();
        SignIn();
        ASSERT_TRUE(peer_.LoadTables(std::string(TOWN_SOURCE_DIR) + "/content/Peer"));
        AdService::Reset();
        world_.rewardCap = std::make_shared<RewardCap>();
        auto access = std::make_unique<RecordingAdSession>(log_);
        access->game = &game_;
        access->world = &world_;
        access->placements = &placements_;
        access_ = std::make_unique<ScopedService<AdSessionService>>(std::move(access));
    }
    void TearDown() override {
        access_.reset();
        AdService::Reset();
        BridgeCallsFixture::TearDown();
    }
    size_t Validations() const {
        size_t n = 0;
        for (const auto& request : peer_.Requests()) n += request.name == "validateRewardSignature";
        return n;
    }

    ReachableBackend online_;
    std::shared_ptr<RecordingAdSession::Log> log_ = std::make_shared<RecordingAdSession::Log>();
    std::unique_ptr<ScopedService<AdSessionService>> access_;
    Game game_;
    Simulation world_;
    PlayHavenController placements_;
    Session session_;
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
        log_->recorded.clear();
        log_->applied.clear();
        // Two content loads make two managers; two game loads initialise the controller twice.
        auto first = std::make_unique<KXUpsightADManager>(&session_);
        KXUpsightADManager second(&session_);
        placements_.Initialize(&session_);
        placements_.Initialize(&session_);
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
        EXPECT_EQ(log_->recorded, Strings{"_jelly"});
        ASSERT_EQ(log_->applied.size(), 1u);
        EXPECT_EQ(log_->applied[0]->ResourceAmounts()->at(2), 5);
    }
}

}  // namespace
}  // namespace town::test
