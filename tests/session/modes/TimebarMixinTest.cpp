// The handlers one timebar is given: its finish only for the selection it was shown for and
// never against guided play, its rush stored as the premium spend at the falling price, its
// close kept to its own use of a pooled bar, and the namebar's finish and close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/NamebarMixin.h"
#include "session/modes/TimebarMixin.h"
#include "support/RecordingWorldBars.h"
#include "support/ScopedService.h"
#include "world/behaviours/BehaviourFixture.h"

namespace town::test {
namespace {

using Changes = std::vector<std::string>;

// Runs the handlers a mixin hands to its bar directly, with no real bar on screen: a recording bar
// service keeps each request and bar in a shared log, and the tests call onFinish and onRush from
// there. Results are read from the session's queue of state changes, the game's selection, the
// stored hard spend and the recorded bar's counters. A test first selects a building, then
// activates the mixin on it, then fires a handler. The queue keeps what was read until it is
// drained, so a test that checks a later change must drain the earlier one first.
class TimebarMixinTest : public BehaviourFixture {
  protected:
    // The base fixture must run first, because it provides world_. The game and the simulation are
    // lent through shared pointers with empty deleters: the fixture keeps owning both, and a
    // normal deleter would destroy them a second time.
    void SetUp() override {
        BehaviourFixture::SetUp();
        session_.SetTheGame(std::shared_ptr<Game>(&game_, [](Game*) {}));
        game_.simulation = std::shared_ptr<Simulation>(world_.get(), [](Simulation*) {});
        bars_ = std::make_unique<ScopedService<WorldBarService>>(
            std::make_unique<RecordingWorldBars>(log_));
    }
    // Undoes SetUp in reverse. The stored spend goes before the world because its closures may
    // still refer to buildings in it, and the borrowed simulation pointer is dropped before the
    // base fixture tears its world down.
    void TearDown() override {
        bars_.reset();
        session_.properties->hardSpendActions.reset();
        game_.simulation.reset();
        session_.SetTheGame(nullptr);
        BehaviourFixture::TearDown();
    }
    // A selected building whose 100 s timer ends in 50 s, priced 10 to rush.
    Simulated& Selected(const std::string& id) {
        // Half of the 100 s is left at kNow, so the falling price starts these tests at 10 * 50 /
        // 100 = 5.
        Simulated& building = Site(id, 60);
        Simulated::TimebarMixinArgs& args = building.timebarMixinArgs;
        args.hasTimebar = true;
        args.duration = 5;
        args.completeTime = kNow + 50;
        args.totalTime = 100;
        args.rushCost = Cost::FromDict(Json::Parse(R"({"2": 10})").AsDictionary());
        building.m_pNamebarMixinArgs.m_bHasNamebar = true;
        building.m_pNamebarMixinArgs.m_sName = id;
        // Replaces any earlier selection, so calling this for a second building is also how a test
        // moves the selection away from the first.
        game_.selected = &building;
        return building;
    }
    // Reads the queue without emptying it. A change that keeps the current context is marked in
    // the text, so one comparison covers both the state and how it is entered.
    Changes Queued() const {
        Changes names;
        for (const auto& change : session_.QueuedStateChanges())
            names.push_back(change.state + (change.changeContext ? "" : " (same context)"));
        return names;
    }
    void Drain() { session_.ProcessStateChanges(); }

    std::shared_ptr<RecordingWorldBars::Log> log_ = std::make_shared<RecordingWorldBars::Log>();
    std::unique_ptr<ScopedService<WorldBarService>> bars_;
    Session::TimebarMixin mixin_;
};

TEST_F(TimebarMixinTest, TheFinishGoesBackToPlayOnlyForTheSelectionItWasShownFor) {
    Simulated& house = Selected("house");
    ASSERT_TRUE(mixin_.ActivateOnSelected(session_, house, 0));
    ASSERT_EQ(log_->timebars.size(), 1u);
    const WorldBar::TimebarRequest& request = log_->timebars[0];
    EXPECT_EQ(request.completeTime, kNow + 50);
    EXPECT_EQ(request.totalTime, 100u);
    EXPECT_EQ(mixin_.sceneObjectID, "Timebar_1");

    // The timer belongs to the house, but the player now has another building selected. Leaving
    // for play here would take that selection away.
    Simulated& other = Selected("other");
    request.onFinish();
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(game_.selected, &other);

    // The same handler works once the house is selected again: it checks the selection when it is
    // called, and the ignored call did not use it up.
    game_.selected = &house;
    request.onFinish();
    EXPECT_EQ(Queued(), Changes{"Playing"});
    EXPECT_EQ(game_.selected, nullptr);
}

TEST_F(TimebarMixinTest, GuidedPlayHoldsTheHandlersOfAnObjectItLeavesOut) {
    Simulated& house = Selected("house");
    ASSERT_TRUE(mixin_.ActivateOnSelected(session_, house, 0));
    const WorldBar::TimebarRequest& request = log_->timebars[0];
    world_->WhitelistSimulated(9999);  // guidance on, for another object
    request.onFinish();
    request.onRush();
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(session_.properties->hardSpendActions, nullptr);

    // The house itself is still not whitelisted. The flag on its bar alone is enough to let the
    // finish through.
    log_->bars[0]->rushWhitelisted = true;  // guidance points at the rush button
    request.onFinish();
    EXPECT_EQ(Queued(), Changes{"Playing"});
}

TEST_F(TimebarMixinTest, TheRushIsStoredAsASpendAtTheFallingPriceAndTheBarGoes) {
    Simulated& house = Selected("house");
    int executed = 0;
    std::vector<bool> logged;
    // The counters stand in for the real rush: the first closure counts executions, the second is
    // an empty cancel, and the last records whether the spend was affordable.
    house.rushParameters = std::make_shared<Simulated::RushParameters>(
        [&](Session&) { ++executed; }, [](Session&) {}, nullptr, "House", 10,
        [&](Session&, const CostPtr&, bool canAfford) { logged.push_back(canAfford); },
        platform::Vector2());
    ASSERT_TRUE(mixin_.ActivateOnSelected(session_, house, 0));
    log_->bars[0]->rushAt = platform::Vector2(120, 80);
    // Clears the selection so that the later check proves the rush handler selects the house again
    // by itself.
    game_.selected = nullptr;
    log_->timebars[0].onRush();

    const auto& spend = session_.properties->hardSpendActions;
    ASSERT_NE(spend, nullptr);
    EXPECT_EQ(spend->subjectText, "House");
    EXPECT_EQ(spend->subjectDID, 10);
    EXPECT_EQ(spend->screenPosition, platform::Vector2(120, 80));
    // The cost is a function of time, not a fixed amount: 50 of 100 s left gives 10 * 50 / 100 =
    // 5, and at kNow + 50 nothing is left, so it is free.
    EXPECT_EQ(spend->cost(kNow)->ToDict()->Get("2").AsInt32(), 5);
    EXPECT_EQ(spend->cost(kNow + 50)->ToDict()->Get("2").AsInt32(), 0);
    // Called by the test in place of the confirm window. The count of exactly 1 afterwards shows
    // that pressing rush did not execute anything by itself.
    spend->execute();
    spend->logSpend(true, spend->cost(kNow));
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(logged, std::vector<bool>{true});
    EXPECT_EQ(game_.selected, &house);
    EXPECT_EQ(Queued(), Changes{"HardSpendConfirm (same context)"});
    EXPECT_EQ(log_->bars[0]->completeActionsRemoved, 1);
    EXPECT_EQ(log_->bars[0]->closes, 1);

    // Removes the confirm change from the queue, so that the next check sees just what the cancel
    // adds.
    Drain();
    spend->cancel();  // declined: back to play, the rush cancelled, no selection
    EXPECT_EQ(Queued(), Changes{"Playing"});
    EXPECT_EQ(game_.selected, nullptr);
}

TEST_F(TimebarMixinTest, ABarTakenAgainFromThePoolIsNoLongerTheMixinsToClose) {
    Simulated& house = Selected("house");
    ASSERT_TRUE(mixin_.ActivateOnSelected(session_, house, 0));
    std::shared_ptr<RecordingWorldBars::Bar> bar = log_->bars[0];
    EXPECT_TRUE(mixin_.IsActive());
    mixin_.Extend();
    EXPECT_EQ(bar->extends, 1);

    // A changed setup count is how the mixin notices that its bar now serves someone else,
    // although it still holds the same bar object. Closing or extending it then would disturb the
    // other object's bar.
    bar->setups = 2;  // ended by itself and set up for another object
    EXPECT_FALSE(mixin_.IsActive());
    mixin_.Deactivate(session_);
    mixin_.Extend();
    EXPECT_EQ(bar->closes, 0);
    EXPECT_EQ(bar->extends, 1);

    // A new activation takes a second bar and makes the mixin its owner again, so this Deactivate
    // does reach the bar.
    ASSERT_TRUE(mixin_.ActivateOnSelected(session_, house, 0));
    mixin_.Deactivate(session_);
    EXPECT_EQ(log_->bars[1]->closes, 1);
}

TEST_F(TimebarMixinTest, TheNamebarShowsTheNameAndItsFinishDropsTheSelection) {
    Simulated& house = Selected("house");
    Session::NamebarMixin namebar;
    // Without the flag no bar is requested at all, which the later count of one namebar confirms.
    house.m_pNamebarMixinArgs.m_bHasNamebar = false;
    EXPECT_FALSE(namebar.ActivateOnSelected(session_, house, 0));
    house.m_pNamebarMixinArgs.m_bHasNamebar = true;
    ASSERT_TRUE(namebar.ActivateOnSelected(session_, house, 0));
    ASSERT_EQ(log_->namebars.size(), 1u);
    EXPECT_EQ(log_->namebars[0].name, "house");
    EXPECT_EQ(log_->namebars[0].pTaskCharacterDIDs, nullptr);
    EXPECT_EQ(namebar.m_sSceneObjectID, "Namebar_1");
    log_->namebars[0].onFinish();
    EXPECT_EQ(Queued(), Changes{"Playing"});
    EXPECT_EQ(game_.selected, nullptr);
    // The finish handler leaves the bar open. The single close counted below comes from this call.
    namebar.Deactivate(session_);
    EXPECT_EQ(log_->bars[0]->closes, 1);
    EXPECT_FALSE(namebar.IsActive());
}

}  // namespace
}  // namespace town::test
