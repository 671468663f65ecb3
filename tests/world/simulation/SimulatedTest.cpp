// A world object: construction from its blueprint, the step through its state machine, pending
// and run-once work, rush share, positions and boxes, tap and temptation priorities.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "foundation/Exception.h"
#include "session/Session.h"
#include "support/EntityManagerStateGuard.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/SimulatedKeys.h"
#include "support/TestStates.h"
#include "support/WorldBlueprints.h"
#include "world/grid/AlignedBox.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/entities/CoreEntity.h"

namespace town {
namespace {

using platform::Ray;
using platform::Vector2;
using platform::Vector3;
using test::StateJournal;
using test::WaitingState;
using test::WorldBlueprints;

// The limits go in pairs by axis, both x limits and then both y limits, not corner by corner:
// Box(0, 40, 0, 20) is 40 wide and 20 high.
Value Box(float xmin, float xmax, float ymin, float ymax) {
    return Value::FromObject(std::make_shared<AlignedBox>(xmin, xmax, ymin, ymax));
}

// The objects made here are not registered with world_. A test pushes commands and calls Simulate
// by hand, so each call is exactly one step. An object is built over a reference to world_, and
// since the tests hold their objects as locals, these are gone before the fixture's members are.
class SimulatedTest : public test::FakeClockTest {
  protected:
    // An object at position made from a core-only blueprint with the keys every world object
    // reads, then the given invariable entries.
    std::unique_ptr<Simulated> Make(std::initializer_list<std::pair<const char*, Value>> entries,
                                    Vector2 position) {
        Blueprint blueprint;
        blueprint.Invariable().SetItem("did", 1);
        test::AddSimulatedKeys(blueprint.Invariable());
        // The given entries are written after the standard keys, so an entry with the same key
        // replaces the standard value. The failing-construction test relies on this to put a null
        // or a number under "machine".
        for (const auto& [key, value] : entries) blueprint.Invariable().SetItem(key, value);
        return std::make_unique<Simulated>(
            world_, std::make_shared<CoreEntity>(Identity("x"), blueprint), position);
    }
    // An object of that kind running machine, in state start (Enter not run).
    std::unique_ptr<Simulated> Make(EntityType type, const StateActionMachinePtr& machine,
                                    const StateActionPtr& start,
                                    WorldBlueprints::Entries entries = {}) {
        auto blueprint = WorldBlueprints::Make(type, 1, machine, start, entries);
        auto object =
            std::make_unique<Simulated>(world_, WorldBlueprints::Entity(blueprint, "x"), Vector2());
        // The state is loaded, not entered, so journal_ is still empty when the test sends its
        // first command.
        object->LoadInitialState(start.get());
        return object;
    }
    // A command to the object "x" whose completion callback notes "callback:" + name.
    CommandPtr Noting(Command::TYPE type, const std::string& name) {
        auto command = std::make_shared<Command>(type, Identity("x"), Identity("x"));
        // The name is captured by copy: it usually arrives as a temporary string that is gone long
        // before a later Simulate call completes the command.
        command->SetOnComplete([this, name] { journal_.push_back("callback:" + name); });
        return command;
    }

    Simulation world_;
    Session session_;
    StateJournal journal_;
};

// A state that leaves the command in hand, so its object takes no further command.
class HoldingState : public WaitingState {
  public:
    using WaitingState::WaitingState;
    // This Enter notes itself and nothing more. After entering a plain WaitingState the object's
    // command is null again; here it stays set, which is what blocks the queue.
    void Enter(Simulation&, Simulated&) override { Note("enter"); }
};

TEST_F(SimulatedTest, ConstructionFailsOnAMissingOrWronglyTypedKey) {
    // Each key every world object reads, taken away in turn: the lookup error names it.
    for (const char* key : {"machine", "dropshadow", "display.position_offset", "display",
                            "thought_display", "thought_display_movement"}) {
        // A new blueprint for each key, so that exactly one key is absent at a time and an earlier
        // removal cannot cause the later error.
        Blueprint blueprint;
        blueprint.Invariable().SetItem("did", 1);
        test::AddSimulatedKeys(blueprint.Invariable());
        blueprint.Invariable().properties->Remove(key);
        auto core = std::make_shared<CoreEntity>(Identity("x"), blueprint);
        try {
            Simulated object(world_, core, Vector2());
            // Reached when the constructor does not throw. The failure is recorded without ending
            // the test, so the remaining keys are still tried.
            ADD_FAILURE() << key << ": constructed";
        } catch (const KeyNotFoundException& e) {
            // The quotes are part of the search. Without them "display" would also be found in an
            // error about "display.position_offset" or "thought_display", and a complaint about
            // the wrong key would pass.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + key + "'"), std::string::npos)
                << e.what();
        }
    }
    // A null machine and a machine of the wrong type fail differently: null gives
    // NullReferenceException, while a number or an object of another class gives
    // InvalidCastException.
    EXPECT_THROW(Make({{"machine", Value()}}, Vector2()), NullReferenceException);
    EXPECT_THROW(Make({{"machine", 7}}, Vector2()), InvalidCastException);
    EXPECT_THROW(Make({{"machine", Box(0, 1, 0, 1)}}, Vector2()), InvalidCastException);
    // The optional keys must have their type when present.
    const std::pair<const char*, Value> wrong[] = {
        {"point_of_interest", 3}, {"point_of_interest", Value()}, {"point_of_interest", "north"},
        {"worker_spawner", 1},    {"worker_spawner", "yes"},      {"is_waypoint", 0},
    };
    // For these keys a present null is a cast error too, unlike for "machine". Nothing is
    // converted either: the number 0 does not pass for false, nor "yes" for true.
    for (const auto& [key, value] : wrong)
        EXPECT_THROW(Make({{key, value}}, Vector2()), InvalidCastException)
            << key << " " << value.ToString();
    // The starting state is read when the world sets the object up; another kind there is a
    // cast error, and the world is left as it was.
    std::shared_ptr<Simulated> wronglyStarted = Make({{"action", 3}}, Vector2());
    EXPECT_THROW(world_.SetSimulated(wronglyStarted), InvalidCastException);
    EXPECT_TRUE(world_.GetSimulateds().empty());
}

TEST_F(SimulatedTest, ConstructionReadsTheFlagsAndMakesOneParkingQueuePerState) {
    auto a = std::make_shared<WaitingState>("a");
    auto b = std::make_shared<WaitingState>("b");
    auto machine = WorldBlueprints::Machine({a, b});
    auto building = Make(EntityType::BUILDING, machine, a,
                         {{"worker_spawner", true}, {"is_waypoint", false}, {"immobile", true}});
    EXPECT_TRUE(building->WorkerSpawner());
    EXPECT_FALSE(building->IsWaypoint());
    // An immobile building carries BUILDING_ANIM_PATH in place of MOBILE. The comparison is for
    // equality, so an extra flag would fail as well.
    EXPECT_EQ(building->simFlags, Simulated::FIRST_ANIMATE | Simulated::BUILDING_ANIM_PATH);
    EXPECT_EQ(building->TheMachine(), machine);
    EXPECT_TRUE(building->DelegatedCommands(a.get()).empty());

    // Without "immobile" a structure rests; a mobile structure and a resident move.
    struct Case {
        EntityType type;
        // Three cases are needed here: an empty optional means the key is left out of the
        // blueprint, which is not the same as the key being present and false.
        std::optional<bool> immobile;
        uint32_t flags;
    };
    const Case cases[] = {
        {EntityType::DEBRIS, std::nullopt,
         Simulated::FIRST_ANIMATE | Simulated::BUILDING_ANIM_PATH},
        {EntityType::BUILDING, false, Simulated::FIRST_ANIMATE | Simulated::MOBILE},
        {EntityType::RESIDENT, true, Simulated::FIRST_ANIMATE | Simulated::MOBILE},
    };
    for (const Case& c : cases) {
        // The resident row passes immobile as true and still expects MOBILE: for a resident the
        // key does not decide. The debris row, without the key, gets the flags of an immobile
        // building.
        auto object = c.immobile ? Make(c.type, machine, a, {{"immobile", *c.immobile}})
                                 : Make(c.type, machine, a);
        EXPECT_EQ(object->simFlags, c.flags) << static_cast<int>(c.type);
        // None of these cases sets "worker_spawner" or "is_waypoint", so this pins their defaults,
        // which are opposite: not a spawner, but a waypoint.
        EXPECT_FALSE(object->WorkerSpawner());
        EXPECT_TRUE(object->IsWaypoint());
    }
}

TEST_F(SimulatedTest, ATransitionRunsLeaveThenTheCallbackThenEnter) {
    auto a = std::make_shared<WaitingState>("a", &journal_);
    auto b = std::make_shared<WaitingState>("b", &journal_);
    auto machine = WorldBlueprints::Machine({a, b}, {{a, Command::TYPE::COMPLETE, b}});
    auto object = Make(EntityType::BUILDING, machine, a);

    // Two commands pushed together: one per step.
    object->Push(Noting(Command::TYPE::COMPLETE, "first"));
    object->Push(Noting(Command::TYPE::COMPLETE, "second"));
    // One step takes the first command through the whole transition: a is left, the completion
    // callback runs while the object is between states, and b is entered. The second command stays
    // queued even though the hand is already free again.
    EXPECT_FALSE(object->Simulate(world_, session_));
    EXPECT_EQ(journal_, (StateJournal{"leave:a", "callback:first", "enter:b"}));
    EXPECT_EQ(object->Action(), b.get());
    EXPECT_EQ(object->command, nullptr);
    ASSERT_EQ(object->Commands().size(), 1u);

    // b has no transition for COMPLETE: the second is consumed silently, its callback runs.
    journal_.clear();
    // The second COMPLETE now meets state b. The journal shows neither a leave nor an enter, just
    // the callback, so whoever waits on a command's completion hears of it even when no state
    // handled it.
    object->Simulate(world_, session_);
    EXPECT_EQ(journal_, StateJournal{"callback:second"});
    EXPECT_TRUE(object->Commands().empty());
    EXPECT_EQ(object->command, nullptr);
    EXPECT_EQ(object->Action(), b.get());
}

TEST_F(SimulatedTest, AnUnhandledCommandTakesOneStepAndTheNextIsTakenAtTheFollowing) {
    auto a = std::make_shared<WaitingState>("a", &journal_);
    auto b = std::make_shared<WaitingState>("b", &journal_);
    auto machine = WorldBlueprints::Machine({a, b}, {{a, Command::TYPE::COMPLETE, b}});
    auto object = Make(EntityType::DEBRIS, machine, a);
    object->Push(Noting(Command::TYPE::CLICKED, "click"));
    object->Push(Noting(Command::TYPE::COMPLETE, "complete"));

    // The click has no transition from a, so it is dropped after its callback. The step ends there
    // and does not go on to COMPLETE, which is why one command is still queued.
    object->Simulate(world_, session_);
    EXPECT_EQ(journal_, StateJournal{"callback:click"});
    EXPECT_EQ(object->Commands().size(), 1u);
    object->Simulate(world_, session_);
    EXPECT_EQ(journal_,
              (StateJournal{"callback:click", "leave:a", "callback:complete", "enter:b"}));
}

TEST_F(SimulatedTest, ACommandLeftInHandBlocksTheQueueAndAParkedOneFreesTheHand) {
    auto a = std::make_shared<WaitingState>("a", &journal_);
    auto holding = std::make_shared<HoldingState>("holding", &journal_);
    auto handler = std::make_shared<WaitingState>("handler", &journal_);
    auto machine =
        WorldBlueprints::Machine({a, holding, handler}, {{a, Command::TYPE::COMPLETE, holding}});
    // While the object is in state a, a CLICKED command is not handled at once but parked in the
    // queue that belongs to the state "handler".
    machine->AddDelegate(a.get(), Command::TYPE::CLICKED, handler.get());

    // A parked command leaves the hand at once, so the next command is taken next step.
    auto object = Make(EntityType::BUILDING, machine, a);
    CommandPtr click = Noting(Command::TYPE::CLICKED, "click");
    object->Push(click);
    object->Push(Noting(Command::TYPE::COMPLETE, "complete"));
    object->Simulate(world_, session_);
    // Parking is not completion: the click's callback has not run, and no state was left or
    // entered.
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(object->command, nullptr);
    ASSERT_EQ(object->DelegatedCommands(handler.get()).size(), 1u);
    // The queue holds the very command that was pushed, not a copy, and it is filed under the
    // state that is to handle it. The current state's own queue stays empty.
    EXPECT_EQ(object->DelegatedCommands(handler.get()).front(), click);
    EXPECT_TRUE(object->DelegatedCommands(a.get()).empty());

    object->Simulate(world_, session_);
    EXPECT_EQ(journal_, (StateJournal{"leave:a", "callback:complete", "enter:holding"}));
    // The callback has run, but the command is still in hand, because HoldingState's Enter did not
    // clear it.
    ASSERT_NE(object->command, nullptr);
    // The held command blocks the queue until the state clears it.
    object->Push(Noting(Command::TYPE::COMPLETE, "waiting"));
    // This step takes nothing from the queue, so "waiting" is still there afterwards.
    object->Simulate(world_, session_);
    EXPECT_EQ(object->Commands().size(), 1u);
    // The test clears the hand in place of the state. At the next step "waiting" is taken;
    // "holding" has no transition for COMPLETE, so the command is consumed with its callback and
    // no change of state.
    object->command = nullptr;
    object->Simulate(world_, session_);
    EXPECT_TRUE(object->Commands().empty());
    EXPECT_EQ(journal_.back(), "callback:waiting");
}

TEST_F(SimulatedTest, AnObjectWithoutAStateFailsAtItsStep) {
    auto a = std::make_shared<WaitingState>("a");
    auto object = Make(EntityType::BUILDING, WorldBlueprints::Machine({a}), a);
    // Null is accepted as a state when loaded; the error comes at the next Simulate, not here.
    object->LoadInitialState(nullptr);
    EXPECT_THROW(object->Simulate(world_, session_), InvalidOperationException);

    // Entering a state runs its Enter; loading one does not.
    auto noted = std::make_shared<WaitingState>("noted", &journal_);
    object->LoadInitialState(noted.get());
    EXPECT_TRUE(journal_.empty());
    object->EnterInitialState(noted.get(), world_);
    EXPECT_EQ(journal_, StateJournal{"enter:noted"});
    EXPECT_EQ(object->Action(), noted.get());
}

// A building state that counts its control refreshes.
class CountingBuildingState : public Simulated::StateActionBuildingDefault {
  public:
    // Emptied so that the counter is the one effect this state has in the test.
    void Enter(Simulation&, Simulated&) override {}
    void UpdateControls(Simulation&, Simulated&) override { ++updates; }
    int updates = 0;
};

TEST_F(SimulatedTest, ControlsAreRefreshedOnlyByBuildingStates) {
    auto building = std::make_shared<CountingBuildingState>();
    auto plain = std::make_shared<WaitingState>("plain");
    auto object = Make(EntityType::BUILDING, WorldBlueprints::Machine({building, plain}), building);
    object->UpdateControls(world_);
    EXPECT_EQ(building->updates, 1);
    // The object is still of type BUILDING. What counts is the class of its current state: a
    // WaitingState gets no refresh, and with no state at all the call does nothing and does not
    // throw.
    object->LoadInitialState(plain.get());
    object->UpdateControls(world_);
    object->LoadInitialState(nullptr);
    object->UpdateControls(world_);
    EXPECT_EQ(building->updates, 1);
}

TEST_F(SimulatedTest, PendingCommandsAreSentInOrderWithTheirWholeSecondDelays) {
    FakeTime().SetUnixSeconds(1'000'000);
    auto object = Make({}, Vector2());
    struct Case {
        std::optional<float> delay;
        uint64_t due;
    };
    // A delay is truncated to whole seconds; a negative one is due at once.
    const Case cases[] = {
        {2.9f, 1'000'002}, {std::nullopt, 999'990}, {-3.5f, 1'000'000}, {0.4f, 1'000'000}};
    std::vector<CommandPtr> sent;
    for (const Case& c : cases) {
        auto command = CompleteCommand::Create(Identity("x"), Identity("x"));
        // Ten seconds before the clock, so that a command which keeps its own time can be told
        // from one set to the present second.
        command->SetTimeEpoch(999'990);  // when it was made
        sent.push_back(command);
        object->AddPendingCommand(command, c.delay);
    }
    object->SendPendingCommands(world_);
    // All four are queued, including those already due: sending hands them to the router and does
    // not run them.
    EXPECT_EQ(world_.Router().QueuedCount(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(sent[i]->TimeEpoch(), cases[i].due) << i;
    // The list is kept until cleared.
    EXPECT_EQ(object->PendingCommands().size(), std::size(cases));
    object->ClearPendingCommands();
    EXPECT_TRUE(object->PendingCommands().empty());
}

TEST_F(SimulatedTest, RunOnceCallbacksRunOnceInOrderWithTheLatestPerKey) {
    auto object = Make({}, Vector2());
    std::vector<std::string> ran;
    object->AddSimulateOnce("a", [&] { ran.push_back("a1"); });
    object->AddSimulateOnce("b", [&] { ran.push_back("b"); });
    // Adding under a key already in the table replaces the callback but keeps the key's first
    // place. The result is a2, b, c: a1 never runs, and a2 does not move behind b.
    object->AddSimulateOnce("a", [&] { ran.push_back("a2"); });
    object->AddSimulateOnce("c", [&] {
        ran.push_back("c");
        // Added while the table runs: kept for the next pass.
        object->AddSimulateOnce("late", [&] { ran.push_back("late"); });
    });
    object->SimulateOnce();
    EXPECT_EQ(ran, (std::vector<std::string>{"a2", "b", "c"}));
    object->SimulateOnce();
    EXPECT_EQ(ran.back(), "late");
    // When a pass leaves nothing behind, the entry itself is removed from the object's variable
    // data, not just emptied.
    EXPECT_FALSE(object->Variable().ContainsKey(Simulated::SIMULATE_ONCE));
    ran.clear();
    object->SimulateOnce();
    EXPECT_TRUE(ran.empty());

    object->AddSimulateOnce(Simulated::SHOW_TIMEBAR, [&] { ran.push_back("timebar"); });
    object->AddSimulateOnce(Simulated::SHOW_NAMEBAR, [&] { ran.push_back("namebar"); });
    object->RemoveSimulateOnceAction(Simulated::SHOW_TIMEBAR);
    // Removing a key that was never added changes nothing; "namebar" still runs below.
    object->RemoveSimulateOnceAction("absent");
    object->SimulateOnce();
    EXPECT_EQ(ran, std::vector<std::string>{"namebar"});
    object->AddSimulateOnce("a", [&] { ran.push_back("cleared"); });
    object->ClearSimulateOnce();
    // Clearing twice, then removing from and running a table that no longer exists, must all do
    // nothing. The list ran is not cleared in between, so it still holds the "namebar" from
    // before.
    object->ClearSimulateOnce();
    object->RemoveSimulateOnceAction("a");
    object->SimulateOnce();
    EXPECT_EQ(ran, std::vector<std::string>{"namebar"});
}

TEST_F(SimulatedTest, ARunOnceCallbackThatThrowsIsLoggedAndTheRestStillRun) {
    test::LogCapture logs;
    auto object = Make({}, Vector2());
    std::vector<std::string> ran;
    object->AddSimulateOnce("a", [&] { ran.push_back("a"); });
    // The failures stand between working callbacks, and there are two of different exception
    // types, so the pass must go on after each one and not just after the first.
    object->AddSimulateOnce("broken", [] { throw InvalidOperationException("no sprite"); });
    object->AddSimulateOnce("b", [&] { ran.push_back("b"); });
    object->AddSimulateOnce("worse", [] { throw ArgumentException("no bar"); });
    object->AddSimulateOnce("c", [&] { ran.push_back("c"); });
    EXPECT_NO_THROW(object->SimulateOnce());
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    const std::vector<std::string> errors = logs.Texts(platform::LogLevel::Error);
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(errors.size(), 2u);
    // The logged text has the callback's key, a colon and the exception's message, which lets a
    // reader of the log find the callback at fault.
    EXPECT_NE(errors[0].find("broken: no sprite"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("worse: no bar"), std::string::npos) << errors[1];
    // The table is gone although two callbacks threw, so a failing callback is not tried again at
    // the next pass.
    EXPECT_FALSE(object->Variable().ContainsKey(Simulated::SIMULATE_ONCE));
}

TEST_F(SimulatedTest, RushShareIsTheSignedFractionOfTimeLeft) {
    FakeTime().SetUnixSeconds(1'000'000);
    auto object = Make({}, Vector2());
    struct Case {
        // Both inputs are unsigned, yet the share may be negative. With the end at 999,990 and the
        // clock at 1,000,000 the difference must come out as -10, giving -0.1; a plain unsigned
        // subtraction would wrap to a huge number.
        uint64_t end;
        uint64_t total;
        float percent;
    };
    // The share is the end less the present time, divided by the total: 5 / 100 is 0.05. It has no
    // upper limit, as 150 / 100 gives 1.5, and a total of zero gives 0 before any division can
    // matter.
    const Case cases[] = {
        {1'000'005, 100, 0.05f},
        {999'990, 100, -0.1f},  // past its end
        {1'000'000, 100, 0.0f},
        {1'000'050, 0, 0.0f},  // no length: nothing left to rush, never NaN
        {1'000'150, 100, 1.5f},
    };
    for (const Case& c : cases) {
        object->CalculateRushCompletionPercent(c.end, c.total);
        const Value& written = object->Variable().Item(Simulated::RUSH_PERCENT);
        // The stored kind must be Float even when the share is zero, and it is checked before
        // AsFloat reads the value.
        ASSERT_EQ(written.Kind(), ValueKind::Float);
        EXPECT_FLOAT_EQ(written.AsFloat(), c.percent) << c.end << " / " << c.total;
    }
}

TEST_F(SimulatedTest, BoxAndPointOfInterestFollowThePosition) {
    auto object = Make({{"footprint", Box(0, 40, 0, 20)},
                        {"point_of_interest", Value::FromObject(std::make_shared<Vector2>(5, -3))}},
                       Vector2(100, 50));
    // The footprint is relative to the object's position. Its x range 0 to 40 moved by 100 gives
    // 100 to 140, and its y range 0 to 20 moved by 50 gives 50 to 70.
    EXPECT_EQ(object->Box().Describe(), "[100, 140, 50, 70]");
    EXPECT_EQ(object->SnapBox().Describe(), "[100, 140, 50, 70]");
    // The point of interest is an offset as well: 100 + 5 and 50 - 3. The centre below it is the
    // middle of the box, not the position.
    EXPECT_EQ(object->PointOfInterest(), Vector2(105, 47));
    EXPECT_EQ(object->PositionCenter(), Vector2(120, 60));
    EXPECT_EQ(object->prevSceneBox.Describe(), "[0, 0, 0, 0]");
    // Made by two writes: no slide from the origin.
    EXPECT_EQ(object->PreviousPosition(), Vector2(100, 50));

    // One write glides from the old place; the snap position follows it.
    object->SetPosition(Vector2(-20, 10));
    // The write keeps the position before it as the previous one, and the pair gives the glide its
    // two ends.
    EXPECT_EQ(object->PreviousPosition(), Vector2(100, 50));
    EXPECT_EQ(object->Position(), Vector2(-20, 10));
    EXPECT_EQ(object->SnapPosition(), Vector2(-20, 10));
    EXPECT_EQ(object->Box().Describe(), "[-20, 20, 10, 30]");
    EXPECT_EQ(object->PointOfInterest(), Vector2(-15, 7));

    object->Warp(Vector2(200, 200), world_);
    // Warp makes the previous position equal to the new one, so there is no distance left to glide
    // over.
    EXPECT_EQ(object->PreviousPosition(), Vector2(200, 200));
    EXPECT_EQ(object->Box().Describe(), "[200, 240, 200, 220]");

    // The snap position moves only the snap box.
    object->SetSnapPosition(Vector2(0, 0));
    EXPECT_EQ(object->SnapBox().Describe(), "[0, 40, 0, 20]");
    EXPECT_EQ(object->Box().Describe(), "[200, 240, 200, 220]");
    EXPECT_EQ(object->Position(), Vector2(200, 200));

    // Without a footprint (or with a null one) the boxes keep their default.
    for (const Value& footprint : {Value(), Value(7)}) {
        // A footprint of the number 7 is treated like a null one and does not throw, unlike
        // "point_of_interest" or "is_waypoint" with a value of the wrong type. The default box is
        // also not moved to the object's position.
        auto bare = Make({{"footprint", footprint}}, Vector2(100, 50));
        EXPECT_EQ(bare->Box().Describe(), "[-1, 1, -1, 1]");
        EXPECT_EQ(bare->SnapBox().Describe(), "[-1, 1, -1, 1]");
        // Without a "point_of_interest" entry the point is the position itself.
        EXPECT_EQ(bare->PointOfInterest(), Vector2(100, 50));
    }
}

TEST_F(SimulatedTest, FootprintHitNeedsTheGroundPointStrictlyInsideTheBox) {
    // At (100, 100) the box covers 90 to 110 on both axes.
    auto object = Make({{"footprint", Box(-10, 10, -10, 10)}}, Vector2(100, 100));
    struct Case {
        const char* what;
        Ray ray;
        bool hit;
    };
    // The hit is judged where the ray meets the ground, z = 0. The slanted ray starts at y 60 and
    // reaches the ground after one full length of its direction, at y 60 + 45 = 105, inside 90 to
    // 110. The edge ray lands at x 110, which is the limit and does not count. The ray pointing up
    // would meet the ground behind its start, and the level one never crosses it, so both miss.
    const Case cases[] = {
        {"down onto the middle", Ray(Vector3(100, 100, 50), Vector3(0, 0, -1)), true},
        {"slanted onto the box", Ray(Vector3(100, 60, 50), Vector3(0, 45, -50)), true},
        {"onto its edge", Ray(Vector3(110, 100, 50), Vector3(0, 0, -1)), false},
        {"beside it", Ray(Vector3(130, 100, 50), Vector3(0, 0, -1)), false},
        {"pointing away", Ray(Vector3(100, 100, 50), Vector3(0, 0, 1)), false},
        {"along the ground", Ray(Vector3(0, 100, 0), Vector3(1, 0, 0)), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(object->IntersectsFootprint(c.ray), c.hit) << c.what;
        // With the footprint switched off this object cannot be hit, even by a ray that lands in
        // its box. The flag is switched back on in the same pass, since all cases share one
        // object.
        object->SetUseFootprintIntersection(false);
        EXPECT_FALSE(object->Intersects(c.ray)) << c.what;
        object->SetUseFootprintIntersection(true);
        EXPECT_EQ(object->Intersects(c.ray), c.hit) << c.what;
    }
}

// The kinds' state tables hold named test states while a test runs.
class SimulatedPriorityTest : public SimulatedTest {
  protected:
    // The table is taken by reference because a null one is created here and must end up in
    // EntityManager. The state also goes into all_, from which In builds its machine.
    StateActionPtr Named(StateActionTablePtr& table, const std::string& name) {
        if (!table) table = std::make_shared<StateActionTable>();
        auto state = std::make_shared<WaitingState>(name);
        (*table)[name] = state;
        all_.push_back(state);
        return state;
    }
    std::unique_ptr<Simulated> In(EntityType type, const StateActionPtr& state) {
        return Make(type, WorldBlueprints::Machine(all_), state);
    }

    test::EntityManagerStateGuard registry_;
    std::vector<StateActionPtr> all_;
};

TEST_F(SimulatedPriorityTest, SelectionPriorityRanksTheListedStatesAndPassiveObjects) {
    // Both tables are set to null first, so that Named starts new ones holding just the states of
    // this test.
    EntityManager::BuildingActions = nullptr;
    EntityManager::DebrisActions = nullptr;
    StateActionPtr crafted = Named(EntityManager::BuildingActions, "crafted");
    StateActionPtr reflecting = Named(EntityManager::BuildingActions, "reflecting");
    StateActionPtr inactive = Named(EntityManager::DebrisActions, "inactive");
    StateActionPtr idle = Named(EntityManager::BuildingActions, "idle");
    // A debris state of the same name as a building one is not the building's.
    StateActionPtr debrisCrafted = Named(EntityManager::DebrisActions, "crafted");

    struct Case {
        StateActionPtr state;
        bool selectable;
        bool clicks;
        // Added to the rank as it is, with no lower limit: idle and passive is 16, and 3 more
        // gives 19, while crafted at 0 with -2 gives -2.
        int32_t baggage;
        int32_t priority;
    };
    // "crafting" is missing from the building table: the states after it keep their places.
    const Case cases[] = {
        {crafted, true, false, 0, 0},    {crafted, false, false, 0, 8},
        {reflecting, false, true, 0, 2}, {inactive, true, false, 0, 7},
        {idle, true, false, 0, 8},       {idle, false, false, 0, 16},
        {idle, false, false, 3, 19},     {debrisCrafted, true, false, 0, 8},
        {crafted, true, false, -2, -2},
    };
    // A listed state gives its place in the list and an unlisted one gives 8. An object neither
    // selectable nor taking clicks gets 8 more, so unselectable crafted is 0 + 8 and idle is 8 +
    // 8. Taking clicks is enough to avoid this, as reflecting shows with 2. States are matched by
    // identity, not by name: the debris "crafted" counts as unlisted on a building.
    for (const Case& c : cases) {
        auto object = In(EntityType::BUILDING, c.state);
        object->InteractionState().SetInteractions(false, false, c.selectable, c.clicks, nullptr,
                                                   nullptr);
        object->SetSelectionPriorityBaggage(c.baggage);
        EXPECT_EQ(object->SelectionPriority(), c.priority)
            << c.state->ToString() << " " << c.selectable << c.clicks << " " << c.baggage;
    }
}

TEST_F(SimulatedPriorityTest, TemptationPriorityIsTheComplementOfTheStatesPlace) {
    EntityManager::ResidentActions = nullptr;
    const char* names[] = {"wait_bonus", "task_collect_reward", "task_wander", "task_idle",
                           "task_stand", "wander_full",         "idle_full",   "task_moving",
                           "tempted",    "not_tempted",         "idle"};
    for (const char* name : names) Named(EntityManager::ResidentActions, name);
    // A plain reference into the resident table, so it must not be used after the pointer is set
    // to null near the end of this test.
    auto& table = *EntityManager::ResidentActions;
    struct Case {
        const char* state;
        int32_t priority;
    };
    // "wishing" is missing: "task_wander" keeps its place, the fourth.
    const Case cases[] = {{"wait_bonus", -1}, {"task_collect_reward", -2}, {"task_wander", -4},
                          {"tempted", -10},   {"not_tempted", -11},        {"idle", 0}};
    // The value is the bitwise complement of the place, that is -place - 1. Place 0 gives -1, and
    // "tempted" at place 9, counting the gap left by "wishing", gives -10. Later states therefore
    // get smaller values, while an unlisted state such as "idle" gets 0.
    for (const Case& c : cases) {
        auto object = In(EntityType::RESIDENT, table.at(c.state));
        EXPECT_EQ(object->TemptationPriority(), c.priority) << c.state;
    }
    // Drag feeding prefers the smallest value below the threshold.
    EXPECT_LT(In(EntityType::RESIDENT, table.at("not_tempted"))->TemptationPriority(),
              In(EntityType::RESIDENT, table.at("wait_bonus"))->TemptationPriority());
    // The value 0 of an unlisted state must not fall below the threshold, or an idle resident
    // would count as temptable.
    EXPECT_FALSE(In(EntityType::RESIDENT, table.at("idle"))->TemptationPriority() <
                 Simulated::TEMPTABLE_THRESHOLD);
    // Without a resident table nothing is temptable.
    EntityManager::ResidentActions = nullptr;
    // The same "wait_bonus" state gave -1 above. It can still be used because all_ keeps it alive
    // after the table is dropped.
    EXPECT_EQ(In(EntityType::RESIDENT, all_.front())->TemptationPriority(), 0);
}

TEST_F(SimulatedTest, ClickListenersAreCopiedSoTheyMayRemoveThemselves) {
    auto object = Make({}, Vector2());
    int calls = 0;
    // The function is allocated empty and filled in afterwards, because its body needs self to
    // exist in order to remove it. Listeners are known by their shared pointer, as two
    // std::function values cannot be compared.
    Simulated::ClickListener self = std::make_shared<std::function<void()>>();
    *self = [&] {
        ++calls;
        EXPECT_TRUE(object->RemoveClickListener(self));
    };
    auto other = std::make_shared<std::function<void()>>([&] { ++calls; });
    object->AddClickListener(self);
    object->AddClickListener(other);
    // The loop runs over the copy returned here, so the removal made by the first listener does
    // not disturb it, and the second is still called. That makes two calls, with one listener left
    // on the object.
    for (const auto& listener : object->ClickListeners()) (*listener)();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(object->ClickListeners(), std::vector<Simulated::ClickListener>{other});
    // A second removal finds nothing and reports it by returning false.
    EXPECT_FALSE(object->RemoveClickListener(self));
    *self = nullptr;  // let the listener go
}

TEST_F(SimulatedTest, ToStringNamesIdentityNameTypesDidAndState) {
    auto idle = std::make_shared<WaitingState>("idle");
    auto object = Make(EntityType::BUILDING, WorldBlueprints::Machine({idle}), idle);
    EXPECT_EQ(object->ToString(),
              "[Simulated (ID=Identity(guid=x), name=test_1, type=CORE, BUILDING, DID=1, "
              "State=idle)]");
    // Without a state the text after "State=" is empty and the call does not fail, so an object
    // that cannot be stepped can still be described.
    object->LoadInitialState(nullptr);
    EXPECT_EQ(object->ToString(),
              "[Simulated (ID=Identity(guid=x), name=test_1, type=CORE, BUILDING, DID=1, "
              "State=)]");
}

}  // namespace
}  // namespace town
