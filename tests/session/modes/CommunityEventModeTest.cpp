// The community event screen and mode over the demo town signed in with the loopback peer: the
// community bar's segments, the buy with and without a premium spend, the spend's confirm and
// cancel, the return when the event ended under the spend, the offline note, the value pushed
// on each opening of the community tab, and the entry refused without an event.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "content/Cost.h"
#include "content/ResourceManager.h"
#include "economy/events/CommunityEvent.h"
#include "economy/events/CommunityEventManager.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/screens/events/KXGUICommunityEventReward.h"
#include "gui/screens/events/KXGUICommunityEventScreen.h"
#include "gui/toolkit/localization/GroupedNumber.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/CommunityEventSession.h"
#include "session/modes/HardSpendActions.h"
#include "session/states/GameStarting.h"
#include "support/AnalyticsRecord.h"
#include "support/RoadBackend.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

using Screen = KXGUICommunityEventScreen;
using PeerJson = RoadBackend::Json;

// The player's own gifts are counted in this resource: with 30 held, the cost label of a gift
// needing 30 reads "30/30".
constexpr int32_t kApple = 102;
const peer::ActionPeer::Account kAccount{"road-tag", "pw-road", "u-road-7", "tok-road-7",
                                         RoadBackend::kDeviceID};

// The backend's copy of the demo event with these gift lists.
void HoldEvent(const std::string& communityGifts, const std::string& individualGifts,
               int32_t communityValue) {
    // The gift lists are spliced in as raw text, so each must already be comma-separated JSON
    // objects; an empty string gives an empty array.
    const std::string json = R"({"value":0,"communityValue":)" + std::to_string(communityValue) +
                             R"(,"communityGifts":[)" + communityGifts +
                             R"(],"individualGifts":[)" + individualGifts + "]}";
    // The cast yields null when the decoded value is not a dictionary, so a slip in a gift list
    // shows up here and not in the JSON building above.
    Cirrant::CommunityEventManager()->AddEvent(
        "5001", std::dynamic_pointer_cast<CirrantDictionary>(
                    CirrantJSON::jsonDecode(std::optional<std::string_view>(json), nullptr)));
}
// A gift is unlocked when acquired: the manager claims no gift of its own meanwhile.
std::string Gift(int id, int needed, bool acquired) {
    // One flag fills both fields, so a gift that is unlocked but not yet acquired cannot be made
    // with this helper.
    const std::string flag = acquired ? "true" : "false";
    return R"({"giftDid":)" + std::to_string(id) + R"(,"valueNeeded":)" + std::to_string(needed) +
           R"(,"unlocked":)" + flag + R"(,"acquired":)" + flag + "}";
}

// Each test gets a town of its own, but the purchase state, the reachability source, the session
// states and the widget pool are reached through statics and outlive it. SetUp and TearDown
// therefore reset those by hand, or one test's leftovers would steer the next.
class CommunityEventModeTest : public ::testing::Test {
  protected:
    // The backend's copy of the demo event, which the game then holds active.
    void Hold(const std::string& communityGifts, const std::string& individualGifts,
              int32_t communityValue) {
        // The two sides are joined only by the id "5001": the first call sets what the backend
        // holds, the second makes the game's own event active. Tests call this again to swap the
        // gift lists or to bring back an event that EndEvent closed.
        HoldEvent(communityGifts, individualGifts, communityValue);
        TheGame().communityEventManager->GetEvent("5001")->SetActive(true);
    }
    void SetUp() override {
        // The pending purchase is static on the screen, so one left by an earlier test would still
        // count as being bought here.
        Screen::BuyRewardCancel();
        RoadBackend::Tables tables{{kAccount}, {}, nullptr};
        // A day into the event's dates, which also hold it offline.
        town_ = std::make_unique<TestTown>(0.1, 1577923200, 1, nullptr, std::vector<std::string>{},
                                           std::string(), true, tables);
        // A fatal failure here makes gtest skip the test body, so no test runs against a town that
        // is not signed in; TearDown still runs.
        ASSERT_TRUE(RunUntil([&] { return town_->RoadArrived(); }, 900));
        // The demo sheets' gifts: 41 and 30 for the valley, 40 with recipe 1001 for the player.
        Hold(Gift(41, 100, true) + "," + Gift(30, 300, false),
             Gift(40, 30, false) + "," + Gift(1001, 30, false), 200);
    }
    // The offline test installs a source that always answers false, so it is taken out before the
    // town goes. The content loader and the widget pool are dropped last, once the town that used
    // them is destroyed.
    void TearDown() override {
        Screen::BuyRewardCancel();
        CirrantInternal::SetReachabilitySource(nullptr);
        CirrantInternal::S_CheckUpdateTimer = 0;
        town_.reset();
        dynamic_cast<Session::GameStarting*>(Session::FindState("GameStarting")->state)
            ->contentLoader.reset();
        KXGUIRewardWidget::widgetsPool.reset();
    }

    Session& TheSession() { return town_->TheSession(); }
    Game& TheGame() { return *TheSession().TheGame(); }
    // States are compared by address, and the lookup result is dereferenced unchecked, so the name
    // must be a registered state.
    bool In(const char* name) { return TheSession().TheState() == Session::FindState(name)->state; }
    // Time is counted in frames. The condition is tested before each frame, so one that already
    // holds runs none, and it is asked again for the result, so it must have no side effects. On a
    // timeout the answer is false and the caller has to assert on it.
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) town_->Frame();
        return done();
    }
    // Sets the amount held by adding the difference, which may be negative: going from 29 to 20
    // adds -9.
    void Apples(int32_t amount) {
        TheGame().resourceManager->Add(kApple, amount - TheGame().resourceManager->Query(kApple),
                                       TheGame());
    }
    // Enters the mode and waits for the first tab.
    Screen& Open() {
        // EXPECT is used because gtest's ASSERT macros cannot return from a function that yields a
        // value. The screen belongs to the session's properties, so tests that leave the mode call
        // this again and take a new reference.
        TheSession().ChangeState("CommunityEvent", true);
        EXPECT_TRUE(RunUntil([&] { return In("CommunityEvent"); }));
        town_->Frame();
        return *TheSession().properties->communityEventScreen;
    }
    // The gifts bought at the peer, in order (the manager's own claims are not bought).
    std::vector<std::string> GiftRequests() {
        // The peer's log runs from the start of the town, so a test with several passes must
        // remember the earlier size and look only at what follows. An entry reads like "40
        // purchased=1".
        std::vector<std::string> asked;
        for (const auto& request : town_->BackendPeer()->Requests()) {
            const PeerJson& data = request.data;
            if (!data.is_object() || data.value("queryService", "") != "acquireEventGift") continue;
            const PeerJson& p = data["queryParameters"];
            if (p.contains("purchased"))
                asked.push_back(p["giftDid"].dump() + " purchased=" + p["purchased"].dump());
        }
        return asked;
    }
    // The backend no longer holds the event, and the day is past its end.
    void EndEvent() {
        // Both sides have to let go of the event. The game's event object is still found by its
        // id, which is what lets Hold activate it again. The ASSERT ends only this helper, not the
        // calling test.
        Cirrant::CommunityEventManager()->RemoveEvent("5001");
        TheGame().communityEventManager->GetEvent("5001")->SetActive(false);
        ASSERT_EQ(TheGame().communityEventManager->GetActiveEvent(), nullptr);
    }
    // This is a running total as well, so callers compare it with a count taken beforehand.
    int ValuePushes() {
        int pushes = 0;
        for (const auto& request : town_->BackendPeer()->Requests())
            if (request.data.is_object() &&
                request.data.value("queryService", "") == "setEventValue")
                ++pushes;
        return pushes;
    }
    static std::string Text(Screen& screen, const char* name) {
        auto* label = screen.FindChildAs<KXGUILabel>(name);
        return label ? label->Text() : "<none>";
    }
    // A missing child counts as not shown, so a false result does not prove that the child exists.
    static bool Shown(Screen& screen, const char* name) {
        auto child = screen.FindChild(name);
        return child && child->IsActive();
    }
    // Asks the game's own pricing for a cost made of apples alone. At two apples a gem, one apple
    // comes to half a gem and is rounded up to 1.
    int32_t PriceOf(int32_t apples) {
        auto amounts = std::make_shared<AmountMap>();
        (*amounts)[kApple] = apples;
        return TheGame().resourceManager->GetResourcesPackageCostInHardCurrencyValue(
            std::make_shared<Cost>(amounts));
    }
    // Any jelly_confirmation entry without a cancel action is counted as a confirm. The order of
    // the record is kept, so duplicates show up as extra elements.
    static std::vector<std::string> Confirmations(const AnalyticsRecord& record) {
        std::vector<std::string> actions;
        for (const std::string& stat : record.StatData())
            if (stat.starts_with("jelly_confirmation"))
                actions.push_back(
                    stat.find(R"("action":"cancel")") != std::string::npos ? "cancel" : "confirm");
        return actions;
    }

    // Held by pointer so that TearDown can destroy the town at a chosen point, ahead of the static
    // leftovers.
    std::unique_ptr<TestTown> town_;
};

TEST_F(CommunityEventModeTest, TheCommunityBarFillsTheNextGiftsSegment) {
    struct Case {
        const char* name;
        std::string gifts;
        int32_t total;
        float progress;
        const char* count;
        bool allUnlocked;
    };
    // Each building gift owns an equal share of the bar. With three gifts, the first acquired and
    // 200 between 100 and 300, the bar is 1/3 plus half of 1/3, so 0.5. With two gifts and none
    // acquired, 50 of 100 fills half of the first half, 0.25. In the recipe case the two buildings
    // give 1/2 plus 1/4, so 0.75; a slot for the recipe would change that.
    const Case cases[] = {
        {"first acquired at 100, next at 300",
         Gift(41, 100, true) + "," + Gift(30, 300, false) + "," + Gift(40, 500, false), 200, 0.5f,
         "200/300", false},
        {"none acquired", Gift(41, 100, false) + "," + Gift(30, 300, false), 50, 0.25f, "50/100",
         false},
        {"all acquired", Gift(41, 100, true) + "," + Gift(30, 300, true), 1234, 1.0f, "1,234/300",
         true},
        // A recipe takes no slot and no segment.
        {"recipe left out",
         Gift(1001, 50, false) + "," + Gift(41, 100, true) + "," + Gift(30, 300, false), 200, 0.75f,
         "200/300", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.gifts, Gift(40, 30, false), c.total);
        Screen& screen = Open();
        // Called directly, so the community widgets are filled without switching to Tab2 and
        // waiting for the server.
        screen.RefreshCommunityRewardTab();
        EXPECT_NEAR(screen.m_pCommunityProgressMeter->Progress(), c.progress, 1e-6);
        EXPECT_EQ(Text(screen, "community_count_label"), c.count);
        const std::shared_ptr<CommunityEvent> event =
            TheGame().communityEventManager->GetActiveEvent();
        EXPECT_EQ(Text(screen, "tab_two_description_label_two"),
                  Language::Get(c.allUnlocked ? event->m_sCommunityFooterAllUnlocksText
                                              : event->m_sCommunityFooterText));
        // Leaving the mode makes the next pass enter it afresh with its own gift list.
        TheSession().ChangeState("Playing", true);
        ASSERT_TRUE(RunUntil([&] { return In("Playing"); }));
    }
}

// These functions are static and need no town, so this is a plain TEST without the fixture.
TEST(CommunityEventCountsTest, SegmentsAndGroupedCounts) {
    struct Case {
        int32_t k, n;
        double done, span;
        float progress;
    };
    // The result is (k + done/span) / n: {1, 3, 100, 200} gives 1.5/3 = 0.5. The last three rows
    // are the edges: an overfull segment stops at 1, a negative amount stops at 0, and a zero span
    // gives a full bar, not a division by zero.
    const Case cases[] = {
        {1, 3, 100, 200, 0.5f}, {0, 2, 0, 100, 0.0f}, {1, 2, 400, 200, 1.0f},
        {0, 1, -50, 100, 0.0f}, {2, 3, 10, 0, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Screen::SegmentedProgress(c.k, c.n, c.done, c.span), c.progress, 1e-6)
            << c.k << "/" << c.n << " " << c.done << "/" << c.span;
    // Locales are accepted with an underscore or a hyphen, and an empty one groups with commas.
    // The literals are split because a hex escape swallows every hex digit after it, so the digits
    // of the number would become part of the escape.
    const std::pair<const char*, const char*> grouped[] = {
        {"en_US", "1,234,567"},
        {"de_DE", "1.234.567"},
        {"de-CH",
         "1\xE2\x80\x99"
         "234\xE2\x80\x99"
         "567"},
        {"fr_FR",
         "1\xE2\x80\xAF"
         "234\xE2\x80\xAF"
         "567"},
        {"", "1,234,567"},
    };
    for (const auto& [locale, text] : grouped)
        EXPECT_EQ(GroupedNumber::Format(1234567, locale), text) << locale;
    // The sign is not counted as a digit when grouping, and three digits get no separator.
    EXPECT_EQ(GroupedNumber::Format(-1000, "en"), "-1,000");
    EXPECT_EQ(GroupedNumber::Format(999, "en"), "999");
}

TEST_F(CommunityEventModeTest, EnoughValueBuysAtOnceWithTheRecipeOfTheSameThreshold) {
    Apples(30);
    Screen& screen = Open();
    EXPECT_TRUE(Shown(screen, "buy_panel"));
    EXPECT_EQ(Text(screen, "get_next_item_label"), "0");
    EXPECT_EQ(Text(screen, "next_recipe_cost_label"), "30/30");
    // With 30 of 30 apples the price is 0, so the press buys without passing through the spend
    // state. The ids are set within the click itself, before any frame runs.
    screen.BuyNextRewardButtonClick();
    EXPECT_TRUE(In("CommunityEvent"));
    EXPECT_EQ(Screen::_nBuyRewardBuildingID, 40);
    EXPECT_EQ(Screen::_nBuyRewardRecipeID, 1001);
    // A second press while the replies are out is ignored.
    screen.BuyNextRewardButtonClick();
    ASSERT_TRUE(RunUntil([&] { return !Screen::IsBuyingReward() && GiftRequests().size() == 2; }));
    EXPECT_EQ(GiftRequests(), (std::vector<std::string>{"40 purchased=1", "1001 purchased=1"}));
}

TEST_F(CommunityEventModeTest, ARecipeAtAnotherThresholdIsNotBoughtWithTheBuilding) {
    // The building needs 30 and the recipe 60, so the recipe id stays at -1 and only one request
    // may go out.
    Hold(Gift(41, 100, true), Gift(40, 30, false) + "," + Gift(1001, 60, false), 200);
    Apples(30);
    Screen& screen = Open();
    screen.BuyNextRewardButtonClick();
    EXPECT_EQ(Screen::_nBuyRewardRecipeID, -1);
    ASSERT_TRUE(RunUntil([&] { return !Screen::IsBuyingReward() && !GiftRequests().empty(); }));
    EXPECT_EQ(GiftRequests(), std::vector<std::string>{"40 purchased=1"});
}

TEST_F(CommunityEventModeTest, OneShortAsksThePriceOfOneUnitThenConfirmsOrCancels) {
    // Cancelled first: a bought gift stays acquired at the peer.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirm" : "cancel");
        Hold(Gift(41, 100, true), Gift(40, 30, false) + "," + Gift(1001, 30, false), 200);
        Apples(29);
        // Enough hard currency that the missing apple can be paid for.
        TheGame().resourceManager->Add(ResourceManager::HARD_CURRENCY, 100, TheGame());
        AnalyticsRecord record(false);
        Screen& screen = Open();
        EXPECT_EQ(Text(screen, "get_next_item_label"), GroupedNumber::Format(PriceOf(1)));
        // Requests from earlier passes stay in the peer's log, so this pass is judged by what
        // comes after this mark.
        const size_t asked = GiftRequests().size();
        screen.BuyNextRewardButtonClick();
        ASSERT_TRUE(RunUntil([&] { return In("HardSpendConfirm"); }));
        // The copied pointer keeps the actions alive while they run, even if the session drops its
        // own.
        const std::shared_ptr<Session::HardSpendActions> spend =
            TheSession().properties->hardSpendActions;
        ASSERT_NE(spend, nullptr);
        EXPECT_EQ(Session::HardSpendActions::PremiumAmount(spend->CostNow()), PriceOf(1));
        EXPECT_EQ(spend->subjectDID, 40);
        if (confirm) {
            // The test calls the actions itself, in place of a press on the confirm screen.
            spend->execute();
            spend->complete();
        } else {
            spend->cancel();
        }
        ASSERT_TRUE(RunUntil([&] { return In("CommunityEvent"); }));
        if (confirm) {
            ASSERT_TRUE(RunUntil(
                [&] { return !Screen::IsBuyingReward() && GiftRequests().size() == asked + 2; }));
            const std::vector<std::string> all = GiftRequests();
            const std::vector<std::string> bought(all.begin() + static_cast<long>(asked),
                                                  all.end());
            EXPECT_EQ(bought, (std::vector<std::string>{"40 purchased=1", "1001 purchased=1"}));
        } else {
            EXPECT_FALSE(Screen::IsBuyingReward());
            EXPECT_EQ(GiftRequests().size(), asked);
        }
        EXPECT_EQ(Confirmations(record), std::vector<std::string>{confirm ? "confirm" : "cancel"});
        TheSession().ChangeState("Playing", true);
        ASSERT_TRUE(RunUntil([&] { return In("Playing"); }));
    }
}

// The buy panel prices the apples still missing for the next building (30 needed) at the demo
// sheet's two apples a gem, rounded up; with none missing it reads 0.
TEST_F(CommunityEventModeTest, TheBuyPanelPricesTheMissingValue) {
    struct Case {
        int32_t apples;
        const char* price;
    };
    // Worked through: 20 apples leave 10 missing, so 5 gems; 29 leave 1, rounded up to 1 gem; 45
    // is a surplus and reads 0, not a negative price.
    const Case cases[] = {{29, "1"}, {20, "5"}, {30, "0"}, {45, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apples);
        Apples(c.apples);
        Screen& screen = Open();
        EXPECT_EQ(Text(screen, "get_next_item_label"), c.price);
        TheSession().ChangeState("Playing", true);
        ASSERT_TRUE(RunUntil([&] { return In("Playing"); }));
    }
}

TEST_F(CommunityEventModeTest, AnEventEndedUnderTheSpendReturnsToPlayAndEndsTheFrozenView) {
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "complete" : "cancel");
        // Also revives the event that the previous pass ended.
        Hold(Gift(41, 100, true), Gift(40, 30, false), 200);
        Apples(29);
        TheGame().resourceManager->Add(ResourceManager::HARD_CURRENCY, 100, TheGame());
        Screen& screen = Open();
        screen.BuyNextRewardButtonClick();
        ASSERT_TRUE(RunUntil([&] { return In("HardSpendConfirm"); }));
        EXPECT_TRUE(TheSession().TheCamera->ScreenBufferOn());
        // The event must end while the spend is open and before it is answered, so that the way
        // back to the community mode is already closed when the actions run.
        EndEvent();
        const std::shared_ptr<Session::HardSpendActions> spend =
            TheSession().properties->hardSpendActions;
        if (confirm) {
            spend->execute();
            spend->complete();
        } else {
            spend->cancel();
        }
        ASSERT_TRUE(RunUntil([&] { return In("Playing"); }));
        // The view was frozen for the spend. Going straight to play must release it and drop the
        // event's HUD too, as the community mode is not entered again to do so.
        EXPECT_FALSE(TheSession().TheCamera->ScreenBufferOn());
        EXPECT_EQ(TheSession().properties->communityEventHud, nullptr);
        EXPECT_FALSE(Screen::IsBuyingReward());
    }
}

TEST_F(CommunityEventModeTest, OfflineShowsTheNoteAndSendsNothing) {
    Screen& screen = Open();
    // No frame runs offline: the session's own offline handling stays out of the way.
    CirrantInternal::S_CheckUpdateTimer = 0;
    CirrantInternal::SetReachabilitySource([] { return false; });
    const int pushes = ValuePushes();
    // The checks follow ViewTab with no frame between, so the note must appear within the call.
    // The tab becomes the current one but stays inactive, and no wait is started, since no reply
    // could end it.
    for (const char* tab : {"Tab2", "Tab1"}) {
        SCOPED_TRACE(tab);
        screen.ViewTab(tab);
        ASSERT_NE(screen.currentTab, nullptr);
        EXPECT_EQ(screen.currentTab->name(), tab);
        EXPECT_TRUE(Shown(screen, "offline_label"));
        EXPECT_EQ(Text(screen, "offline_label"), Language::Get("!!EVENT_OFFLINE"));
        EXPECT_FALSE(screen.currentTab->IsActive());
        EXPECT_FALSE(screen.m_bWaitingOnServer);
    }
    EXPECT_EQ(ValuePushes(), pushes);
}

TEST_F(CommunityEventModeTest, TheCommunityTabPushesTheValueOnEachOpening) {
    Screen& screen = Open();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        const int pushes = ValuePushes();
        // Going back to Tab1 first makes the next ViewTab a new opening of the community tab.
        screen.ViewTab("Tab1");
        town_->Frame();
        screen.ViewTab("Tab2");
        EXPECT_TRUE(screen.m_bWaitingOnServer);
        ASSERT_TRUE(RunUntil([&] { return !screen.m_bWaitingOnServer; }));
        town_->Frame();
        // The manager may push its own meanwhile.
        EXPECT_GE(ValuePushes(), pushes + 1);
        EXPECT_TRUE(screen.currentTab->IsActive());
    }
}

// The calls' unanswered form is the bridge's own test (KXJTCirrantEventRepliesTest): here the
// host's frames would wait on the loopback for each stalled attempt in real time.
TEST_F(CommunityEventModeTest, FailedRepliesStillEndTheWaitAndThePurchase) {
    Hold(Gift(41, 100, true), Gift(40, 30, false), 200);
    Apples(30);
    // The screen is opened before the fault is set, so entry itself runs against a working
    // backend.
    Screen& screen = Open();
    // Every attempt the queue makes fails.
    town_->BackendPeer()->Fault("customQuery", 50, peer::LoopbackBackend::Reply::Send(503, "busy"));
    screen.ViewTab("Tab2");
    EXPECT_TRUE(screen.m_bWaitingOnServer);
    // The limit is well above the usual 600 frames because the queue retries before it gives up.
    ASSERT_TRUE(RunUntil([&] { return !screen.m_bWaitingOnServer; }, 3000));
    EXPECT_TRUE(screen.currentTab->IsActive());
    screen.ViewTab("Tab1");
    screen.BuyNextRewardButtonClick();
    EXPECT_TRUE(Screen::IsBuyingReward());
    // The purchase must end even though it failed; while it counts as running, further presses of
    // the buy button are ignored.
    ASSERT_TRUE(RunUntil([] { return !Screen::IsBuyingReward(); }, 3000));
}

TEST_F(CommunityEventModeTest, EntryIsRefusedWithoutAnEvent) {
    EndEvent();
    TheSession().ChangeState("CommunityEvent", true);
    // A refusal gives no event to wait for, so a fixed few frames are run to let a wrongly
    // accepted change take effect.
    for (int i = 0; i < 5; ++i) town_->Frame();
    EXPECT_FALSE(In("CommunityEvent"));
}

}  // namespace
}  // namespace town::test
