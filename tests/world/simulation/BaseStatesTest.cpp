// The default bases of world-object states and the disabled state, run on test objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "session/Session.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/ObjectStepper.h"
#include "support/TestStates.h"
#include "support/WorldBlueprints.h"
#include "world/simulation/SimulatedDisabled.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/AbortCommand.h"
#include "world/simulation/commands/CompleteCommand.h"

namespace town::test {
namespace {

using Journal = std::vector<std::string>;

class BaseStatesTest : public FakeClockTest {
  protected:
    LogCapture logs_;
    Simulation world_;
    Session session_;
    ObjectStepper objects_{world_, session_};
};

TEST_F(BaseStatesTest, DefaultStepNeverFinishesAndDefaultLeaveDoesNothing) {
    // A building state that overrides only Enter: its object stays however long it runs, and
    // a transition out of it passes through the default Leave and UpdateControls untouched.
    class EnterOnly : public Simulated::StateActionBuildingDefault {
      public:
        void Enter(Simulation&, Simulated& simulated) override { simulated.command = nullptr; }
    };
    auto resting = std::make_shared<EnterOnly>();
    auto done = std::make_shared<WaitingState>("done");
    auto machine =
        WorldBlueprints::Machine({resting, done}, {{resting, Command::TYPE::COMPLETE, done}});
    Simulated& object =
        objects_.Add(WorldBlueprints::Make(EntityType::BUILDING, 1001, machine, resting), "b");

    for (int step = 0; step < 20; ++step) {
        EXPECT_EQ(objects_.Step(), 0);
        FakeTime().Advance(1.0);
    }
    resting->UpdateControls(world_, object);
    world_.Router().Send(CompleteCommand::Create(object.Id(), object.Id()));
    EXPECT_EQ(objects_.Step(), 0);
    EXPECT_EQ(object.Action(), done.get());
    EXPECT_TRUE(objects_.Holds(object));
}

TEST_F(BaseStatesTest, DisabledStateRemovesItsObjectAtItsStep) {
    Journal journal;
    auto waiting = std::make_shared<WaitingState>("waiting", &journal);
    StateActionPtr disable = Simulated::Disabled::Disable;
    auto machine =
        WorldBlueprints::Machine({waiting, disable}, {{waiting, Command::TYPE::ABORT, disable}});
    auto blueprint = WorldBlueprints::Make(EntityType::DEBRIS, 9, machine, waiting);

    // Entered by a command: the command is cleared and the object goes in that step.
    Simulated& byCommand = objects_.Add(blueprint, "by-command");
    // Entered directly: the object goes at its next step.
    Simulated& direct = objects_.Add(blueprint, "direct");
    direct.command = AbortCommand::Create(direct.Id(), direct.Id());
    direct.EnterInitialState(disable.get(), world_);
    EXPECT_EQ(direct.command, nullptr);
    EXPECT_EQ(direct.Action(), Simulated::Disabled::Disable.get());
    EXPECT_TRUE(objects_.Holds(direct));

    world_.Router().Send(AbortCommand::Create(byCommand.Id(), byCommand.Id()));
    EXPECT_EQ(objects_.Step(), 2);
    EXPECT_FALSE(objects_.Holds(byCommand));
    EXPECT_FALSE(objects_.Holds(direct));
    EXPECT_EQ(journal, (Journal{"enter:waiting", "enter:waiting", "leave:waiting"}));
}

}  // namespace
}  // namespace town::test
