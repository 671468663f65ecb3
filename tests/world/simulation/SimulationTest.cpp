// The world's fixed-step loop on a fixed-step engine clock, and the life of its objects: made,
// registered, stepped, finished and removed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/LogSink.h"
#include "presentation/DisplayControllerFlags.h"
#include "presentation/IDisplayController.h"
#include "support/StateSprite.h"
#include "world/grid/Scene.h"
#include "world/grid/Terrain.h"
#include "world/grid/Waypoint.h"
#include "world/simulation/SimulationFixture.h"
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/GoHomeCommand.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {
namespace {

using platform::Vector2;
using platform::Vector3;
using test::StateJournal;
using test::WaitingState;
using test::WorldBlueprints;

// Runs a callback at the object's first step, then waits.
class OnceState : public WaitingState {
  public:
    // Takes the callback by value and moves it in, so the state owns it; what the callback
    // captures by reference must outlive the steps.
    OnceState(std::string name, std::function<void(Simulated&)> work, StateJournal* journal)
        : WaitingState(std::move(name), journal), work(std::move(work)) {}
    bool Simulate(Simulation&, Simulated& simulated, Session&) override {
        Note("simulate");
        // The member is emptied before the callback runs. A callback that throws is therefore not
        // called again when the step is repeated, which the broken-step test relies on.
        if (work) std::exchange(work, nullptr)(simulated);
        return false;
    }

  private:
    std::function<void(Simulated&)> work;
};

// Notes every step.
class CountingState : public WaitingState {
  public:
    using WaitingState::WaitingState;
    // Unlike a plain waiting state it leaves a journal line for each step, so tests can count how
    // often an object was stepped.
    bool Simulate(Simulation&, Simulated&, Session&) override {
        Note("simulate");
        return false;
    }
};

// Counts whole lines, so "simulate:counting" doesn't match a longer line that contains it.
int Count(const StateJournal& journal, const std::string& line) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

using SimulationLoopTest = test::SimulationFixture;

// Follows the time left over from frame to frame with a step of 0.1 s. The first frame runs one
// step and leaves nothing; 0.35 s gives three more and leaves 0.05 s; 0.02 s makes that 0.07 s and
// no step; another 0.05 s makes 0.12 s and the fifth step.
TEST_F(SimulationLoopTest, FramesRunWholeStepsAndTheInterpolantIsTakenBeforeAccumulating) {
    Frame(0.1);  // the first advance: one step, whatever the engine clock says
    EXPECT_EQ(Steps(), 1);
    // Compared exactly: the world's time is a double to which the float step was added, so it
    // isn't 0.1.
    EXPECT_EQ(world_->Time(), 0.10000000149011612);  // the single-precision step, widened
    EXPECT_NEAR(world_->Interpolant(), 0.0f, 1e-5f);

    Frame(0.35);
    EXPECT_EQ(Steps(), 4);
    EXPECT_NEAR(world_->Interpolant(), 0.0f, 1e-4f);  // taken before the 0.35 s was added

    auto counting = std::make_shared<CountingState>("counting", &journal_);
    // Added between two frames, so the next frame, which has no step in it, shows what drawing
    // alone does to a new object.
    Simulated& late = Add(
        Print(EntityType::RESIDENT, {}, WorldBlueprints::Machine({counting}), counting), "late");
    ASSERT_TRUE(late.simFlags & Simulated::FIRST_ANIMATE);
    Frame(0.02);  // shorter than the 0.05 s left to the next step
    EXPECT_EQ(Steps(), 4);
    // The 0.05 s left from the frame before is half of a 0.1 s step.
    EXPECT_NEAR(world_->Interpolant(), 0.5f, 1e-3f);
    EXPECT_FALSE(late.simFlags & Simulated::FIRST_ANIMATE);  // drawn all the same
    EXPECT_EQ(Count(journal_, "simulate:counting"), 0);

    Frame(0.05);
    EXPECT_EQ(Steps(), 5);
    EXPECT_EQ(Count(journal_, "simulate:counting"), 1);
    // The local-save timer has every frame's time, the first advance counting one step.
    EXPECT_NEAR(game_.m_fLocalSaveTimer, 0.1f + 0.35f + 0.02f + 0.05f, 1e-4f);
}

// Walkers are placed anew in each frame, between their last two positions. A building at rest is
// placed in its first frame and then left alone until a flag asks for it, though its display still
// handles a changed state.
TEST_F(SimulationLoopTest, TheDrawingPassMovesWalkersAndLeavesRestingBuildingsAlone) {
    // The sprites made below draw with this material, so it has to exist before they are built.
    temp_.Write("content/Resources/Materials/plain.mat",
                R"({"shader": "Unlit/Transparent", "colors": {"_Color": [1, 1, 1, 1]}})");
    platform::Resources::Clear();
    const Value display = test::StateSprite({"default", "producing"});
    Simulated& house = Building("house", Vector2(40, 40), 40, 40, {{"display", display}});
    Simulated& walker =
        Add(Print(EntityType::RESIDENT, {{"display", display}}), "walker", Vector2(10, 10));
    walker.SetPosition(Vector2(20, 10));  // walked from (10, 10) in the last step
    IDisplayController& houseDisplay = *house.DisplayController();
    IDisplayController& walkerDisplay = *walker.DisplayController();
    // A place no object here would be drawn at. A display still holding it after a frame wasn't
    // placed again.
    const Vector3 marker(999, 999, 0);

    Frame(0.1);  // everyone's first frame places everyone
    EXPECT_NE(houseDisplay.Position(), marker);
    houseDisplay.SetPosition(marker);
    house.DisplayState(std::string("producing"));
    // Makes sure the flag was really raised; otherwise finding it cleared after the next frame
    // would prove nothing.
    ASSERT_TRUE(HasAnyFlag(houseDisplay.Flags(), DisplayControllerFlags::SWITCHED_STATE));

    Frame(0.35);  // drawn with the interpolant before this frame's time: 0
    EXPECT_NEAR(walkerDisplay.Position().x, 10.0f, 1e-3f);
    EXPECT_EQ(houseDisplay.Position(), marker);  // resting: not re-placed
    EXPECT_FALSE(HasAnyFlag(houseDisplay.Flags(), DisplayControllerFlags::SWITCHED_STATE));

    Frame(0.02);  // half a step was left over
    // Halfway from 10 to 20, as the interpolant is now 0.5.
    EXPECT_NEAR(walkerDisplay.Position().x, 15.0f, 1e-3f);
    EXPECT_EQ(houseDisplay.Position(), marker);
    // The time left over stays below a whole step in this frame (0.05 + 0.02 + 0.02 = 0.09 s), so
    // it is the flag and not a step that gets the building placed again.
    house.simFlags |= Simulated::FORCE_ANIMATE_ACTION;
    Frame(0.02);
    EXPECT_NE(houseDisplay.Position(), marker);
}

// A world can be made long after the engine started. Its first advance must not try to catch up on
// that time, whether it comes through the own town's update or the visited town's.
TEST_F(SimulationLoopTest, EachFirstAdvanceRunsOneStepWhateverTheEngineClockSays) {
    struct Case {
        const char* name;
        int framesBefore;
        bool visit;
    };
    const Case cases[] = {{"own town at start-up", 0, false},
                          {"own town made late", 73, false},
                          {"visited town at start-up", 0, true},
                          {"visited town made late", 73, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These frames run before the world is made, so they move only the engine clock.
        for (int i = 0; i < c.framesBefore; ++i) engine_->RunFrame();
        world_ = MakeWorld();
        // The timer belongs to the game and outlives the worlds, so each case has to start it from
        // zero.
        game_.m_fLocalSaveTimer = 0.0f;
        engine_->RunFrame();
        if (c.visit)
            world_->OnUpdateVisitParkState(session_);
        else
            world_->OnUpdate(session_);
        EXPECT_EQ(Steps(), 1);
        // Only the own town's advance runs the local-save check.
        EXPECT_NEAR(game_.m_fLocalSaveTimer, c.visit ? 0.0f : 0.1f, 1e-6f);
        // 0.15 s holds one whole step, which gives two in total; the 73 earlier frames must not
        // come in here either.
        Frame(0.15);  // later frames count their own time only
        EXPECT_EQ(Steps(), 2);
    }
}

// The time of a frame whose step throws stays in the accumulator, but the next frame must add only
// its own. Counting the failed frame twice would make 0.3 s and four steps in total instead of
// three.
TEST_F(SimulationLoopTest, AFrameWhoseStepThrowsIsNotCountedAgainByTheNext) {
    Frame(0.1);
    ASSERT_EQ(Steps(), 1);
    auto thrower = std::make_shared<OnceState>(
        "thrower", [](Simulated&) { throw InvalidOperationException("a broken step"); }, &journal_);
    Add(Print(EntityType::RESIDENT, {}, WorldBlueprints::Machine({thrower}), thrower), "thrower");
    EXPECT_THROW(Frame(0.1), InvalidOperationException);
    // A step counts only once it is complete, so the broken one leaves the number as it was.
    EXPECT_EQ(Steps(), 1);
    // The failed step is run again with this frame's own: 0.2 s, not 0.3 s.
    Frame(0.1);
    EXPECT_EQ(Steps(), 3);
    // Two frames of 0.1 s each; the one that threw never got as far as the timer.
    EXPECT_NEAR(game_.m_fLocalSaveTimer, 0.2f, 1e-4f);
}

TEST_F(SimulationLoopTest, TheCrowdManagerRunsOncePerStep) {
    // A resident on its way home is sent GO_HOME again at every step; its state takes one
    // command per step and re-enters itself on each.
    auto idle = std::make_shared<WaitingState>("idle", &journal_);
    auto machine = WorldBlueprints::Machine({idle}, {{idle, Command::TYPE::GO_HOME, idle}});
    // This table is static and so shared beyond the fixture. The test puts in its own, with the
    // one state its resident needs.
    EntityManager::ResidentActions = std::make_shared<StateActionTable>();
    (*EntityManager::ResidentActions)["idle"] = idle;
    Simulated& home = Building("home", Vector2(100, 20));
    Simulated& resident = Add(Print(EntityType::RESIDENT, {}, machine, idle), "walker");
    auto entity = resident.GetEntity<ResidentEntity>();
    // The residence is stored as an identity, so the home has to be in the world for the resident
    // to have somewhere to go.
    entity->SetResidence(home.Id());
    SwarmManager::Instance()->AddResident(entity);
    SwarmManager::Instance()->SwitchResident(entity);
    // Adding the resident entered its state; that line must not be counted with the ones caused by
    // commands.
    journal_.clear();

    Frame(0.1);   // step 1 sends the first GO_HOME
    Frame(0.35);  // steps 2 to 4 each take the one sent before and send the next
    EXPECT_EQ(Steps(), 4);
    // Three and not four, because the command sent in step 4 is still waiting in the router. Run
    // once per frame, the manager would have sent only two commands in all.
    EXPECT_EQ(Count(journal_, "enter:idle"), 3);
    EXPECT_EQ(world_->Router().QueuedCount(), 1u);
}

using SimulationLifecycleTest = test::SimulationFixture;

// The maker adds to the world's objects in the middle of a step. The new one is registered and
// enters its state at once, but it must not get a turn in the step that is under way.
TEST_F(SimulationLifecycleTest, AnObjectMadeDuringAStepIsFirstSteppedInTheNext) {
    auto counting = std::make_shared<CountingState>("newcomer", &journal_);
    auto newcomerPrint =
        Print(EntityType::RESIDENT, {}, WorldBlueprints::Machine({counting}), counting);
    auto maker = std::make_shared<OnceState>(
        "maker",
        [&](Simulated&) {
            // The state is passed as a raw pointer; the shared pointer in the test and the machine
            // in the blueprint keep it alive.
            world_->CreateSimulated(WorldBlueprints::Entity(newcomerPrint, "newcomer"),
                                    counting.get(), Vector2(30, 30));
        },
        &journal_);
    Add(Print(EntityType::RESIDENT, {}, WorldBlueprints::Machine({maker}), maker), "maker");

    world_->Simulate(session_);
    ASSERT_NE(world_->FindSimulated(Identity("newcomer")), nullptr);
    EXPECT_EQ(Count(journal_, "enter:newcomer"), 1);  // entered at once
    EXPECT_EQ(Count(journal_, "simulate:newcomer"), 0);
    world_->Simulate(session_);
    EXPECT_EQ(Count(journal_, "simulate:newcomer"), 1);
}

// One step takes the COMPLETE command, enters the finishing state, steps it and removes the
// object. Afterwards the object must be gone from the lookup, the list, the terrain, the router,
// the waypoints and the scene, while its neighbour stays in place.
TEST_F(SimulationLifecycleTest, AFinishedObjectLeavesEverythingInItsStep) {
    auto finisher = std::make_shared<test::FinisherState>("finisher", &journal_);
    auto machine = WorldBlueprints::Machine({waiting_, finisher},
                                            {{waiting_, Command::TYPE::COMPLETE, finisher}});
    auto blueprint =
        Print(EntityType::BUILDING, {{"footprint", BoxValue(40, 40)}}, machine, waiting_);
    Simulated& building = Add(blueprint, "done", Vector2(20, 20));
    Building("neighbour", Vector2(100, 100));
    // Marks the building's cells as obstacles. It covers 20 to 60 on both axes, so cell (1, 1),
    // from 20 to 40, is one of them.
    building.SetFootprint(world_.get(), true);
    world_->Simulate(session_);  // files both in the scene
    ASSERT_TRUE(terrain_->HasObstacle(1, 1));
    ASSERT_EQ(world_->Waypoint().Get("done")->sim, &building);

    world_->Router().Send(CompleteCommand::Create(building.Id(), building.Id()));
    // The delay keeps this command in the router past the step, so the empty queue below shows
    // that it was discarded and not delivered.
    world_->Router().Send(ClickedCommand::Create(Identity::Null(), building.Id()), 500);
    world_->Simulate(session_);

    EXPECT_EQ(Count(journal_, "simulate:finisher"), 1);
    EXPECT_EQ(world_->FindSimulated(Identity("done")), nullptr);
    ASSERT_EQ(world_->GetSimulateds().size(), 1u);
    EXPECT_EQ(world_->GetSimulateds()[0]->Id(), Identity("neighbour"));
    EXPECT_FALSE(terrain_->HasObstacle(1, 1));
    EXPECT_EQ(world_->Router().QueuedCount(), 0u);  // its delayed command went with it
    EXPECT_THROW(world_->Waypoint().Get("done"), KeyNotFoundException);
    std::vector<Simulated*> found;
    // The box takes in both buildings, so a finished one still filed in the scene would turn up
    // here.
    world_->Scene()->Find(AlignedBox(0, 240, 0, 240), found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Id(), Identity("neighbour"));
    // The router no longer knows it: a new command for it is dropped with a warning.
    log_.ClearLines();
    // Sent by name, because the reference to the building no longer points to a living object.
    world_->Router().Send(ClickedCommand::Create(Identity::Null(), Identity("done")));
    world_->Simulate(session_);
    const auto warnings = log_.Texts(platform::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Could not find receiver(Identity(guid=done))"), std::string::npos);
}

// The remover is added first and so runs first, taking the victim out while the step is going
// through the objects. The victim still gets its turn and then finishes by itself, so it is due
// for removal twice; the second must pass without an exception or an error line.
TEST_F(SimulationLifecycleTest, AnObjectRemovedDuringTheStepKeepsItsTurnAndGoesOnce) {
    auto finisher = std::make_shared<test::FinisherState>("victim", &journal_);
    auto remover = std::make_shared<OnceState>(
        "remover",
        [&](Simulated&) {
            Simulated* victim = world_->FindSimulated(Identity("victim"));
            // Inside a lambda this leaves only the callback, not the test, but it does keep the
            // null pointer from being dereferenced below.
            ASSERT_NE(victim, nullptr);
            world_->RemoveSimulated(*victim);
        },
        &journal_);
    Add(Print(EntityType::RESIDENT, {}, WorldBlueprints::Machine({remover}), remover), "remover");
    Add(Print(EntityType::RESIDENT, {}, WorldBlueprints::Machine({finisher}), finisher), "victim");
    log_.ClearLines();

    EXPECT_NO_THROW(world_->Simulate(session_));
    EXPECT_EQ(Count(journal_, "simulate:victim"), 1);  // its turn came all the same
    EXPECT_EQ(world_->FindSimulated(Identity("victim")), nullptr);
    EXPECT_EQ(world_->GetSimulateds().size(), 1u);
    EXPECT_TRUE(log_.Texts(platform::LogLevel::Error).empty());
}

// A command that has a transition leaves the old state, runs the callback and enters the new one,
// in that order. One without a transition is used up all the same and leaves the state as it is,
// so it can't hold up the commands behind it.
TEST_F(SimulationLifecycleTest, CommandsReachTheirStatesInOrderAndUnhandledOnesAreConsumed) {
    auto second = std::make_shared<WaitingState>("second", &journal_);
    auto machine =
        WorldBlueprints::Machine({waiting_, second}, {{waiting_, Command::TYPE::CLICKED, second}});
    Simulated& object = Add(Print(EntityType::RESIDENT, {}, machine, waiting_), "object");
    // Adding the object entered the waiting state; that line would spoil the exact comparison.
    journal_.clear();

    // A transition: Leave, then the command's callback, then Enter.
    world_->Router().Send(ClickedCommand::Create(Identity::Null(), object.Id()),
                          [&] { journal_.push_back("callback"); });
    world_->Simulate(session_);
    EXPECT_EQ(journal_, (StateJournal{"leave:waiting", "callback", "enter:second"}));

    // No transition for it: taken and dropped in one step, its callback still runs.
    journal_.clear();
    world_->Router().Send(CompleteCommand::Create(object.Id(), object.Id()),
                          [&] { journal_.push_back("callback"); });
    world_->Simulate(session_);
    EXPECT_EQ(journal_, StateJournal{"callback"});
    EXPECT_TRUE(object.Commands().empty());
    // The current command is cleared as well, so the next step doesn't find a handled one there.
    EXPECT_EQ(object.command, nullptr);
    EXPECT_EQ(object.Action(), second.get());
}

// The identity is checked before anything is registered. A later check would leave the refused
// twin behind as a waypoint, a spawner or an entry in the scene, so each of these is looked at
// after the exception.
TEST_F(SimulationLifecycleTest, ADuplicateIdentityIsRefusedBeforeAnythingChanges) {
    Simulated& first = Building("twin", Vector2(20, 20), 40, 40, {{"worker_spawner", true}});
    // Built by hand and not through Add, so that AddSimulated is the only call that can refuse it.
    auto twin = std::make_shared<Simulated>(
        *world_,
        WorldBlueprints::Entity(Print(EntityType::BUILDING,
                                      {{"footprint", BoxValue(20, 20)}, {"worker_spawner", true}}),
                                "twin"),
        Vector2(150, 20));

    EXPECT_THROW(world_->AddSimulated(twin), ArgumentException);
    ASSERT_EQ(world_->GetSimulateds().size(), 1u);
    EXPECT_EQ(world_->GetSimulateds()[0].get(), &first);
    EXPECT_EQ(world_->FindSimulated(Identity("twin")), &first);
    EXPECT_EQ(world_->Waypoint().Get("twin")->sim, &first);
    // Asked from the twin's own position: had it been registered as a spawner, it would win at
    // distance 0 against 130 for the first.
    EXPECT_EQ(world_->GetClosestWorkerSpawner(Vector2(150, 20)), &first);
    // The scene is filled during a step, so one has to run before the search can show whether the
    // twin got in.
    world_->Simulate(session_);
    std::vector<Simulated*> found;
    world_->Scene()->Find(AlignedBox(0, 240, 0, 240), found);
    EXPECT_EQ(found, std::vector<Simulated*>{&first});
}

// The "action" entry of the blueprint gives the starting state. A state is entered on registering,
// a null is accepted and leaves the object without one, and any other type throws before the
// object reaches the world.
TEST_F(SimulationLifecycleTest, SetSimulatedReadsTheStartingStateBeforeRegistering) {
    struct Case {
        const char* name;
        Value action;
        bool throwsCast;
    };
    const Case cases[] = {
        {"a state", Value::FromObject(StateActionPtr(waiting_)), false},
        {"no state", Value(), false},
        {"not a state", Value(12), true},
    };
    // The cases share one world, so the expected size grows with each success: 1, 2, and still 2
    // after the case that throws.
    int registered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal_.clear();
        auto blueprint = Print(EntityType::RESIDENT, {{"action", c.action}});
        auto made = std::make_shared<Simulated>(*world_, WorldBlueprints::Entity(blueprint, c.name),
                                                Vector2(10, 10));
        if (c.throwsCast) {
            EXPECT_THROW(world_->SetSimulated(made), InvalidCastException);
        } else {
            world_->SetSimulated(made);
            ++registered;
            EXPECT_EQ(made->Action(), c.action.IsNull() ? nullptr : waiting_.get());
            // Entering the state writes one line; without a state there is nothing to enter and
            // the journal stays empty.
            EXPECT_EQ(journal_.size(), c.action.IsNull() ? 0u : 1u);
        }
        EXPECT_EQ(world_->GetSimulateds().size(), static_cast<size_t>(registered));
    }
}

}  // namespace
}  // namespace town
