// The rewarded-ad manager on the ad service stand-in: the scopes it prepares, availability, a
// shown video and its reward, and the backend's verdict reaching the newest manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/services/CirrantCommunityEventDelegate.h"
#include "gamestate/Game.h"
#include "platform/services/AdService.h"
#include "services/ads/KXUpsightADManager.h"
#include "services/store/PlayHavenController.h"
#include "services/store/UpsightContentListener.h"
#include "session/Session.h"
#include "support/AnalyticsRecord.h"
#include "support/LogCapture.h"
#include "support/RecordingAdSession.h"
#include "support/ScopedService.h"

namespace town {
namespace {

using platform::AdService;
using Strings = std::vector<std::string>;

// Replaces the ad session service with a recording double, so that mutes can be read from a log.
// The ad service's state is static, so it is reset both before and after each test.
class KXUpsightADManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AdService::Reset();
        auto double_ = std::make_unique<test::RecordingAdSession>(log_);
        double_->game = &game_;
        double_->placements = &placements_;
        // The raw pointer is taken before the move; the double belongs to service_ from then on,
        // and the pointer is good only until TearDown.
        access_ = double_.get();
        service_ = std::make_unique<test::ScopedService<AdSessionService>>(std::move(double_));
    }
    void TearDown() override {
        // The double points at game_ and placements_, which are declared after service_ and so are
        // destroyed before it. Releasing the service here ends the double while both still exist.
        service_.reset();
        // The listener outlives the test, and showing a video leaves its scope there. Existing is
        // used so that cleaning up does not create a listener.
        if (UpsightContentListener* listener = UpsightContentListener::Existing())
            listener->customScope.reset();
        AdService::Reset();
    }

    static Strings Scopes() {
        return {std::begin(KXUpsightADManager::scopes), std::end(KXUpsightADManager::scopes)};
    }

    // Shared with the double, so the recorded mutes stay readable whatever becomes of the double.
    std::shared_ptr<test::RecordingAdSession::Log> log_ =
        std::make_shared<test::RecordingAdSession::Log>();
    test::RecordingAdSession* access_ = nullptr;
    std::unique_ptr<test::ScopedService<AdSessionService>> service_;
    Game game_;
    PlayHavenController placements_;
    Session session_;
};

TEST_F(KXUpsightADManagerTest, EachNewManagerPreparesTheSixScopesAndTakesTheRewardsOver) {
    EXPECT_EQ(Scopes(), (Strings{"rewardedvideo_speedup_building", "rewardedvideo_speedup_tasks",
                                 "rewardedvideo_speedup_junk", "rewardedvideo_speedup_crafting",
                                 "rewardedvideo_award_jelly", "rewardedvideo_speedup_wish"}));
    auto first = std::make_unique<KXUpsightADManager>(&session_);
    EXPECT_EQ(AdService::Milestones(), Scopes());
    EXPECT_TRUE(first->Subscribed());
    KXUpsightADManager second(&session_);
    EXPECT_EQ(KXUpsightADManager::Instance(), &second);
    // Each constructor sends one milestone per scope, and the service keeps them all: 6 + 6 = 12.
    EXPECT_EQ(AdService::Milestones().size(), 12u);
    // A second content load: the older manager no longer hears the service's rewards.
    EXPECT_FALSE(first->Subscribed());
    EXPECT_TRUE(second.Subscribed());
    EXPECT_EQ(AdService::RewardSubscribers(), 1u);
    // Destroying the older manager must not clear the instance or the subscription that the newer
    // one now holds.
    first.reset();
    EXPECT_EQ(KXUpsightADManager::Instance(), &second);
    EXPECT_EQ(AdService::RewardSubscribers(), 1u);
}

TEST_F(KXUpsightADManagerTest, AvailabilityAsksForContentOrRecordsTheOpportunity) {
    const char* scope = "rewardedvideo_award_jelly";
    struct Row {
        const char* name;
        bool ready;
        const char* calledFrom;
        bool available;
        Strings milestones;
        Strings events;
    };
    const Row rows[] = {
        {"not ready: a milestone fetches content", false, "Free_Jelly", false, {scope}, {}},
        {"ready: the opportunity is recorded",
         true,
         "Free_Jelly",
         true,
         {},
         {R"(adOpportunity {"adShowPoint":"Free_Jelly"})"}},
        {"ready from an unknown show point: nothing recorded",
         true,
         "Accelerate_crafting_unknown",
         true,
         {},
         {}},
    };
    KXUpsightADManager manager(&session_);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::AnalyticsRecord record;
        // Building the manager already sent six milestones. Clearing them, along with the previous
        // row's, lets each row list exactly what its own call sends.
        AdService::Reset();
        AdService::SetContentReady(scope, row.ready);
        EXPECT_EQ(manager.IsAdAvailable(scope, row.calledFrom), row.available);
        EXPECT_EQ(AdService::Milestones(), row.milestones);
        EXPECT_EQ(test::AnalyticsRecord::Events(), row.events);
    }
}

TEST_F(KXUpsightADManagerTest, AShownVideoMutesTheMusicUntilItsRewardIsValidated) {
    const char* scope = "rewardedvideo_award_jelly";
    test::AnalyticsRecord record;
    test::LogCapture logs;
    KXUpsightADManager manager(&session_);
    Strings heard;
    manager.ShowUpsightAd(scope, {{"adShowPoint", "Free_Jelly"}},
                          [&](const std::string& name, int32_t amount) {
                              heard.push_back(name + " " + std::to_string(amount));
                          });
    EXPECT_EQ(AdService::Shown(), Strings{scope});
    EXPECT_EQ(UpsightContentListener::Instance().customScope, scope);
    // Only the last milestone is compared, because the constructor's six come first; showing a
    // video asks for its scope again.
    EXPECT_EQ(AdService::Milestones().back(), scope);
    // One entry so far: the music is muted when the video is shown, and the matching false comes
    // only with the validation result.
    EXPECT_EQ(log_->mutes, std::vector<bool>{true});
    EXPECT_EQ(
        test::AnalyticsRecord::Events(),
        Strings{R"(adStart {"adName":"rewardedvideo_award_jelly","adShowPoint":"Free_Jelly"})"});

    // Not signed in with the backend: the validation fails at once and pays nothing.
    AdService::FireReward({"_jelly", 5, R"({"signature":"demo-reward-valid"})"});
    // The reward is stored as pending, and the callback then hears its name with amount 0 instead
    // of 5, all before FireReward returns.
    EXPECT_EQ(manager.pendingReward.productIdentifier, "_jelly");
    EXPECT_EQ(heard, Strings{"_jelly 0"});
    EXPECT_EQ(log_->mutes, (std::vector<bool>{true, false}));
    EXPECT_NE(test::LogCapture::ConsoleLog().find(
                  R"(AdReward signature data - {"signature":"demo-reward-valid"})"),
              std::string::npos);
    // The callback is kept: a further reward for the same video reaches it again.
    AdService::FireReward({"_jelly", 5, "{}"});
    EXPECT_EQ(heard, (Strings{"_jelly 0", "_jelly 0"}));
}

TEST_F(KXUpsightADManagerTest, TheBackendsVerdictPaysTheNewestManagersCallbackOnce) {
    struct Row {
        const char* reply;  // none: the call failed
        bool withCallData;
        std::string heard;
        std::string rewardAmount;  // what the call data held before it was emptied
        Strings events;
    };
    // The full amount needs both a valid verdict and call data. Otherwise the callback still runs,
    // once, with amount 0, and no adComplete event is recorded.
    const Row rows[] = {
        {R"({"valid":true})",
         true,
         "gems 25",
         "25",
         {R"(adComplete {"adName":"rewardedvideo_award_jelly","adShowPoint":"Free_Jelly","rewardAmount":"25","rewardName":"gems"})"}},
        {R"({"valid":true})", false, "gems 0", "", {}},
        {R"({"valid":false})", true, "gems 0", "", {}},
        {nullptr, true, "gems 0", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reply ? row.reply : "failed");
        test::AnalyticsRecord record;
        // Has no callback of its own and is there to be passed over: the delegate below is given
        // no manager, so the verdict has to find the newest one.
        KXUpsightADManager older(&session_);
        KXUpsightADManager manager(&session_);
        // Sets by hand the state that a shown video and its reward would leave, so that only the
        // handling of the verdict is tested.
        manager.currentContentScope = "rewardedvideo_award_jelly";
        manager.pendingReward = {"gems", 25, "sig"};
        Strings heard;
        std::string amountSeen;
        manager.watchADDelegate = [&](const std::string& name, int32_t amount) {
            heard.push_back(name + " " + std::to_string(amount));
            // The call data is emptied once the callback returns, so the amount has to be read
            // from inside it.
            if (manager.callData && manager.callData->count("rewardAmount"))
                amountSeen = manager.callData->at("rewardAmount");
        };
        if (row.withCallData) manager.callData.emplace() = {{"adShowPoint", "Free_Jelly"}};
        // A failed call is passed as false with no reply, which must be told apart from a reply
        // that says the signature is not valid.
        CirrantCommunityEventDelegate().OnComponentFinished(
            row.reply != nullptr, "validateRewardSignature", nullptr,
            row.reply ? std::make_shared<CirrantDictionary>(row.reply) : nullptr,
            std::make_shared<CirrantContext>("CommunityEvents"));
        EXPECT_EQ(heard, Strings{row.heard});
        EXPECT_EQ(amountSeen, row.rewardAmount);
        EXPECT_EQ(test::AnalyticsRecord::Events(), row.events);
        if (row.withCallData) {
            // The map is emptied but the optional still holds it, whatever the verdict was;
            // dereferencing it here relies on that.
            EXPECT_TRUE(manager.callData->empty());
        }
    }
}

}  // namespace
}  // namespace town
