// The placement controller: rewards of the ad service granted to the demo game within the
// buildings' instance limits, promotions, the purchase-tracking hook, and the content listener
// and start-up component on engine frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/AmountDictionary.h"
#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AdService.h"
#include "services/store/PlayHavenController.h"
#include "services/store/UpsightContentListener.h"
#include "services/store/UpsightInit.h"
#include "session/Session.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ReceivedRewards.h"
#include "support/RecordingAdSession.h"
#include "support/ScopedService.h"
#include "support/TownScript.h"
#include "world/simulation/ITriggerObserver.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/TriggerRouter.h"

namespace town::test {
namespace {

using platform::AdService;
using Strings = std::vector<std::string>;

// Feeds ad service events to the placement controller and checks what reaches the game, the store
// session and the log. Rewards run through a started demo game, where their effect is read as the
// change in gems and Houses and as the offers seen by a trigger observer. Promotions and purchase
// tracking need only a bare session with a recording ad session in place of the real one. The
// listener and the start component are tested on engine frames, since they act only as frames
// pass. The ad service is static, so every test begins or ends with a reset of it.
constexpr int32_t kHouse = 10;

// Each test gets its own started game. records_ observes the game's trigger router and notes the
// offer name of each reward trigger.
class PlayHavenControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AdService::Reset();
        script_ = TownScript::StartedGame();
        log_ = std::make_unique<LogCapture>();  // after the town's own capture
        TheGame().triggerRouter->Observers().push_back(records_);
        // The session as the town makes it off the road has no placement controller yet.
        Session& session = script_->Town().TheSession();
        if (!session.playHavenController)
            session.playHavenController = std::make_shared<PlayHavenController>();
    }
    void TearDown() override {
        // Taken down in the reverse order of set-up: this capture was opened inside the town's
        // own, so it has to close before the town does.
        log_.reset();
        script_.reset();
        AdService::Reset();
    }

    Game& TheGame() { return script_->TheGame(); }
    Session& TheSession() { return script_->Town().TheSession(); }
    int32_t Gems() { return TheGame().resourceManager->Query(ResourceManager::HARD_CURRENCY); }
    // Counts Houses placed in the world and those in the inventory, so a granted one is noticed
    // wherever it ends up.
    int32_t Houses() {
        return static_cast<int32_t>(
                   TheGame().simulation->FindAllSimulateds(kHouse, EntityType::BUILDING).size()) +
               TheGame().inventory->GetNumItems(kHouse);
    }
    // The House's limit from level 1 on; none when negative.
    static void SetHouseLimit(int32_t limit) {
        // The map goes from a level to the limit that holds from there on. A negative limit leaves
        // it empty, while 0 is a real limit.
        auto limits = std::make_shared<AmountMap>();
        if (limit >= 0) (*limits)[1] = limit;
        EntityManager::GetBlueprint(EntityType::BUILDING, kHouse)
            ->Invariable()
            .SetItem("instance_limit", Value::FromObject(limits));
    }

    std::unique_ptr<TownScript> script_;
    std::unique_ptr<LogCapture> log_;
    std::shared_ptr<ReceivedRewards> records_ = std::make_shared<ReceivedRewards>();
};

TEST_F(PlayHavenControllerTest, RewardsAreGrantedOnceWithinTheBuildingsInstanceLimits) {
    PlayHavenController& controller = *TheSession().playHavenController;
    // Two game loads: the second replaces the first's subscriptions.
    controller.Initialize(&TheSession());
    controller.Initialize(&TheSession());
    // Guarantees at least one House. The limit owned - 1 is then 0 or more and cannot be mistaken
    // for the negative value that means no limit.
    TheGame().simulation->CreateSimulated(EntityType::BUILDING, kHouse,
                                          platform::Vector2(200, 200));
    const int32_t owned = Houses();
    ASSERT_GE(owned, 1);
    struct Row {
        const char* name;
        int32_t quantity;
        int32_t limit;  // the House's; -1: none
        int32_t gems;
        int32_t houses;
        bool limitLogged;
    };
    // With one House owned, the second row has limit 1 and count 1, so the House is granted and
    // the count becomes 2. The third row has limit 0 and is refused.
    const Row rows[] = {
        {"_jelly", 5, -1, 5, 0, false},
        {"_building_10", 1, owned, 0, 1, false},     // the count equals the limit: granted
        {"_building_10", 1, owned - 1, 0, 0, true},  // the count is above it: dropped
        {"_sparkles", 3, -1, 0, 0, false},           // no resource, no prefix: an empty reward
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " limit " + std::to_string(row.limit));
        SetHouseLimit(row.limit);
        records_->offers.clear();
        // Taken anew for each row, because the rows share one game and earlier grants stay in it.
        const int32_t gems = Gems();
        const int32_t houses = Houses();
        AdService::FireReward({row.name, row.quantity, "{}"});
        // Also proves the single subscription: if both Initialize calls were still listening, 5
        // jelly would add 10 gems.
        EXPECT_EQ(Gems() - gems, row.gems);
        EXPECT_EQ(Houses() - houses, row.houses);
        // One offer is recorded for every row, even when the building is dropped or the reward is
        // empty.
        EXPECT_EQ(records_->offers, Strings{row.name});
        const std::string line =
            "Cannot add another instance of this building since instance limit of " +
            std::to_string(row.limit) + " has been reached!";
        EXPECT_EQ(LogCapture::ErrorLog().find(line) != std::string::npos, row.limitLogged);
    }
    SetHouseLimit(-1);
}

TEST_F(PlayHavenControllerTest, AControllerWithoutASessionGrantsNothing) {
    PlayHavenController controller;
    const int32_t gems = Gems();
    // Called directly, since a controller that was never initialized has no subscription through
    // which the service could reach it.
    controller.OnRewardGiven({"_jelly", 5, "{}"});
    EXPECT_EQ(Gems(), gems);
    EXPECT_TRUE(records_->offers.empty());
}

TEST(PlayHavenControllerUnitTest, APromotionStartsItsPurchaseAndPurchasesAreOnlyTracked) {
    // Shared with the recording session, which the service owns, so the test can read the
    // purchases from outside.
    auto log = std::make_shared<RecordingAdSession::Log>();
    ScopedService<AdSessionService> access(std::make_unique<RecordingAdSession>(log));
    Session session;
    PlayHavenController controller;
    controller.Initialize(&session);
    LogCapture logs;
    // The promotion has to lead to a purchase of the same product on the ad session, not just to a
    // log line.
    AdService::FireVirtualGoodsPurchase({"town.premium.pouch", 1});
    EXPECT_EQ(log->purchases, Strings{"town.premium.pouch"});
    EXPECT_NE(LogCapture::ConsoleLog().find("Virtual goods promotion clicked:1 town.premium.pouch"),
              std::string::npos);

    struct Row {
        const char* message;
        bool error;  // else a receipt
        const char* tracked;
    };
    // clang-format off
    const Row rows[] = {
        {R"({"productId":"pouch"})", false, "Tracking a purchase item for pouch with resolution BUY"},
        {R"({"productId":"pouch","reason":"userCancelled"})", true, "Tracking a purchase item for pouch with resolution CANCEL"},
        {R"({"productId":"pouch","reason":"itemUnavailable"})", true, "Tracking a purchase item for pouch with resolution ERROR"},
        {R"({})", true, "Tracking a purchase item for  with resolution ERROR"},
    };
    // clang-format on
    auto store = std::make_shared<RmtStore>(false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const RmtStore::StoreEventArgs args(Json::Parse(row.message).AsDictionary());
        if (row.error)
            controller.OnPurchaseError(*store, args);
        else
            controller.OnPurchaseReceiptReceived(*store, args);
        EXPECT_NE(LogCapture::ConsoleLog().find(row.tracked), std::string::npos);
    }
    EXPECT_NE(LogCapture::ConsoleLog().find("OnPurchaseError |  key: productId value: pouch key: "
                                            "reason value: userCancelled"),
              std::string::npos);
    // The controller is a local object that Initialize tied to the static service, so the service
    // is reset before the controller goes.
    AdService::Reset();
}

// Frames and scene objects come from the engine fixture, which is taken down before the service
// its components use is reset.
class UpsightComponentsTest : public EngineFixture {
  protected:
    void SetUp() override { AdService::Reset(); }
    void TearDown() override {
        EngineFixture::TearDown();
        AdService::Reset();
    }
};

TEST_F(UpsightComponentsTest, TheListenerShowsOnlyTheLatestPlacementOnceItsContentIsReady) {
    PlayHavenController controller;
    controller.RequestContent("shop_open");
    RunFrames(1);                          // the listener starts
    controller.RequestContent("level_5");  // within the same second: replaces "shop_open"
    // The replaced placement is made ready on purpose: if it were still pending, the next frames
    // would show it.
    AdService::SetContentReady("shop_open", true);
    RunFrames(30);
    EXPECT_TRUE(AdService::Shown().empty());  // "level_5" is not ready: it stays pending
    EXPECT_EQ(UpsightContentListener::Instance().customScope, "level_5");
    AdService::SetContentReady("level_5", true);
    RunFrames(5);
    EXPECT_TRUE(AdService::Shown().empty());  // checked once a second
    RunFrames(6);
    EXPECT_EQ(AdService::Shown(), Strings{"level_5"});
    // The pending placement is cleared once shown. Otherwise the next check would show it a second
    // time, which the 20 frames below rule out.
    EXPECT_FALSE(UpsightContentListener::Instance().customScope);
    RunFrames(20);
    EXPECT_EQ(AdService::Shown(), Strings{"level_5"});
    // Both requests were reported as milestones, although only the later one was shown.
    EXPECT_EQ(AdService::Milestones(), (Strings{"shop_open", "level_5"}));
}

TEST_F(UpsightComponentsTest, TheStartComponentStartsTheServiceAndShowsItsStartContent) {
    platform::SceneObject::Create("Upsight")->AddComponent<UpsightInit>();
    // The component does its work when the first frame starts it, not when it is added.
    RunFrames(1);
    EXPECT_TRUE(AdService::Initialized());
    EXPECT_TRUE(AdService::OptedOut());
    EXPECT_EQ(AdService::CurrentLogLevel(), AdService::LogLevel::Debug);
    EXPECT_EQ(AdService::Milestones(), Strings{"app_start"});
    EXPECT_EQ(AdService::Shown(), Strings{"app_start"});
}

}  // namespace
}  // namespace town::test
