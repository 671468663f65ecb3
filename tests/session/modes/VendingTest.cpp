// The vendor window's mode over the demo town on the start-up road: restocks on the first visit
// and when a restock time comes (and only for a vendor that is selected), purchases summed into
// one drop set handed out once the window is really left, the insufficient-resources round trip,
// the prorated restock rush, the leave for a task character, and each purchase's reward reaching
// the live and the saved game once across a save and reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/vending/VendingDecorator.h"
#include "economy/vending/VendingInstance.h"
#include "economy/vending/VendingManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/services/ManualTimerScheduler.h"
#include "presentation/KXCamera.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/SessionState.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/TaskCharacterSteps.h"
#include "session/modes/Vending.h"
#include "support/LogCapture.h"
#include "support/TownScript.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

// Resource ids first, as Live and AmountOf take them, then the dids that Find looks up. kBakery
// has to match the literal did 20 in the SetUp script and in the place step of the reload test.
constexpr int32_t kJelly = 2;
constexpr int32_t kCoins = 3;
constexpr int32_t kBakery = 20;
constexpr int32_t kGardener = 201;

// Each test gets its own freshly started town with a placed bakery. The helpers drive it frame by
// frame and read results from the live managers, the observer's records and the saved dictionary.
class VendingTest : public ::testing::Test {
  protected:
    // The manual scheduler becomes the current one before the script is built and run, so whatever
    // the start-up road schedules through the current scheduler lands in timers_.
    void SetUp() override {
        platform::TimerScheduler::SetCurrent(timers_);
        script_ = std::make_unique<TownScript>(Json::Parse(R"({
            "seed": 1, "clock": 1577836800, "dt": 0.1, "player": "vendor", "road": true,
            "steps": [
              {"do": "new_game"},
              {"do": "place", "did": 20, "x": 300, "y": 200, "as": "bakery"},
              {"do": "start_dialogs"},
              {"do": "wait", "frames": 5}]})")
                                                   .AsDictionary());
        script_->Run();
    }
    // The town is destroyed while its scheduler is still the current one, and only then is the
    // global pointer cleared for the next test.
    void TearDown() override {
        script_.reset();
        platform::TimerScheduler::SetCurrent(nullptr);
    }

    Game& TheGame() { return script_->TheGame(); }
    Session& TheSession() { return script_->Town().TheSession(); }
    // Null when the town holds no such object, which the reload test uses to decide whether to
    // place the stall again. Callers that dereference the result need the object to be there
    // already.
    Simulated* Find(int32_t did) {
        return TheGame().simulation->FindSimulated(std::optional<int32_t>(did));
    }
    // Moves the manual timers by 100 after each town frame, so frames and timers advance together
    // and a timer that comes due fires between two frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            script_->Town().Frame();
            timers_->Advance(100);
        }
    }
    // Runs the same step again, with a frame between tries, until RunStep reports it done. Nothing
    // caps the tries, so the step has to be one that can finish in the current mode.
    void Step(const char* json) {
        DictPtr step = Json::Parse(json).AsDictionary();
        while (!script_->RunStep(step)) Frames(1);
    }
    // Finds the current state object in the registry to get its registered name, the one
    // ChangeState takes, such as "vending". ToString has another form, so it serves only for a
    // state that is not in the table.
    std::string Mode() {
        const Session::State* current = TheSession().TheState();
        for (const Session::RegisteredState& row : Session::States())
            if (row.state == current) return row.name;
        return current ? current->ToString() : "none";
    }
    // The window of the vendor, as its selection transition opens it.
    void Open(int32_t did) {
        // The selection has to be set before the change is requested: entering the mode without a
        // selected vendor leads straight back to Playing.
        TheGame().selected = Find(did);
        TheSession().ChangeState("vending", true);
        Frames(2);
        // A fatal assertion ends only the function it stands in, so the calling test runs on after
        // a failure here.
        ASSERT_EQ(Mode(), "vending");
    }
    void Close() {
        Step(R"({"do": "back"})");
        Frames(2);
    }
    // Counts the records of the trigger gathered so far, not those since the window opened. Tests
    // that act repeatedly therefore take a count first and compare against it.
    int Count(const std::string& trigger) {
        const std::vector<std::string>& types = script_->Town().Observer().types;
        return static_cast<int>(std::count(types.begin(), types.end(), trigger));
    }
    int32_t Live(int32_t resource) { return TheGame().resourceManager->Query(resource); }
    // earned - spent in the saved game.
    int32_t Saved(int32_t resource) {
        // Goes to the gameState dictionary rather than the live managers, so the result can run
        // ahead of Live while bought goods are still waiting as drops. A row with 500 earned and
        // 120 spent gives 380.
        const DictPtr farm = MVUtils::LoadDict(TheGame().gameState, "farm");
        for (const Value& entry : *MVUtils::LoadList(farm, "resources", ListKind::Any)) {
            const DictPtr row = entry.AsDictionary();
            if (MVUtils::LoadInt(row, "did") == resource)
                return MVUtils::LoadInt(row, "amount_earned") -
                       MVUtils::LoadInt(row, "amount_spent");
        }
        // A resource without a row in the list counts as zero.
        return 0;
    }
    // The first general offer with units left whose price is coins alone.
    VendingInstancePtr CoinOffer(int32_t did) {
        // The table can be null for a vendor without offers, and a slot can be empty or sold out;
        // those are passed over. Leaving out prices with jelly matters because such an offer would
        // open the confirmation instead of being bought at once.
        const VendingManager::SlotTable* offers =
            TheGame().vendingManager->GetVendingInstances(Find(did)->Id());
        if (!offers) return nullptr;
        for (const auto& [slot, offer] : *offers)
            if (offer && offer->remaining > 0 && offer->cost && offer->cost->AmountOf(kCoins) > 0 &&
                offer->cost->AmountOf(kJelly) == 0)
                return offer;
        return nullptr;
    }
    // The product a unit of the offer gives.
    int32_t ProductOf(const VendingInstance& offer) {
        // Generates a reward from the offer's stock and takes the first resource in it. That names
        // the product only if the stock gives one kind of resource, and the reward must hold at
        // least one.
        return TheGame()
            .vendingManager->GetStock(offer.stockId)
            ->GenerateReward(*TheGame().simulation)
            ->ResourceAmounts()
            ->begin()
            ->first;
    }
    // Taps the named button of the screen on top.
    static void Press(const std::string& name) {
        // Only the top screen is searched, so the dialog must already have been entered; tests run
        // frames and check Mode before pressing.
        KXGUIScreen* top = KXGUI::GetInstance()->PeekGUIScreen();
        ASSERT_NE(top, nullptr);
        // The cast gives null both when no child has the name and when the child is not a button,
        // so the one assertion below covers both.
        auto button = std::dynamic_pointer_cast<KXGUIButton>(top->FindChild(name));
        ASSERT_NE(button, nullptr) << name;
        button->MockClick();
    }
    void CollectDrops() {
        // Marking the drops is only the start. The 120 frames give them time to finish and be
        // credited, so Live is read after this helper and not before.
        TheGame().dropManager->MarkForClearCurrentDrops();
        Frames(120);
    }

    // Declared before script_ and so destroyed after it, which keeps the scheduler alive for as
    // long as the town.
    std::shared_ptr<platform::ManualTimerScheduler> timers_ =
        std::make_shared<platform::ManualTimerScheduler>();
    std::unique_ptr<TownScript> script_;
};

TEST_F(VendingTest, WithoutAVendorSelectedTheWindowLeadsBackToPlay) {
    struct Case {
        const char* name;
        // A did to select, or 0 for no selection, which becomes a null pointer in the loop.
        int32_t selected;
        const char* line;
    };
    const Case cases[] = {
        {"nothing selected", 0, "attempted to transition to Vending without a selected entity"},
        {"a resident selected", kGardener,
         "attempted to transition to Vending without a valid vendor target none"},
    };
    // The flag is static and outlives this test, so its old value is put back at the end. Only
    // EXPECT checks stand in between, since a failed ASSERT would return with the flag still
    // changed.
    const bool console = KXSettings::ConsoleLoggingEnabled;
    KXSettings::ConsoleLoggingEnabled = true;  // the debug lines are checked
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TheGame().selected = c.selected ? Find(c.selected) : nullptr;
        TheSession().ChangeState("vending", true);
        Frames(2);
        EXPECT_EQ(Mode(), "Playing");
        bool logged = false;
        for (const LogCapture::Line& line : log.Lines()) logged |= line.text == c.line;
        EXPECT_TRUE(logged);
        // The mode turned back before it built its window.
        EXPECT_EQ(TheSession().properties->vendorScreen, nullptr);
    }
    KXSettings::ConsoleLoggingEnabled = console;
}

TEST_F(VendingTest, TheFirstVisitRestocksBothKindsAndTwoPurchasesMakeOneDropSetOnClose) {
    Open(kBakery);
    // General and special offers both fall due on the first visit, yet one record covers them: the
    // two checks below find both kinds filled after a single action.
    EXPECT_EQ(Count("RestockVendorAction"), 1);
    const Identity bakery = Find(kBakery)->Id();
    ASSERT_NE(TheGame().vendingManager->GetVendingInstances(bakery), nullptr);
    EXPECT_NE(TheGame().vendingManager->GetSpecialInstance(bakery), nullptr);
    // The world stands still behind the frozen picture; the next frames restock nothing more.
    ASSERT_NE(TheSession().TheCamera, nullptr);
    EXPECT_TRUE(TheSession().TheCamera->ScreenBufferOn());
    const double worldTime = TheGame().simulation->Time();
    Frames(5);
    EXPECT_EQ(TheGame().simulation->Time(), worldTime);
    EXPECT_EQ(Count("RestockVendorAction"), 1);

    VendingInstancePtr offer = CoinOffer(kBakery);
    ASSERT_NE(offer, nullptr);
    const int32_t price = offer->cost->AmountOf(kCoins);
    const int32_t units = offer->remaining;
    const int32_t coins = Live(kCoins);
    // A price without jelly is paid at once, with no confirmation. Each call buys one unit, so 500
    // coins and a price of 25 leave 450. The offer must start with two units and the town with
    // coins for both.
    Session::Vending::CheckInstanceForJelly(TheSession(), offer);
    Session::Vending::CheckInstanceForJelly(TheSession(), offer);
    EXPECT_EQ(Count("VendingAction"), 2);
    EXPECT_EQ(offer->remaining, units - 2);
    EXPECT_EQ(Live(kCoins), coins - 2 * price);
    EXPECT_EQ(Mode(), "vending");
    // Taken after the purchases but before the close, so the difference below counts only what
    // leaving the window hands out.
    const size_t dropsBefore = TheGame().dropManager->PendingItemDrops().size();

    Close();
    EXPECT_EQ(Mode(), "Playing");
    EXPECT_FALSE(TheSession().TheCamera->ScreenBufferOn());
    EXPECT_GT(TheGame().simulation->Time(), worldTime);
    EXPECT_EQ(TheSession().properties->reward, nullptr);
    EXPECT_EQ(TheGame().selected, nullptr);
    // Two units of one product: one drop each, thrown together.
    EXPECT_EQ(TheGame().dropManager->PendingItemDrops().size() +
                  TheGame().dropManager->ItemDrops().size() - dropsBefore,
              2u);
}

TEST_F(VendingTest, APurchaseThenTheInsufficientDialogThenACloseStillDropsTheEarlierPurchase) {
    Open(kBakery);
    VendingInstancePtr offer = CoinOffer(kBakery);
    ASSERT_NE(offer, nullptr);
    const int32_t product = ProductOf(*offer);
    const int32_t held = Live(product);
    Session::Vending::Purchase(TheSession(), offer);
    ASSERT_NE(TheSession().properties->reward, nullptr);

    // Too poor for the next unit.
    TheGame().resourceManager->Spend(kCoins, Live(kCoins), TheGame());
    // All coins are gone and CoinOffer returns only prices above zero, so this purchase has to be
    // refused whatever the offer costs. No second VendingAction is recorded.
    Session::Vending::Purchase(TheSession(), offer);
    EXPECT_EQ(Count("VendingAction"), 1);
    // The flag marks the coming change as a hand-off to the dialog and not a real leave, so the
    // reward collected so far stays with the session.
    EXPECT_TRUE(TheSession().properties->transitionSilently);
    Frames(2);
    EXPECT_EQ(Mode(), "InsufficientDialog");
    // Declined: back to the window, the purchase still kept.
    Press("nevermind_button");
    Frames(3);
    EXPECT_EQ(Mode(), "vending");
    ASSERT_NE(TheSession().properties->reward, nullptr);

    Close();
    EXPECT_EQ(Mode(), "Playing");
    CollectDrops();
    // One unit and not two: the refused purchase adds nothing to the reward.
    EXPECT_EQ(Live(product), held + 1);
}

TEST_F(VendingTest, APremiumPriceIsConfirmedFirstAndPaidOnlyWhenAccepted) {
    struct Case {
        const char* name;
        const char* button;
        int bought;
    };
    // Both cases run in the same town, so the second one starts from whatever the first left
    // behind.
    const Case cases[] = {
        {"accepted", "okay_button", 1},
        {"declined", "cancel_button", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(kBakery);
        // The special offer's price is premium currency alone.
        VendingInstancePtr special =
            TheGame().vendingManager->GetSpecialInstance(Find(kBakery)->Id());
        ASSERT_NE(special, nullptr);
        const int32_t price = special->cost->AmountOf(kJelly);
        ASSERT_GT(price, 0);
        // Topping up by the full price makes sure the jelly suffices in each case; otherwise the
        // road could lead to the insufficient-resources dialog instead of the confirmation.
        TheGame().resourceManager->Add(kJelly, price, TheGame());
        const int32_t jelly = Live(kJelly);
        const int sold = Count("VendingAction");
        Session::Vending::CheckInstanceForJelly(TheSession(), special);
        // Asking for the confirmation charges nothing yet; the same balance is the baseline for
        // the check after the button.
        EXPECT_EQ(Live(kJelly), jelly);
        EXPECT_TRUE(TheSession().properties->transitionSilently);
        Frames(2);
        ASSERT_EQ(Mode(), "HardSpendConfirm");
        Press(c.button);
        Frames(3);
        EXPECT_EQ(Mode(), "vending");
        EXPECT_EQ(Count("VendingAction"), sold + c.bought);
        // The factor bought covers both answers: with 8 jelly and a price of 3, accepting leaves 5
        // and declining leaves 8.
        EXPECT_EQ(Live(kJelly), jelly - c.bought * price);
        EXPECT_EQ(TheSession().properties->reward != nullptr, c.bought == 1);
        // Closing hands out and clears the kept reward. Without it the declined case would still
        // find the reward of the accepted one.
        Close();
    }
}

TEST_F(VendingTest, TheRestockRushIsProratedAndTheGeneralOffersRestockAfterIt) {
    Open(kBakery);
    VendingDecorator& vendor = *Find(kBakery)->GetEntity<VendingDecorator>();
    const uint64_t period = vendor.RestockPeriod();
    const uint64_t special = vendor.SpecialRestockTime();
    // Three quarters of the wait gone: a quarter of the price of 5, rounded up.
    vendor.SetRestockTime(MVUtils::EpochTime() + period / 4);
    TheGame().resourceManager->Add(kJelly, 10, TheGame());
    const int32_t jelly = Live(kJelly);
    Session::Vending::VendorRestockRush(TheSession());
    ASSERT_NE(TheSession().properties->hardSpendActions, nullptr);
    EXPECT_TRUE(TheSession().properties->transitionSilently);
    const std::shared_ptr<Session::HardSpendActions> spend =
        TheSession().properties->hardSpendActions;
    // A quarter of 5 is 1.25, which rounds up to 2. The amount stays 2 until the wait left falls
    // to a fifth of the period, so a little time passing since the restock time was set does not
    // change it.
    EXPECT_EQ(Session::HardSpendActions::PremiumAmount(spend->CostNow()), 2);
    EXPECT_EQ(spend->subjectText, "!!RESTOCK_STORE");
    EXPECT_EQ(spend->subjectDID, kBakery);
    // Nothing is charged before the player accepts.
    EXPECT_EQ(Live(kJelly), jelly);

    const int restocks = Count("RestockVendorAction");
    script_->Town().TakeEnteredStates();
    Frames(2);
    ASSERT_EQ(Mode(), "HardSpendConfirm");
    Press("okay_button");
    // Read before the frames that carry out the restock, so it is a lower bound for the moment of
    // restocking.
    const uint64_t accepted = MVUtils::EpochTime();
    Frames(4);
    EXPECT_EQ(Count("RushRestockAction"), 1);
    EXPECT_EQ(Live(kJelly), jelly - 2);
    EXPECT_EQ(Mode(), "vending");
    // The re-entered window's first frame restocks the general offers; the special one waits.
    EXPECT_EQ(Count("RestockVendorAction"), restocks + 1);
    // The restock happens somewhere in the four frames after the press, so the new time is held
    // between two clock readings, each plus one period, instead of being compared with one exact
    // value.
    EXPECT_GE(vendor.RestockTime(), accepted + period);
    EXPECT_LE(vendor.RestockTime(), MVUtils::EpochTime() + period);
    EXPECT_EQ(vendor.SpecialRestockTime(), special);
}

TEST_F(VendingTest, RestockingNeedsASelectedVendorWhoseTimeHasCome) {
    Open(kBakery);
    const int restocks = Count("RestockVendorAction");
    Simulated* bakery = Find(kBakery);
    VendingDecorator& vendor = *bakery->GetEntity<VendingDecorator>();
    struct Case {
        const char* name;
        Simulated* simulated;
        // Both offsets are in the clock's seconds from now: -10 is already past, 0 is due exactly
        // now, 10 is still to come.
        int64_t generalIn;
        int64_t specialIn;
        // The number of records expected, not the number of kinds restocked, so both kinds at once
        // still count as 1.
        int restocked;
    };
    // The offset 0 pins the boundary: a time equal to now has come. The first two cases are
    // overdue on both times, so only the missing or unsuitable object can hold the restock back.
    const Case cases[] = {
        {"no selection", nullptr, -10, -10, 0},
        {"an object that does not vend", Find(kGardener), -10, -10, 0},
        {"a vendor before its times", bakery, 10, 10, 0},
        {"a vendor whose general time has come", bakery, 0, 10, 1},
        {"a vendor whose special time has come", bakery, 10, -10, 1},
        {"both at once: one record", bakery, -10, -10, 1},
    };
    int expected = restocks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Signed, so that a negative offset can be added before the sum is cast back to the
        // unsigned restock time.
        const int64_t now = static_cast<int64_t>(MVUtils::EpochTime());
        vendor.SetRestockTime(static_cast<uint64_t>(now + c.generalIn));
        vendor.SetSpecialRestockTime(static_cast<uint64_t>(now + c.specialIn));
        Session::Vending::Restock(TheSession(), c.simulated, true);
        expected += c.restocked;
        EXPECT_EQ(Count("RestockVendorAction"), expected);
        // The next time counts from the moment of restocking, not from the old due time: with an
        // offset of -10 and a period of 3600 it is now + 3600, not now + 3590.
        if (c.restocked && c.generalIn <= 0) {
            EXPECT_EQ(vendor.RestockTime(), now + vendor.RestockPeriod());
        }
        if (c.restocked && c.specialIn <= 0) {
            EXPECT_EQ(vendor.SpecialRestockTime(), now + vendor.SpecialRestockPeriod());
        }
    }
    // The mode's own frame without a selection restocks nothing either.
    TheGame().selected = nullptr;
    // Zero is long past, so the missing selection is the only thing left that can prevent a
    // restock.
    vendor.SetRestockTime(0);
    Frames(2);
    EXPECT_EQ(Count("RestockVendorAction"), expected);
}

TEST_F(VendingTest, PickingATaskCharacterWithoutARunningTaskLeadsToPlayWithThePan) {
    Open(kBakery);
    TaskCharacterSteps::PickTaskCharacter(TheSession(), kGardener);
    EXPECT_TRUE(TheSession().properties->m_bAutoPanToSimulatedOnLeave);
    Frames(2);
    EXPECT_EQ(Mode(), "Playing");
    // An ordinary close leaves nothing selected, while this way out keeps the picked character
    // selected.
    EXPECT_EQ(TheGame().selected, Find(kGardener));
}

// Each unit's reward reaches the live game once and the saved game once: after the drops are
// collected, and when the app goes before the window is left.
TEST_F(VendingTest, EachPurchaseReachesTheLiveAndTheSavedGameOnceAcrossAReload) {
    struct Case {
        const char* name;
        bool leave;
    };
    const Case cases[] = {
        {"drops collected, then saved and reloaded", true},
        {"the app quits while the window is open", false},
    };
    // The second case goes on in the town that the first one reloaded, so held and coins are read
    // anew for each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reloaded town keeps only what the player bought; the stall is put down again.
        if (!Find(kBakery)) Step(R"({"do": "place", "did": 20, "x": 300, "y": 200})");
        Open(kBakery);
        VendingInstancePtr offer = CoinOffer(kBakery);
        ASSERT_NE(offer, nullptr);
        const int32_t product = ProductOf(*offer);
        const int32_t price = offer->cost->AmountOf(kCoins);
        const int32_t held = Live(product);
        const int32_t coins = Live(kCoins);
        // Live and saved amounts must agree at the start; otherwise the sums below could not show
        // that each purchase was counted exactly once.
        ASSERT_EQ(Saved(product), held);
        ASSERT_EQ(Saved(kCoins), coins);
        Session::Vending::Purchase(TheSession(), offer);
        Session::Vending::Purchase(TheSession(), offer);
        // The saved game is credited at the purchase, before any drop exists. With 4 held, Saved
        // gives 6 here while the live game still waits for its drops.
        EXPECT_EQ(Saved(product), held + 2);
        EXPECT_EQ(Saved(kCoins), coins - 2 * price);
        if (c.leave) {
            Close();
            CollectDrops();
            // Collecting brings the live amount up to the saved one. The saved amount must not
            // move again, as a second credit would turn 6 into 8.
            EXPECT_EQ(Live(product), held + 2);
            EXPECT_EQ(Saved(product), held + 2);
        }
        Step(R"({"do": "quit"})");
        Step(R"({"do": "load"})");
        Frames(2);
        // In the case that never closed the window no drops were collected, so the live amount
        // after loading can come only from the saved game.
        EXPECT_EQ(Live(product), held + 2);
        EXPECT_EQ(Saved(product), held + 2);
        EXPECT_EQ(Live(kCoins), coins - 2 * price);
        EXPECT_EQ(Saved(kCoins), coins - 2 * price);
    }
}

}  // namespace
}  // namespace town::test
