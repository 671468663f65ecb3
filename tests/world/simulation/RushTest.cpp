// Rushing a timer: the prorated price, paying only what the player can afford, and the one
// COMPLETE that finishes the rushed timer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "support/EconomySheets.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/ObjectStepper.h"
#include "support/TestStates.h"
#include "support/WorldBlueprints.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/RushCommand.h"

namespace town::test {
namespace {

using Journal = std::vector<std::string>;
// The premium and soft currencies of the standard sheets.
constexpr int32_t kPremium = 2;
constexpr int32_t kGold = 3;

// An object that times 100 s, can be rushed at 10 premium, and records its states.
class RushTest : public EconomySheetsFixture {
  protected:
    void SetUp() override {
        EconomySheetsFixture::SetUp();
        platform::Clock::SetSource(clock_);
        LoadStandardSheets();
        MakeGame();
        objects_ = std::make_unique<ObjectStepper>(*game_->simulation, session_);

        rushCost_ = FixedCostRusher::CostOf(kPremium, 10);
        blueprint_ = TimedBlueprint(rushCost_);
    }
    // An object kind that times 100 s and rushes at cost.
    std::shared_ptr<Blueprint> TimedBlueprint(const CostPtr& cost) {
        timing_ = std::make_shared<SelfTimerState>("timing", 100, &journal_);
        rushing_ = std::make_shared<FixedCostRusher>("rushing", cost, &journal_);
        done_ = std::make_shared<WaitingState>("done", &journal_);
        auto machine = WorldBlueprints::Machine({timing_, rushing_, done_},
                                                {{timing_, Command::TYPE::RUSH, rushing_},
                                                 {timing_, Command::TYPE::COMPLETE, done_},
                                                 {rushing_, Command::TYPE::COMPLETE, done_},
                                                 {done_, Command::TYPE::COMPLETE, done_}});
        return WorldBlueprints::Make(EntityType::DEBRIS, 9, machine, timing_);
    }
    void TearDown() override {
        objects_.reset();
        platform::Clock::SetSource(nullptr);
        EconomySheetsFixture::TearDown();
    }

    // The player's premium balance set to amount, with the setting's triggers forgotten.
    void GivePremium(int32_t amount) { Give(kPremium, amount); }
    void Give(int32_t did, int32_t amount) {
        resources_->Add(did, amount - resources_->Query(did), *game_);
        observer_->triggers.clear();
    }

    Simulated& AddTimedObject() { return objects_->Add(blueprint_, "debris-1"); }

    // Sends the object its rush and takes it in the next step, with rush_percent written.
    void Rush(Simulated& object, float percent) {
        object.Variable().SetItem(Simulated::RUSH_PERCENT, percent);
        world().Router().Send(RushCommand::Create(object.Id()));
        objects_->Step();
    }

    Simulation& world() { return *game_->simulation; }

    LogCapture logs_;
    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    std::unique_ptr<ObjectStepper> objects_;
    Journal journal_;
    CostPtr rushCost_;
    std::shared_ptr<SelfTimerState> timing_;
    std::shared_ptr<FixedCostRusher> rushing_;
    std::shared_ptr<WaitingState> done_;
    std::shared_ptr<Blueprint> blueprint_;
};

TEST_F(RushTest, ChargesTheCostProratedByTheShareLeft) {
    struct Case {
        float percent;
        int32_t charged;
    };
    const Case cases[] = {
        {0.25f, 3}, {-0.5f, 0}, {1.7f, 10}, {0.0f, 0}, {0.01f, 1}, {1.0f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        GivePremium(50);
        objects_ = std::make_unique<ObjectStepper>(world(), session_);
        Simulated& object = AddTimedObject();
        Rush(object, c.percent);
        EXPECT_EQ(object.Action(), rushing_.get());
        EXPECT_EQ(resources_->Query(kPremium), 50 - c.charged);
        // A payable price is paid even when it comes to nothing.
        EXPECT_EQ(RecordedAmounts(), (std::vector<std::pair<std::string, int>>{{"2", -c.charged}}));
        // The kind's own cost stays as it was.
        EXPECT_EQ(rushCost_->ResourceAmounts()->at(kPremium), 10);
    }
}

TEST_F(RushTest, EnteringClearsTheHandTheControlsAndTheOffer) {
    GivePremium(50);
    Simulated& object = AddTimedObject();
    object.InteractionState().SetInteractions(true, true, true, true, nullptr, nullptr);
    object.rushParameters = std::make_shared<Simulated::RushParameters>(
        nullptr, nullptr, nullptr, "Rock", 9, nullptr, platform::Vector2());
    Rush(object, 0.5f);

    EXPECT_EQ(object.command, nullptr);
    EXPECT_EQ(object.rushParameters, nullptr);
    EXPECT_FALSE(object.InteractionState().IsSelectable());
    EXPECT_FALSE(object.InteractionState().HasClickCommandFunctionality());
    EXPECT_FALSE(object.InteractionState().IsGrabbable());
    EXPECT_FALSE(object.InteractionState().IsEditable());
}

TEST_F(RushTest, APlayerWhoCannotPayIsChargedNothingAndTheRushStillCompletes) {
    // Enough gold but too little premium: not even the affordable part is paid.
    auto cost = FixedCostRusher::CostOf(kPremium, 10);
    (*cost->ResourceAmounts())[kGold] = 20;
    blueprint_ = TimedBlueprint(cost);
    GivePremium(2);
    Give(kGold, 100);
    Simulated& object = AddTimedObject();
    Rush(object, 0.25f);
    EXPECT_EQ(resources_->Query(kPremium), 2);
    EXPECT_EQ(resources_->Query(kGold), 100);
    EXPECT_TRUE(RecordedAmounts().empty());
    objects_->Step();
    EXPECT_EQ(object.Action(), done_.get());
}

TEST_F(RushTest, ExactlyOneCompleteReachesTheRushedObject) {
    GivePremium(50);
    Simulated& object = AddTimedObject();
    // A second timer of the object with a property, and a COMPLETE from another sender.
    auto slotTimer = CompleteCommand::Create(object.Id(), object.Id());
    slotTimer->SetItem("slot_id", 2);
    world().Router().Send(slotTimer, 50);
    world().Router().Send(CompleteCommand::Create(Identity("other"), object.Id()), 150);

    Rush(object, 0.25f);
    for (int second = 0; second < 120; ++second) {
        objects_->Step();
        clock_->Advance(1.0);
    }
    EXPECT_EQ(journal_, (Journal{"enter:timing", "leave:timing", "enter:rushing", "leave:rushing",
                                 "enter:done"}));
    // Only the COMPLETE of another sender is left, still due later.
    EXPECT_EQ(world().Router().QueuedCount(), 1u);
}

TEST_F(RushTest, AMissingShareFailsBeforeAnythingIsCharged) {
    GivePremium(50);
    Simulated& object = AddTimedObject();
    object.rushParameters = std::make_shared<Simulated::RushParameters>(
        nullptr, nullptr, nullptr, "Rock", 9, nullptr, platform::Vector2());
    object.command = RushCommand::Create(object.Id());
    EXPECT_THROW(rushing_->Enter(world(), object), KeyNotFoundException);
    EXPECT_EQ(resources_->Query(kPremium), 50);
    // Nothing else happened either: the hand is kept and no COMPLETE ends the timer for free.
    EXPECT_NE(object.command, nullptr);
    objects_->Step();
    EXPECT_EQ(object.Action(), timing_.get());

    object.Variable().SetItem(Simulated::RUSH_PERCENT, "half");
    EXPECT_THROW(rushing_->Enter(world(), object), InvalidCastException);
    EXPECT_EQ(resources_->Query(kPremium), 50);
}

}  // namespace
}  // namespace town::test
