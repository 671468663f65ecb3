// The insufficient-resources and get-premium modes: the price of what is missing, buying it once
// through the bubble, a premium price the player cannot pay, the prompt's two actions, and the
// whole road from a premium spend the player cannot afford.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/screens/store/KXGUIInsufficientResourcesDialog.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/localization/Language.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/GetJelly.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/HardSpendConfirm.h"
#include "session/modes/HardSpendPassthrough.h"
#include "session/modes/InsufficientDialog.h"
#include "session/modes/SpendModesFixture.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

using Strings = std::vector<std::string>;

// Modes are driven by hand here: a test calls OnEnter and OnLeave in the order a session would,
// presses buttons on the screen that results, then compares the queued mode changes and the
// events_ log. A queued change does not enter its mode, so each step of a road needs its own call.
class InsufficientModesTest : public SpendModesFixture {
  protected:
    static CostPtr CostOf(const std::string& json) {
        return Cost::FromDict(Json::Parse(json).AsDictionary());
    }
    // The callback keeps the bare pointer and this, so pass string literals and don't let it
    // outlive the fixture. The text becomes a string in events_ when the callback runs, which lets
    // one list show both order and repeats.
    std::function<void()> Note(const char* what) {
        return [this, what] { events_.push_back(what); };
    }
    // What a caller does when the player is short: post and request the mode, which is then
    // entered as the session would.
    void Open(const std::string& cost) {
        // The handler itself queues the first "InsufficientDialog (new)", which is why the queues
        // expected below start with it.
        Session::InsufficientResourcesHandler(session_, "House", 7, Note("accept"), Note("cancel"),
                                              CostOf(cost));
        insufficient_.OnEnter(session_);
    }
    std::string Take(const std::string& key) {
        const Value value = session_.CheckAsyncRequest(key);
        return value.IsString() ? value.AsString() : "<none>";
    }

    Session::InsufficientDialog insufficient_;
    Session::GetJelly getJelly_;
    Session::HardSpendConfirm confirm_;
    Session::HardSpendPassthrough passthrough_;
};

TEST_F(InsufficientModesTest, TheMissingCoinsAreBoughtOnceAtTheirPremiumPrice) {
    // The price is the missing amount divided by 100, rounded up: 200 - 50 = 150 gives 2, 100 - 0
    // gives 1, and 100 - 99 = 1 still gives 1.
    const struct {
        const char* name;
        int32_t held;
        int32_t asked;
        int32_t price;
    } cases[] = {
        {"150 missing at 100 a gem", 50, 200, 2},
        {"exactly one gem's worth", 0, 100, 1},
        {"a single coin still costs a gem", 99, 100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one game, and a finished case leaves its bought coins behind. Emptying
        // the balance first makes the next Hold give exactly c.held.
        game_.resourceManager->Spend(kCoins, Held(kCoins), game_);
        Hold(kCoins, c.held);
        // Hold adds to the balance, so this tops the gems up to 10: after the first case leaves 8,
        // it adds 2.
        Hold(ResourceManager::HARD_CURRENCY, 10 - Held(ResourceManager::HARD_CURRENCY));
        // Earlier cases have already changed the saved balances, so the checks below compare
        // differences from here and not totals.
        const int32_t savedGems = Saved(ResourceManager::HARD_CURRENCY);
        const int32_t savedCoins = Saved(kCoins);
        events_.clear();
        Open("{\"3\": " + std::to_string(c.asked) + "}");
        ASSERT_NE(session_.properties->insufficientDialog, nullptr);
        // The queue also grows from case to case, so the press is measured as exactly one entry
        // more.
        const size_t queued = Queued().size();
        Press("shopping_button");
        EXPECT_EQ(Queued().size(), queued + 1);
        EXPECT_EQ(Queued().back(), "HardSpendConfirm (same)");
        const std::shared_ptr<Session::HardSpendActions> spend =
            session_.properties->hardSpendActions;
        ASSERT_NE(spend, nullptr);
        // The amount is read from the pending spend before the bubble opens, so a wrong price
        // shows up here and not just in the final balances.
        EXPECT_EQ(Session::HardSpendActions::PremiumAmount(spend->CostNow()), c.price);
        // The 7 is the did that Open hands to the handler, carried through the dialog into the
        // spend.
        EXPECT_EQ(spend->subjectDID, 7);
        EXPECT_EQ(spend->screenPosition,
                  session_.properties->insufficientDialog->GetHardSpendPosition());
        // Nothing is spent before the bubble's accept.
        EXPECT_EQ(Held(kCoins), c.held);

        // The order matters: the bubble's accept just queues the passthrough, and the pending
        // spend must still be in the session properties when the passthrough is entered.
        confirm_.OnEnter(session_);
        Press("okay_button");
        EXPECT_EQ(Queued().back(), "HardSpendPassthrough (same)");
        confirm_.OnLeave(session_);
        passthrough_.OnEnter(session_);
        passthrough_.OnLeave(session_);
        // The caller's accept comes last, after the purchase sound, and appears once. For the
        // first case the second entry reads "confirm 2".
        EXPECT_EQ(events_, (Strings{"sound HighlightItem", "confirm " + std::to_string(c.price),
                                    "sound Rush", "sound Purchase", "accept"}));
        // Paid once live and once in the saved state.
        EXPECT_EQ(Held(kCoins), c.asked);
        EXPECT_EQ(Held(ResourceManager::HARD_CURRENCY), 10 - c.price);
        EXPECT_EQ(Saved(kCoins) - savedCoins, c.asked - c.held);
        EXPECT_EQ(Saved(ResourceManager::HARD_CURRENCY) - savedGems, -c.price);
        EXPECT_EQ(session_.properties->hardSpendActions, nullptr);
        while (KXGUI::GetInstance()->PeekGUIScreen()) KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(InsufficientModesTest, APremiumPriceThePlayerCannotPayEndsAtThePromptWhoseCancelRunsOnce) {
    // 150 coins cost 2 gems, so one gem is just too few.
    Hold(ResourceManager::HARD_CURRENCY, 1);
    Open(R"({"3": 150})");
    Press("shopping_button");
    // The first entry comes from Open and the second from the press: instead of a pending spend,
    // the dialog requests its own mode again.
    EXPECT_EQ(Queued(), (Strings{"InsufficientDialog (new)", "InsufficientDialog (new)"}));
    // The same mode again, now for the premium price, sends the player to the prompt.
    insufficient_.OnEnter(session_);
    EXPECT_EQ(Queued(),
              (Strings{"InsufficientDialog (new)", "InsufficientDialog (new)", "GetJelly (new)"}));
    getJelly_.OnEnter(session_);
    Press("cancel_button");
    // The road passed through the insufficient mode twice, yet the caller's cancel is noted once.
    EXPECT_EQ(events_, (Strings{"sound OpenMenu", "cancel"}));
    EXPECT_EQ(Held(ResourceManager::HARD_CURRENCY), 1);
    EXPECT_EQ(Held(kCoins), 0);
    // The prompt took all it was given.
    for (const char* key :
         {"jelly_message_title", "jelly_message", "jelly_question", "jelly_message_ok_label",
          "jelly_message_cancel_label", "jelly_message_ok_action", "jelly_message_cancel_action"})
        EXPECT_TRUE(session_.PeekAsyncRequest(key).IsNull()) << key;
}

TEST_F(InsufficientModesTest, MissingGemsGoStraightToThePromptWhoseAcceptOpensThePremiumTab) {
    // Key "2" is gems and "3" is coins, and both are missing. The gems decide the road: the prompt
    // is queued on entry, without any button press.
    Open(R"({"2": 5, "3": 300})");
    EXPECT_EQ(Queued(), (Strings{"InsufficientDialog (new)", "GetJelly (new)"}));
    // No dialog offering the 300 coins was built.
    EXPECT_EQ(session_.properties->insufficientDialog, nullptr);
    // Peeking leaves the texts posted. They must be read before getJelly_ is entered, since the
    // prompt takes them out of the mailbox.
    auto Posted = [this](const char* key) {
        const Value value = session_.PeekAsyncRequest(key);
        return value.IsString() ? value.AsString() : "<none>";
    };
    EXPECT_EQ(Posted("jelly_message_title"), Language::Get("!!PREFAB_GET") + " Gems");
    EXPECT_EQ(Posted("jelly_message"), Language::Get("!!PREFAB_NO_JELLY"));
    EXPECT_EQ(Posted("jelly_question"), Language::Get("!!PREFAB_WANT_JELLY"));
    EXPECT_EQ(Posted("jelly_message_ok_label"), Language::Get("!!PREFAB_BUY_JELLY"));
    EXPECT_EQ(Posted("jelly_message_cancel_label"), Language::Get("!!PREFAB_CANCEL"));
    // The prompt offers its accept button, which takes the player to the store.
    getJelly_.OnEnter(session_);
    KXGUIScreen* prompt = KXGUI::GetInstance()->PeekGUIScreen();
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(prompt->FindChild("okay_button"), nullptr);
    EXPECT_TRUE(prompt->FindChild("okay_button")->IsActive());
    Press("okay_button");
    // Accepting the prompt also runs the caller's cancel: the player leaves for the store, so the
    // action that lacked the gems is given up.
    EXPECT_EQ(events_, (Strings{"sound OpenMenu", "cancel"}));
    EXPECT_EQ(Take("target_store_tab"), "rmt");
    EXPECT_EQ(Take("store_open_type"), "store_open_need_currency_redirect");
    EXPECT_EQ(Queued(), (Strings{"InsufficientDialog (new)", "GetJelly (new)", "Shopping (new)"}));
}

TEST_F(InsufficientModesTest, TheDialogsCancelAndAMissingCostLeaveWithNothingSpent) {
    // Ten gems would cover the 2 that 150 coins cost, so the unchanged balance below comes from
    // the cancel and not from a lack of gems.
    Hold(ResourceManager::HARD_CURRENCY, 10);
    Open(R"({"3": 150})");
    Press("nevermind_button");
    EXPECT_EQ(events_, (Strings{"sound CloseMenu", "cancel"}));
    EXPECT_EQ(Held(ResourceManager::HARD_CURRENCY), 10);

    events_.clear();
    // Just the item name is posted again, without a cost, so this entry takes the failure branch.
    session_.AddAsyncResponse("insufficient_itemname", Value("House"));
    insufficient_.OnEnter(session_);
    // The queue is not cleared between the two visits, so this list covers both and holds a single
    // return to play.
    EXPECT_EQ(Queued(), (Strings{"InsufficientDialog (new)", "Playing (new)"}));
    EXPECT_NE(LogCapture::ConsoleLog().find("Error occurred, we are failing out of the "
                                            "insufficient dialog due to a missing cost"),
              std::string::npos);
    // With no cost neither callback runs and no sound plays.
    EXPECT_TRUE(events_.empty());
}

// A rush of 10 gems with none held: accepting the bubble leads through the missing resources
// to the prompt, whose cancel runs the rush's own cancel once; the pending spend is gone from the
// moment the passthrough is left.
TEST_F(InsufficientModesTest, AnUnaffordableRushEndsAtThePromptAndItsCancelRunsOnce) {
    // The spend is put into the properties directly, as if a rush had asked for it. Its cost is a
    // function, asked for when needed; this one ignores its argument and gives 10 gems.
    session_.properties->hardSpendActions = std::make_shared<Session::HardSpendActions>(
        Note("execute"), [](uint64_t) { return CostOf(R"({"2": 10})"); }, "Rush", 9,
        Note("complete"), Note("cancel"), [](bool, const CostPtr&) {}, platform::Vector2(5, 5));
    confirm_.OnEnter(session_);
    Press("okay_button");
    confirm_.OnLeave(session_);
    // Leaving the bubble must not clear the spend, because the passthrough still has to read it.
    EXPECT_NE(session_.properties->hardSpendActions, nullptr);
    passthrough_.OnEnter(session_);
    passthrough_.OnLeave(session_);
    EXPECT_EQ(session_.properties->hardSpendActions, nullptr);
    insufficient_.OnEnter(session_);
    getJelly_.OnEnter(session_);
    Press("cancel_button");
    EXPECT_EQ(Queued(), (Strings{"HardSpendPassthrough (same)", "InsufficientDialog (new)",
                                 "GetJelly (new)"}));
    // Neither "execute" nor "complete" appears: the failed payment is reported as unpaid, and the
    // rush's cancel waits until the prompt is cancelled.
    EXPECT_EQ(events_, (Strings{"confirm 10 unpaid", "sound Error", "sound OpenMenu", "cancel"}));
    EXPECT_EQ(Held(ResourceManager::HARD_CURRENCY), 0);
}

}  // namespace
}  // namespace town::test
