// The selected mode's timebars: the task unit's bar before the selected object's, what each
// remembers, no bar without a duration, and the construction bar opened while priming.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Exception.h"
#include "gamestate/Game.h"
#include "session/modes/TimebarGroup.h"
#include "support/RecordingWorldBars.h"
#include "support/ScopedService.h"
#include "world/behaviours/BehaviourFixture.h"
#include "world/simulation/commands/EmployCommand.h"

namespace town::test {
namespace {

class TimebarGroupTest : public BehaviourFixture {
  protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        // The fixture's game, not owned by the session.
        session_.SetTheGame(std::shared_ptr<Game>(&game_, [](Game*) {}));
        bars_ = std::make_unique<ScopedService<WorldBarService>>(
            std::make_unique<RecordingWorldBars>(log_));
    }
    void TearDown() override {
        bars_.reset();
        session_.SetTheGame(nullptr);
        BehaviourFixture::TearDown();
    }
    // A building whose bar runs for that many seconds.
    Simulated& WithBar(const std::string& id, float duration) {
        Simulated& building = Site(id, 60);
        building.timebarMixinArgs.hasTimebar = true;
        building.timebarMixinArgs.duration = duration;
        building.timebarMixinArgs.description = id;
        return building;
    }

    // Whose bars were asked for, by the owner's description.
    std::vector<std::string> BarsFor() const {
        std::vector<std::string> names;
        for (const auto& request : log_->timebars) names.push_back(request.description);
        return names;
    }

    std::shared_ptr<RecordingWorldBars::Log> log_ = std::make_shared<RecordingWorldBars::Log>();
    std::unique_ptr<ScopedService<WorldBarService>> bars_;
};

TEST_F(TimebarGroupTest, TheTaskUnitsBarComesFirstAndBothRememberTheSelection) {
    Simulated& unit = WithBar("unit", 5);
    Simulated& house = WithBar("house", 5);
    std::shared_ptr<Simulated> shared;
    for (const auto& s : world_->GetSimulateds())
        if (s.get() == &unit) shared = s;
    house.Variable().SetItem(Session::TimebarGroup::TASK_SRC_UNIT, Value::FromObject(shared));
    game_.selected = &house;
    Session::TimebarGroup group;
    group.ActivateOnSelected(session_);
    EXPECT_EQ(BarsFor(), (std::vector<std::string>{"unit", "house"}));
    EXPECT_EQ(group.taskAtBuildingTimebar->shownObject, &unit);
    EXPECT_EQ(group.taskAtBuildingTimebar->rememberedSelection, &house);
    EXPECT_EQ(group.timebar->shownObject, &house);
    EXPECT_EQ(group.timebar->rememberedSelection, &house);

    house.Variable().SetItem(Session::TimebarGroup::TASK_SRC_UNIT, Value("unit"));
    EXPECT_THROW(group.ActivateOnSelected(session_), InvalidCastException);
}

TEST_F(TimebarGroupTest, NoBarWithoutATimebarOrADuration) {
    Session::TimebarMixin mixin;
    Simulated& idle = WithBar("idle", 0);
    EXPECT_FALSE(mixin.ActivateOnSelected(session_, idle, 0));
    idle.timebarMixinArgs.duration = 5;
    idle.timebarMixinArgs.hasTimebar = false;
    EXPECT_FALSE(mixin.ActivateOnSelected(session_, idle, 0));
    EXPECT_TRUE(log_->timebars.empty());
    // Without a screen builder to make bars nothing is shown either.
    bars_.reset();
    ScopedService<WorldBarService> none(nullptr);
    idle.timebarMixinArgs.hasTimebar = true;
    EXPECT_FALSE(mixin.ActivateOnSelected(session_, idle, 0));
    EXPECT_EQ(mixin.shownObject, &idle);
}

TEST_F(TimebarGroupTest, PrimingAConstructionOpensItsBarOverTheBuilding) {
    world_->ModifyGameStateSimulated = [](Simulated&, const auto&) {};  // no saved game here
    Simulated& worker = Add(workerPrint, "worker");
    Simulated& building = Site("site", 60);
    world_->Router().Send(EmployCommand::Create(Identity::Null(), building.Id(), worker.Id()));
    Step(2);
    ASSERT_EQ(log_->timebars.size(), 1u);
    EXPECT_EQ(log_->timebars[0].completeTime, building.timebarMixinArgs.completeTime);
    EXPECT_EQ(game_.selected, nullptr);  // cleared again once the bar is open
}

}  // namespace
}  // namespace town::test
