// The ad service stand-in: readiness scripted per scope, shown content recorded, and events
// reaching the handlers subscribed when they are raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/AdContentPanel.h"
#include "platform/services/AdService.h"

namespace town::platform {
namespace {

using Strings = std::vector<std::string>;

// The service's state is static, hence the Reset at both ends: the first gives a known start, the
// last leaves no readiness or shown scopes behind.
TEST(AdServiceTest, ContentIsReadyOnlyWhereScriptedAndShowingIsRecorded) {
    AdService::Reset();
    EXPECT_FALSE(AdService::IsContentReady("app_start"));
    AdService::SetContentReady("shop_open", true);
    AdService::SetContentReady("level_5", true);
    // The later call for the same scope wins, so level_5 ends up not ready.
    AdService::SetContentReady("level_5", false);
    EXPECT_TRUE(AdService::IsContentReady("shop_open"));
    EXPECT_FALSE(AdService::IsContentReady("level_5"));
    AdService::ShowContent("app_start");  // no content: recorded, nothing comes up
    EXPECT_EQ(AdService::PanelScope(), "");
    EXPECT_EQ(AdContentPanel::Text(), "");
    AdService::ShowContent("shop_open");
    // Shown lists scopes in call order, including the one that had no content.
    EXPECT_EQ(AdService::Shown(), (Strings{"app_start", "shop_open"}));
    EXPECT_EQ(AdService::PanelScope(), "shop_open");
    // The panel's text is the scope in upper case.
    EXPECT_EQ(AdContentPanel::Text(), "SHOP_OPEN");
    AdService::DismissPanel();
    EXPECT_EQ(AdService::PanelScope(), "");
    EXPECT_EQ(AdContentPanel::Text(), "");
    AdService::Reset();
    EXPECT_FALSE(AdService::IsContentReady("shop_open"));
    EXPECT_TRUE(AdService::Shown().empty());
}

TEST(AdServiceTest, EventsReachTheHandlersSubscribedWhenRaised) {
    Strings heard;
    // Zero stands for no subscription yet; the handler tests it so that it subscribes the second
    // one only once.
    AdService::Subscription late = 0;
    const AdService::Subscription reward =
        AdService::SubscribeReward([&](const AdService::Reward& r) {
            heard.push_back("reward " + r.productIdentifier + " " + std::to_string(r.quantity));
            // Subscribed during the raise: heard from the next one on.
            if (!late)
                late = AdService::SubscribeReward(
                    [&](const AdService::Reward&) { heard.push_back("late"); });
        });
    const AdService::Subscription purchase = AdService::SubscribeVirtualGoodsPurchase(
        [&](const AdService::Purchase& p) { heard.push_back("purchase " + p.productIdentifier); });
    // Only the reward handler hears this one; "late" joins during the call and adds nothing to the
    // list yet.
    AdService::FireReward({"_gold", 10, "sig"});
    AdService::FireVirtualGoodsPurchase({"town.premium.pouch", 1});
    AdService::Unsubscribe(reward);
    AdService::Unsubscribe(reward);  // already gone: nothing
    AdService::Unsubscribe(0);
    // The first handler is gone by now, so this raise adds just "late" and no "reward _xp 3".
    AdService::FireReward({"_xp", 3, "sig"});
    EXPECT_EQ(heard, (Strings{"reward _gold 10", "purchase town.premium.pouch", "late"}));
    // The handlers capture this test's locals by reference, so they must be unsubscribed before it
    // returns; a later raise would otherwise reach dead variables.
    AdService::Unsubscribe(late);
    AdService::Unsubscribe(purchase);
    // Both counts at zero also show that the repeated Unsubscribe and the one with 0 left the
    // bookkeeping intact.
    EXPECT_EQ(AdService::RewardSubscribers(), 0u);
    EXPECT_EQ(AdService::PurchaseSubscribers(), 0u);
}

}  // namespace
}  // namespace town::platform
