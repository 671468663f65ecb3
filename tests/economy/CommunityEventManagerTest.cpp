// The community event manager on a sheet database of the test's own, fake engine and UTC clocks
// and a recording bridge: the two sheets' rules, the active event offline, the value pushes
// with their 10 s and 300 s rules, the claims, and the backend replies' active flag.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/events/CommunityEventReward.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "session/Session.h"
#include "support/DatabaseFixture.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

// Tests CommunityEventManager on sheets typed into each test, with its two outgoing calls,
// sendEventValue and aquireEventGift, replaced by recorders. Sheets writes the rows, loads the
// database and builds the manager, so it must run before anything uses manager_. Hold places the
// backend's view of an event and its gifts beside it, and RunTo moves time on frame by frame,
// calling OnUpdate after each. Two clocks are involved: utc_ decides whose dates hold, while the
// engine's clock drives the 10 s and 300 s waits.
constexpr const char* kEventsHeader =
    "s_key,i_id,i_did,i_enabled,i_currency type,i_prerequisite quest,i_hide ui,s_name,"
    "s_start date,s_end date\n-\n";
// The row strings list their fields in this order. The row of item 6002 reads as size 3 by 3,
// dialog sequence 55, auto place 10 and 12, name hidden when locked, and the land slots 4 and -2.
constexpr const char* kItemsHeader =
    "s_key,i_id,i_event did,i_did,i_width,i_height,i_dialog sequence,i_auto place x,"
    "i_auto place y,i_hide name when locked,s_reward type,s_texture,s_Locked Texture,"
    "i_max unlocked land slots,i_unlocked land did 1,i_unlocked land did 2\n-\n";

// 2030-06-01 00:00:00 UTC.
constexpr int64_t kJune2030 = 1906502400;

// How often the error log holds the text.
size_t ErrorCount(const std::string& text) {
    const std::string log = LogCapture::ErrorLog();
    size_t count = 0;
    // Each search resumes one character after the last hit, and the loop ends when nothing more is
    // found.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
}

class CommunityEventManagerTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // The clock source is process-wide, which is why TearDown sets it back to null.
        platform::Clock::SetSource(utc_);
        utc_->SetUnixSeconds(kJune2030);
    }
    void TearDown() override {
        // Goes first, while the engine and the clocks are still in place. It also ends the
        // callbacks before pushes_ and claims_, which they write to, are destroyed with the
        // fixture.
        manager_.reset();
        CirrantInternal::SetReachabilitySource(nullptr);
        CirrantInternal::S_CheckUpdateTimer = 0;
        if (Cirrant::CommunityEventManager())
            for (const char* id : {"1", "7", "8"})
                Cirrant::CommunityEventManager()->RemoveEvent(id);
        engine_->Shutdown();
        platform::Clock::SetSource(nullptr);
        DatabaseFixture::TearDown();
    }

    void Sheets(const std::vector<std::string>& events, const std::vector<std::string>& items) {
        std::string text = kEventsHeader;
        for (const std::string& row : events) text += row + "\n";
        AddSheet("CommunityEvents", text);
        // Without item rows the sheet is left out altogether, not added with its header alone.
        if (!items.empty()) {
            std::string itemText = kItemsHeader;
            for (const std::string& row : items) itemText += row + "\n";
            AddSheet("CommunityEventItems", itemText);
        }
        ASSERT_TRUE(Load());
        // Built only after the load, because the constructor reads the events from the database.
        manager_ = std::make_unique<CommunityEventManager>(nullptr, db_);
        manager_->sendEventValue = [this](int32_t event, int32_t value) {
            pushes_.emplace_back(event, value);
        };
        manager_->aquireEventGift = [this](int32_t event, int32_t gift) {
            claims_.emplace_back(event, gift);
        };
    }
    // Whether the backend counts as reachable (the next online check asks again).
    static void Reachable(bool reachable) {
        CirrantInternal::S_CheckUpdateTimer = 0;
        // Captures the flag by value, as the source is called long after this function has
        // returned.
        CirrantInternal::SetReachabilitySource([reachable] { return reachable; });
    }
    // The backend client holds the event with these gifts (JSON lists of gift objects).
    static void Hold(const std::string& id, const std::string& community,
                     const std::string& individual) {
        const std::string json = R"({"value":0,"communityValue":0,"communityGifts":)" + community +
                                 R"(,"individualGifts":)" + individual + "}";
        // A second call for the same id replaces what was held; the push test relies on this to
        // swap a reachable gift for one out of reach.
        Cirrant::CommunityEventManager()->AddEvent(
            id, std::dynamic_pointer_cast<CirrantDictionary>(
                    CirrantJSON::jsonDecode(std::optional<std::string_view>(json), nullptr)));
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& event : manager_->GetEvents()) ids.push_back(event->m_sID);
        return ids;
    }
    // Runs frames until the engine's clock has reached seconds, each a step long.
    void RunTo(double seconds) {
        // The small margin keeps a rounding error in the summed steps from causing an extra frame.
        while (engine_->time() + 1e-6 < seconds) {
            engine_->RunFrame();
            // Runs after the frame, so the manager sees the time that the frame has just reached.
            manager_->OnUpdate(session_);
        }
    }

    std::shared_ptr<FakeClock> utc_ = std::make_shared<FakeClock>();
    // Whole-second steps put the limits on exact frames: at 10 s the wait is not yet exceeded, at
    // 11 s it is.
    std::shared_ptr<platform::FixedStepClock> step_ =
        std::make_shared<platform::FixedStepClock>(1.0);
    std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>(step_);
    // A session without a game: every value resource reads 0.
    Session session_;
    std::unique_ptr<CommunityEventManager> manager_;
    std::vector<std::pair<int32_t, int32_t>> pushes_;
    std::vector<std::pair<int32_t, int32_t>> claims_;
};

TEST_F(CommunityEventManagerTest, TheSheetsKeepTheFirstEnabledRowOfADidAndTheItemsOfKnownEvents) {
    LogCapture logs;
    // Row 0 takes did 7, so row 1 collides. Row 2 is disabled but still claims did 8, so the
    // enabled row 3 collides too and no event 8 exists. Only 7 and 9 remain.
    Sheets(
        {
            "0,0,7,1,40,-1,0,Fair,2020-01-01,2099-12-31",
            "1,1,7,1,40,-1,0,Fair again,2020-01-01,2099-12-31",
            "2,2,8,0,41,-1,0,Off,2020-01-01,2099-12-31",
            "3,3,8,1,41,-1,0,Off again,2020-01-01,2099-12-31",
            "5,5,9,1,42,300,1,Later,2020-01-01 10:00,2099-12-31 23:59:59",
        },
        {
            "0,0,7,6001,2,2,-1,0,0,0,recipe,r.png,n/a,2,-1,-1",
            "1,1,7,6002,3,3,55,10,12,1,building,b.png,lock.png,2,4,-2",
            "2,2,8,6003,1,1,-1,0,0,0,recipe,x.png,n/a,2,-1,-1",
            "3,3,99,6004,1,1,-1,0,0,0,recipe,x.png,n/a,2,-1,-1",
        });
    // The gap at key 4 lengthens the walk: the row keyed 5 still counts.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"7", "9"}));
    EXPECT_EQ(ErrorCount("Community Event Collision! DID: 7"), 1u);
    EXPECT_EQ(ErrorCount("Community Event Collision! DID: 8"), 1u);
    EXPECT_EQ(ErrorCount("Community Event can not be found for event item! Event DID: 99"), 1u);
    // An item of a disabled event is dropped silently; only an item whose event did appears in no
    // row is logged.
    EXPECT_EQ(ErrorCount("Event DID: 8"), 0u);

    const std::shared_ptr<CommunityEvent> fair = manager_->GetEvent("7");
    ASSERT_NE(fair, nullptr);
    EXPECT_EQ(fair->m_sName, "Fair");
    EXPECT_EQ(fair->m_nValueID, 40);
    // The dates of the row include the present, yet loading alone does not make an event active.
    EXPECT_FALSE(fair->m_bActive);
    ASSERT_EQ(fair->Rewards().size(), 2u);
    const CommunityEvent::RewardPtr recipe = fair->GetReward(6001);
    ASSERT_NE(recipe, nullptr);
    EXPECT_TRUE(recipe->IsRecipe());
    // "n/a" in the sheet is read as no texture at all, not as a file name.
    EXPECT_EQ(recipe->m_sLockedTexture, std::nullopt);
    EXPECT_TRUE(recipe->LandIDs().empty());
    const CommunityEvent::RewardPtr building = fair->GetReward("6002");
    ASSERT_NE(building, nullptr);
    EXPECT_FALSE(building->IsRecipe());
    EXPECT_EQ(building->m_sLockedTexture, std::optional<std::string>("lock.png"));
    // Of the slots 4 and -2 only 4 is kept, just as -1 and -1 give the recipe an empty list.
    EXPECT_EQ(building->LandIDs(), (std::vector<int32_t>{4}));
    EXPECT_EQ(building->m_nDialogSequenceID, 55);
    EXPECT_EQ(building->m_nAutoPlaceX, 10);
    EXPECT_TRUE(building->m_bHideNameWhenLocked);
    // Item 6003 names event 8, so it must not turn up among the rewards of 7.
    EXPECT_EQ(fair->GetReward(6003), nullptr);
    const std::shared_ptr<CommunityEvent> later = manager_->GetEvent("9");
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->m_bHideUI);
    EXPECT_EQ(later->m_nQuestPrereqID, 300);
}

TEST_F(CommunityEventManagerTest, WithoutRowsThereAreNoEvents) {
    // Gives the database something to load while the events sheet stays absent. Sheets is not used
    // here because it would add that sheet.
    AddSheet("Other", "s_key,i_id\n-\n0,0\n");
    ASSERT_TRUE(Load());
    CommunityEventManager noSheet(nullptr, db_);
    EXPECT_TRUE(noSheet.GetEvents().empty());
    EXPECT_EQ(noSheet.GetActiveEvent(), nullptr);
}

TEST_F(CommunityEventManagerTest, OfflineTheFirstEventWhoseDatesHoldNowRunsBoundsExcluded) {
    Sheets(
        {
            "0,0,7,1,40,-1,0,A,2030-06-01 00:00:00,2030-06-03",
            "1,1,8,1,40,-1,0,B,2030-05-01,2030-07-01",
        },
        {});
    // Online only the backend's word counts: B is held, A's dates do not matter.
    Reachable(true);
    manager_->GetEvent("8")->SetActive(true);
    // One second in, the dates of both events hold and A comes first in the sheet, so getting 8
    // shows that the dates are not consulted online.
    utc_->SetUnixSeconds(kJune2030 + 1);
    ASSERT_NE(manager_->GetActiveEvent(), nullptr);
    EXPECT_EQ(manager_->GetActiveEvent()->m_sID, "8");
    // From here on the dates decide. The active flag set on 8 stays but no longer counts: the last
    // case, 40 days on, is 11 July, past B's end, and expects no event.
    Reachable(false);
    // clang-format off
    const struct { int64_t now; const char* active; } cases[] = {
        {kJune2030,              "8"},  // A's start is excluded
        {kJune2030 + 1,          "7"},  // both run: A comes first
        {kJune2030 + 2 * 86400 - 1, "7"},
        {kJune2030 + 2 * 86400,  "8"},  // A's end is excluded
        {kJune2030 + 2 * 86400 + 1, "8"},  // past A: only B
        {kJune2030 + 40 * 86400, ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        utc_->SetUnixSeconds(c.now);
        const std::shared_ptr<CommunityEvent> active = manager_->GetActiveEvent();
        // No active event is compared as an empty id.
        EXPECT_EQ(active ? active->m_sID : std::string(), c.active);
    }
}

TEST_F(CommunityEventManagerTest, ARepliedEventIsActiveWhileTheBackendHoldsIt) {
    Sheets({"0,0,7,1,40,-1,0,A,2020-01-01,2099-12-31"}, {});
    auto context = std::make_shared<CirrantContext>("CommunityEvents");
    context->setValue(std::make_shared<CirrantValue>(7), "eventDid");
    Hold("7", "[]", "[]");
    // The reply reports a failure and the event still becomes active, because what counts is that
    // the backend holds it.
    CirrantCommunityEventManager::SetValueFinished.Invoke(false, nullptr, nullptr, context);
    EXPECT_TRUE(manager_->GetEvent("7")->m_bActive);
    Cirrant::CommunityEventManager()->RemoveEvent("7");
    // The reverse case: the reply succeeds, but the event is no longer held, so the flag is
    // cleared.
    CirrantCommunityEventManager::GetValueFinished.Invoke(true, nullptr, nullptr, context);
    EXPECT_FALSE(manager_->GetEvent("7")->m_bActive);
}

TEST_F(CommunityEventManagerTest, ValuesArePushedOnAReachedGiftAtMostEvery10sAndEvery300sAnyway) {
    Sheets({"0,0,7,1,40,-1,0,A,2020-01-01,2099-12-31"}, {});
    manager_->GetEvent("7")->SetActive(true);
    // A locked gift needing 0: the player's amount (0 without a game) reaches it.
    Hold("7", R"([{"giftDid":1,"valueNeeded":0,"unlocked":false,"acquired":false}])", "[]");
    // At 10 s the wait is not exceeded, so the first push comes at 11 s. The next wait counts from
    // there: 21 - 11 is exactly 10 and too short, 22 - 11 is enough.
    RunTo(10.0);
    EXPECT_TRUE(pushes_.empty());  // not more than 10 s since the start
    RunTo(11.0);
    EXPECT_EQ(pushes_.size(), 1u);
    RunTo(21.0);
    EXPECT_EQ(pushes_.size(), 1u);
    RunTo(22.0);
    EXPECT_EQ(pushes_.size(), 2u);

    // With no reachable gift only the 300 s of frame time push, and only after the wait.
    pushes_.clear();
    // The gift now needs 50 and the player has 0, which rules out pushes for a reached gift.
    Hold("7", R"([{"giftDid":1,"valueNeeded":50,"unlocked":false,"acquired":false}])", "[]");
    RunTo(299.0);
    EXPECT_TRUE(pushes_.empty());
    // The earlier pushes did not restart this timer: counted from the last one at 22 s it would
    // run out at 322 s, but it fires at 300 s and again at 600 s.
    RunTo(300.0);
    ASSERT_EQ(pushes_.size(), 1u);
    EXPECT_EQ(pushes_[0], std::make_pair(7, 0));
    RunTo(599.0);
    EXPECT_EQ(pushes_.size(), 1u);
    RunTo(600.0);
    EXPECT_EQ(pushes_.size(), 2u);
}

TEST_F(CommunityEventManagerTest, UnlockedGiftsAreClaimedCommunityFirstAndAgainAfter10s) {
    Sheets(
        {
            "0,0,7,1,40,-1,0,A,2020-01-01,2099-12-31",
            "1,1,8,1,40,-1,0,B,2020-01-01,2099-12-31",
        },
        {});
    manager_->GetEvent("7")->SetActive(true);
    manager_->GetEvent("8")->SetActive(true);
    // Gift 11 needs 900 and the player has 0, but the unlocked flag alone decides, so it is
    // claimed. Gift 12 is already acquired and is skipped.
    Hold("7",
         R"([{"giftDid":11,"valueNeeded":900,"unlocked":true,"acquired":false},)"
         R"({"giftDid":12,"valueNeeded":1,"unlocked":true,"acquired":true}])",
         R"([{"giftDid":21,"valueNeeded":5,"unlocked":true,"acquired":false}])");
    // Event 8 is not held by the backend: nothing is claimed for it.
    RunTo(11.0);
    // The order matters: 11 from the community list comes before 21 from the individual one.
    EXPECT_EQ(claims_, (std::vector<std::pair<int32_t, int32_t>>{{7, 11}, {7, 21}}));
    RunTo(21.0);
    EXPECT_EQ(claims_.size(), 2u);
    RunTo(22.0);
    // Nothing has marked the gifts as acquired, so both are claimed again once more than 10 s have
    // passed since the first round at 11 s.
    EXPECT_EQ(claims_.size(), 4u);
}

}  // namespace
}  // namespace town::test
