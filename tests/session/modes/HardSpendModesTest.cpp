// The premium-spend confirmation and its passthrough: the live price, declining by hand or when
// nothing is left to pay, the record without a cancel, the lack of funds, and paying.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/screens/store/KXGUIMicroConfirmDialog.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "guidance/SessionActionManager.h"
#include "platform/services/LogSink.h"
#include "services/analytics/KXAnalytics.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/HardSpendConfirm.h"
#include "session/modes/HardSpendPassthrough.h"
#include "session/modes/SpendModesFixture.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"

namespace town::test {
namespace {

using platform::LogLevel;

// Calls the confirmation and the passthrough directly, without a session switching between them.
// What links the two modes is the pending spend in the session's properties: a test puts a record
// there, the modes read its price at the clock's current time, and leaving either mode clears it.
// The record's callbacks, the sounds and the reported confirmations and rejections all land in
// events_, so one list shows both what happened and in which order.
class HardSpendModesTest : public SpendModesFixture {
  protected:
    // A rush of 10 premium currency falling by one a second to 0 at kNow + 10.
    std::shared_ptr<Session::HardSpendActions> Rush(bool withCancel) {
        auto cost = [](uint64_t now) {
            // Signed arithmetic, because the unsigned difference would wrap once the time has
            // passed. At kNow + 3 the price is 7; at kNow + 12 the difference is -2 and the price
            // is held at 0.
            const int64_t left = static_cast<int64_t>(kNow) + 10 - static_cast<int64_t>(now);
            return Cost::FromDict(
                Json::Parse("{\"2\":" + std::to_string(left < 0 ? 0 : left) + "}").AsDictionary());
        };
        // Makes a callback that adds its own name to events_. It keeps the bare pointer, which is
        // fine for the string literals passed here.
        auto note = [this](const char* what) { return [this, what] { events_.push_back(what); }; };
        auto logSpend = [this](bool confirmed, const CostPtr&) {
            events_.push_back(confirmed ? "logged paid" : "logged unpaid");
        };
        if (withCancel)
            return std::make_shared<Session::HardSpendActions>(note("execute"), cost, "House", 7,
                                                               note("complete"), note("cancel"),
                                                               logSpend, platform::Vector2(10, 10));
        return std::make_shared<Session::HardSpendActions>(note("execute"), cost, "House", 7,
                                                           note("complete"), logSpend,
                                                           platform::Vector2(10, 10));
    }
    // What the bubble shows as its amount.
    std::string Shown() const {
        const auto& bubble = session_.properties->microConfirmDialog;
        return bubble && bubble->hardAmountLabel ? bubble->hardAmountLabel->Text() : "<none>";
    }
    // The base's name must be written out: this one-argument Hold hides the base's, and the plain
    // name would find only this one.
    void Hold(int32_t premium) { SpendModesFixture::Hold(ResourceManager::HARD_CURRENCY, premium); }

    Session::HardSpendConfirm confirm_;
    Session::HardSpendPassthrough passthrough_;
};

TEST_F(HardSpendModesTest, DecliningRunsTheCancelOrCompleteAndLogsThePriceOfThatMoment) {
    struct Case {
        const char* name;
        bool withCancel;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"with a cancel", true, {"sound HighlightItem", "cancel", "reject 6"}},
        {"without one", false, {"sound HighlightItem", "complete", "reject 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events_.clear();
        // The row before left the clock at kNow + 4, so it goes back to the start, where the price
        // is 10.
        clock->SetUnixSeconds(static_cast<int64_t>(kNow));
        // Enough to pay the price, so entering shows the bubble and does not take the path for
        // missing funds.
        Hold(100);
        session_.properties->hardSpendActions = Rush(c.withCancel);
        confirm_.OnEnter(session_);
        clock->SetUnixSeconds(static_cast<int64_t>(kNow + 4));
        // Runs what OnEnter stored for a refusal. The price was 10 on entry and is 6 by now, and
        // the 6 is what gets reported.
        session_.properties->denialActions();
        EXPECT_EQ(events_, c.log);
        confirm_.OnLeave(session_);
        // Leaving clears the pending spend once.
        EXPECT_EQ(session_.properties->hardSpendActions, nullptr);
        EXPECT_EQ(session_.properties->denialActions, nullptr);
        EXPECT_EQ(session_.properties->cleanUp, nullptr);
    }
}

TEST_F(HardSpendModesTest, ARushWhoseTimerEndsWhileShownDeclinesByItself) {
    Hold(100);
    session_.properties->hardSpendActions = Rush(true);
    confirm_.OnEnter(session_);
    EXPECT_EQ(Shown(), "10?");
    // The bubble's amount follows the price each frame.
    for (const auto& [after, shown] : {std::pair{4, "6?"}, std::pair{9, "1?"}}) {
        clock->SetUnixSeconds(static_cast<int64_t>(kNow) + after);
        confirm_.OnUpdate(session_);
        EXPECT_EQ(Shown(), shown);
    }
    // At a price of 1 the confirmation still waits; nothing has been declined so far.
    EXPECT_EQ(events_, std::vector<std::string>{"sound HighlightItem"});
    clock->SetUnixSeconds(static_cast<int64_t>(kNow + 10));
    confirm_.OnUpdate(session_);
    EXPECT_EQ(events_, (std::vector<std::string>{"sound HighlightItem", "cancel", "reject 0"}));
    // Without a record the confirmation declines at once.
    confirm_.OnLeave(session_);
    // Leaving has cleared the record, so this second entry finds none. It goes back to play and
    // reports a rejection at 0, with no callback and no sound.
    events_.clear();
    confirm_.OnEnter(session_);
    confirm_.OnUpdate(session_);
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing (new)"});
    EXPECT_EQ(events_, std::vector<std::string>{"reject 0"});
}

TEST_F(HardSpendModesTest, ThePlayerWhoCannotPayIsToldAndSentToTheMissingResources) {
    // No premium is given to the player in this test, so the price of 10 cannot be met.
    session_.properties->hardSpendActions = Rush(true);
    confirm_.OnEnter(session_);
    EXPECT_EQ(events_,
              (std::vector<std::string>{"logged unpaid", "confirm 10 unpaid", "sound Error"}));
    events_.clear();
    // The confirmation is not left first, since that would clear the record the passthrough needs.
    // The passthrough asks for the dialog and records nothing more, so the failed attempt is
    // reported once.
    passthrough_.OnEnter(session_);
    EXPECT_EQ(Queued(), std::vector<std::string>{"InsufficientDialog (new)"});
    EXPECT_TRUE(events_.empty());
}

TEST_F(HardSpendModesTest, ThePassthroughPaysThroughTheRecord) {
    Hold(100);
    session_.properties->hardSpendActions = Rush(true);
    clock->SetUnixSeconds(static_cast<int64_t>(kNow + 3));
    passthrough_.OnEnter(session_);
    // The price is the one at the moment of paying, 10 - 3 = 7. The spend is logged and reported
    // before the rush is executed, and completing it comes last.
    EXPECT_EQ(events_, (std::vector<std::string>{"logged paid", "confirm 7", "sound Rush",
                                                 "execute", "complete"}));
    passthrough_.OnLeave(session_);
    EXPECT_EQ(session_.properties->hardSpendActions, nullptr);

    // No record: back to play. An empty cost: the cancel, with the error.
    events_.clear();
    passthrough_.OnEnter(session_);
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing (new)"});
    auto empty = Rush(true);
    // A cost with no entries differs from a price of 0: there is no premium amount to read at all,
    // so the passthrough gives up and cancels.
    empty->cost = [](uint64_t) { return Cost::FromDict(Json::Parse("{}").AsDictionary()); };
    session_.properties->hardSpendActions = empty;
    passthrough_.OnEnter(session_);
    // The list was not cleared after the entry without a record, so this also shows that that
    // entry added nothing.
    EXPECT_EQ(events_, std::vector<std::string>{"cancel"});
    EXPECT_EQ(
        log_.Texts(LogLevel::Error),
        std::vector<std::string>{"Could not figure out rush cost. Something has gone wrong."});
}

TEST_F(HardSpendModesTest, TheConfirmationIsAGuidanceTargetWhileItLasts) {
    game_.sessionActionManager = std::make_shared<SessionActionManager>();
    // Refers into the object game_ owns, so it must not be used after the reset at the end of the
    // test.
    const SessionActionManager& manager = *game_.sessionActionManager;
    session_.properties->hardSpendActions = Rush(true);
    confirm_.OnEnter(session_);
    // The player holds no premium here, so the handlers are registered even when the price cannot
    // be paid.
    EXPECT_TRUE(manager.ExistsActionHandler("hard_spend_confirm_ui"));
    EXPECT_TRUE(manager.ExistsActionHandler("simulation"));
    confirm_.OnLeave(session_);
    EXPECT_FALSE(manager.ExistsActionHandler("hard_spend_confirm_ui"));
    // The town stays a guidance target for the modes that follow.
    EXPECT_TRUE(manager.ExistsActionHandler("simulation"));
    game_.sessionActionManager.reset();
}

}  // namespace
}  // namespace town::test
