// The manager's frame: postponement, one pass per distinct trigger, the handlers, the running
// steps, their finish and repetition, teardown when a mode removes its handler, and spawns.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "gamestate/Game.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "session/Session.h"
#include "support/FakeClock.h"
#include "support/RecordingStep.h"
#include "world/simulation/Trigger.h"

namespace town::test {
namespace {

using StatusCode = SessionActionTracker::StatusCode;
using TrackerPtr = std::shared_ptr<SessionActionTracker>;

// A game whose manager is the one under test, and a handler that acts by the step's type:
// "start" starts, "succeed" starts and succeeds, "fail" starts and fails, "boom" throws once,
// anything else is left alone.
class SessionActionPassTest : public FakeClockTest {
  protected:
    // The game and the test share one manager, so steps and spawns that are handed only the game
    // reach the manager the test looks at.
    SessionActionPassTest() { game_.sessionActionManager = manager_; }
    // Runs before the members are destroyed. Once the game's reference is gone, manager_ is
    // released ahead of session_ and game_, which are declared before it. Otherwise the game would
    // keep the manager, with handlers set up on session_, until after session_ had been destroyed.
    ~SessionActionPassTest() override { game_.sessionActionManager.reset(); }

    // Each offer is recorded before the handler looks at the step, so offers_ also lists the steps
    // it leaves alone and the one it throws on.
    void AddHandler(const std::string& id) {
        manager_->SetActionHandler(id, session_, {},
                                   [this, id](Session&, const auto&, SessionActionTracker& action) {
                                       offers_.push_back(id + ":" + action.Definition()->Type());
                                       const std::string& type = action.Definition()->Type();
                                       // The flag belongs to the fixture, so only the first offer
                                       // of a "boom" step throws. Later offers fall through, match
                                       // none of the types below and leave the tracker as it is.
                                       if (type == "boom" && !boomed_) {
                                           boomed_ = true;
                                           throw InvalidOperationException("boom");
                                       }
                                       // With several handlers, one before this may already have
                                       // started the step. Without the check it would be started a
                                       // second time.
                                       if (action.Status() != StatusCode::REQUESTED) return;
                                       if (type == "start" || type == "succeed" || type == "fail")
                                           action.MarkStarted();
                                       if (type == "succeed") action.MarkSucceeded();
                                       if (type == "fail") action.MarkFailed();
                                   });
    }
    // Makes a new tracker for each call, while the counters the tests read sit on the step and add
    // up over its trackers.
    TrackerPtr Request(const std::shared_ptr<RecordingStep>& step,
                       std::optional<std::string> tag = std::nullopt) {
        auto tracker = std::make_shared<SessionActionTracker>(step);
        manager_->Request(tracker, game_, tag);
        return tracker;
    }
    // Follows the order of AllActions, where postponed trackers come last, so the expected lists
    // depend on position.
    std::vector<StatusCode> Statuses() {
        std::vector<StatusCode> statuses;
        for (const auto& tracker : manager_->AllActions()) statuses.push_back(tracker->Status());
        return statuses;
    }

    Game game_;
    Session session_;
    std::shared_ptr<SessionActionManager> manager_ = std::make_shared<SessionActionManager>();
    std::vector<std::string> offers_;
    bool boomed_ = false;
};

// The same trigger object A is sent before and after B, but the condition sees it once, at its
// first place. The pass with the null trigger comes ahead of both.
TEST_F(SessionActionPassTest, EachTriggerObjectIsPassedOnceInOrderOfArrival) {
    std::vector<std::string> seen;
    Request(RecordingStep::Make(R"({"type":"wait"})", std::make_shared<TriggerLogCondition>(seen)));
    seen.clear();  // the tracker's own look at the null trigger
    auto a = std::make_shared<Trigger>("A", nullptr);
    auto b = std::make_shared<Trigger>("B", nullptr);
    manager_->ProcessTrigger(a, game_);
    manager_->ProcessTrigger(b, game_);
    manager_->ProcessTrigger(a, game_);
    manager_->MakeDirty();
    manager_->OnUpdate(game_);
    EXPECT_EQ(seen, (std::vector<std::string>{"nulltrigger", "A", "B"}));
    // The frame used up the triggers and left the manager clean, so the next update adds nothing
    // to the three entries.
    EXPECT_FALSE(manager_->IsDirty());
    // An idle frame passes nothing.
    manager_->OnUpdate(game_);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SessionActionPassTest, APostponedStepWaitsForItsTimeUnlessObliteratedFirst) {
    AddHandler("ui");
    auto delayed = RecordingStep::Make(R"({"type":"start","postpone":2.5})");
    auto dropped = RecordingStep::Make(R"({"type":"start","postpone":2.5})");
    auto prompt = RecordingStep::Make(R"({"type":"start","postpone":0})");
    const TrackerPtr trackers[] = {Request(delayed), Request(dropped), Request(prompt)};
    // Each frame: seconds on from the last, whether "dropped" is obliterated first, then the
    // statuses of delayed, dropped and prompt after the frame.
    struct Frame {
        double advance;
        bool obliterate;
        StatusCode statuses[3];
    };
    // The time since the request adds up to 0, 1.0, 2.4 and 2.5 seconds. At 2.4 the delayed step
    // still waits for its 2.5. The last 0.1 releases it, and the same frame also activates it and
    // lets the handler start it.
    const Frame frames[] = {
        {0.0, false, {StatusCode::POSTPONED, StatusCode::POSTPONED, StatusCode::STARTED}},
        {1.0, true, {StatusCode::POSTPONED, StatusCode::OBLITERATED, StatusCode::STARTED}},
        {1.4, false, {StatusCode::POSTPONED, StatusCode::OBLITERATED, StatusCode::STARTED}},
        {0.1, false, {StatusCode::STARTED, StatusCode::OBLITERATED, StatusCode::STARTED}},
    };
    double at = 0.0;
    for (const Frame& frame : frames) {
        at += frame.advance;
        SCOPED_TRACE(at);
        FakeTime().Advance(frame.advance);
        // Obliterated at 1.0 second, well before its delay is over, so this tracker must never be
        // activated.
        if (frame.obliterate) manager_->Obliterate(trackers[1], game_);
        manager_->OnUpdate(game_);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(trackers[i]->Status(), frame.statuses[i]) << i;
    }
    // The obliterated tracker has left the list, and its step was never set up.
    EXPECT_EQ(manager_->AllActions().size(), 2u);
    EXPECT_EQ(dropped->preActivates, 0);
    // Requested again, a step that waited once goes ahead at once.
    trackers[0]->ReActivate(game_);
    manager_->Request(trackers[0], game_);
    EXPECT_EQ(trackers[0]->Status(), StatusCode::REQUESTED);
}

TEST_F(SessionActionPassTest, WhatTheHandlerDoesDecidesWhereTheTrackerGoes) {
    struct Case {
        const char* json;
        std::vector<StatusCode> after;  // of AllActions after the first frame
        int offers;                     // after a second pass
        int activeProcesses, postCompletes, destroys;
        bool repeated;
    };
    // The counts cover two frames. A started step is no longer offered, so it has 1 offer, but it
    // is advanced in both frames, which gives 2 ActiveProcess calls. In the last row the first
    // tracker fails in frame one and its replacement in frame two, hence 2 offers and 2 destroys.
    const Case cases[] = {
        // Nobody takes it: it waits and is offered on every pass, set up once.
        {R"({"type":"pointer"})", {StatusCode::REQUESTED}, 2, 0, 0, 0, false},
        // Taken: it runs, advanced in the pass that started it.
        {R"({"type":"start"})", {StatusCode::STARTED}, 1, 2, 0, 0, false},
        // Finished inside the handler: done at once, never advanced, no PostComplete.
        {R"({"type":"succeed"})", {}, 1, 0, 0, 1, false},
        {R"({"type":"fail","failproof":1})", {}, 1, 0, 0, 1, false},
        // Failed: a new tracker of the same step takes its place.
        {R"({"type":"fail"})", {StatusCode::REQUESTED}, 2, 0, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // This drops the handlers along with the trackers, so the handler has to be added again
        // for each row, and after this call.
        manager_->ClearActions();
        offers_.clear();
        AddHandler("ui");
        auto step = RecordingStep::Make(c.json);
        const TrackerPtr first = Request(step, "quest_9");
        manager_->OnUpdate(game_);
        EXPECT_EQ(Statuses(), c.after);
        // The manager is clean only when a tracker was offered and left waiting. The failing row
        // ends with the same REQUESTED status, but that tracker was newly requested during the
        // frame and still needs a pass, hence the second condition.
        EXPECT_EQ(manager_->IsDirty(),
                  c.after != std::vector<StatusCode>{StatusCode::REQUESTED} || c.repeated);
        manager_->MakeDirty();
        manager_->OnUpdate(game_);
        EXPECT_EQ(static_cast<int>(offers_.size()), c.offers);
        EXPECT_EQ(step->activeProcesses, c.activeProcesses);
        EXPECT_EQ(step->postCompletes, c.postCompletes);
        EXPECT_EQ(step->destroys, c.destroys);
        // Set up once for each tracker that was activated, however often it is offered. The
        // failing row has activated two.
        EXPECT_EQ(step->preActivates, c.repeated ? 2 : 1);
        const auto all = manager_->AllActions();
        if (c.repeated) {
            // Two trackers have failed by now, so this is the third, requested but not yet
            // activated. Its start condition has id 4 and not 5: the number follows from the
            // step's own condition, not from the tracker it replaces.
            ASSERT_EQ(all.size(), 1u);
            EXPECT_NE(all[0], first);
            EXPECT_EQ(all[0]->Definition(), step);
            EXPECT_EQ(all[0]->Tag(), "quest_9");
            // Always true, numbered after the step's own start condition (id 3).
            EXPECT_EQ(all[0]->StartConditions()->Id(), 4u);
            // The condition has already passed, so the repeated step need not wait for the trigger
            // that started the first one.
            EXPECT_EQ(all[0]->ActivationProgress().Examine(), ConditionResult::PASS);
        }
    }
}

TEST_F(SessionActionPassTest, ARunningStepFinishesWithPostCompleteWhenItsEndIsDecided) {
    AddHandler("ui");
    auto step = RecordingStep::Make(R"({"type":"start"})");
    const TrackerPtr tracker = Request(step);
    manager_->OnUpdate(game_);
    ASSERT_EQ(tracker->Status(), StatusCode::STARTED);
    tracker->MarkSucceeded();
    manager_->MakeDirty();
    manager_->OnUpdate(game_);
    EXPECT_TRUE(manager_->AllActions().empty());
    // The step was running when its end was marked, so the next pass completes it with
    // PostComplete. A step that ends inside its handler goes without that call.
    EXPECT_EQ(step->postCompletes, 1);
    EXPECT_EQ(step->destroys, 1);
    // So does an obliterated one, and it is never repeated.
    auto withdrawn = RecordingStep::Make(R"({"type":"start"})");
    Request(withdrawn);
    manager_->OnUpdate(game_);
    // Obliterates by definition, not by tracker. The second call finds the tracker already
    // obliterated, and the step's hook is not run again.
    manager_->Obliterate(*withdrawn, game_);
    manager_->Obliterate(*withdrawn, game_);
    EXPECT_EQ(withdrawn->obliterates, 1);
    manager_->OnUpdate(game_);
    EXPECT_TRUE(manager_->AllActions().empty());
    // An obliterated step that had been running still gets its PostComplete, so a step can rely on
    // that call to tidy up.
    EXPECT_EQ(withdrawn->postCompletes, 1);
}

TEST_F(SessionActionPassTest, RemovingAHandlerTearsDownEverySpawnAndRestartsTheRunningSteps) {
    AddHandler("ui");
    AddHandler("simulation");
    auto pointer = RecordingStep::Make(R"({"type":"start"})");
    // Differs from the pointer step in its last argument, false, which lets it keep running when a
    // handler is removed.
    auto group = RecordingStep::Make(R"({"type":"start"})", nullptr, false);
    const TrackerPtr pointing = Request(pointer, "quest_1");
    const TrackerPtr grouping = Request(group, "quest_1");
    manager_->OnUpdate(game_);
    // One spawn for each running tracker, so the test can see whether a spawn's fate depends on
    // its step being restarted.
    auto pointerSpawn = std::make_shared<RecordingSpawn>();
    auto groupSpawn = std::make_shared<RecordingSpawn>();
    pointerSpawn->RegisterNewInstance(game_, pointing);
    groupSpawn->RegisterNewInstance(game_, grouping);
    ASSERT_EQ(manager_->SpawnCount(), 2u);

    // Only "ui" is removed, yet both spawns are destroyed, including the one whose step goes on
    // running.
    manager_->ClearActionHandler("ui", game_);
    EXPECT_FALSE(manager_->ExistsActionHandler("ui"));
    EXPECT_TRUE(manager_->ExistsActionHandler("simulation"));
    EXPECT_EQ(manager_->SpawnCount(), 0u);
    EXPECT_EQ(pointerSpawn->destroyed, 1);
    EXPECT_EQ(groupSpawn->destroyed, 1);
    // The pointer starts over for the next mode's handlers; the group keeps running.
    EXPECT_EQ(manager_->AllActions(), (std::vector<TrackerPtr>{pointing, grouping}));
    // The restart puts the same tracker back to REQUESTED and keeps its tag, so a quest can still
    // obliterate it. A failed step, by contrast, is replaced by a new tracker.
    EXPECT_EQ(pointing->Status(), StatusCode::REQUESTED);
    EXPECT_EQ(pointing->Tag(), "quest_1");
    // The restarted step is torn down once here and set up again in the next frame, which brings
    // preActivates to 2.
    EXPECT_EQ(pointer->destroys, 1);
    EXPECT_EQ(grouping->Status(), StatusCode::STARTED);
    EXPECT_EQ(group->destroys, 0);
    EXPECT_TRUE(manager_->IsDirty());
    offers_.clear();
    manager_->OnUpdate(game_);
    // There is one offer only: "ui" is gone, and the group is still STARTED, so it is not offered
    // to the handler that remains.
    EXPECT_EQ(offers_, std::vector<std::string>{"simulation:start"});
    EXPECT_EQ(pointing->Status(), StatusCode::STARTED);
    EXPECT_EQ(pointer->preActivates, 2);
}

// The second registration of "b" replaces its handler in place. One offer from each id shows that
// the old one is gone, and "b" still comes before "a".
TEST_F(SessionActionPassTest, HandlersRunInRegistrationOrderAndAReplacementKeepsItsPlace) {
    AddHandler("b");
    AddHandler("a");
    AddHandler("b");
    Request(RecordingStep::Make(R"({"type":"pointer"})"));
    manager_->OnUpdate(game_);
    EXPECT_EQ(offers_, (std::vector<std::string>{"b:pointer", "a:pointer"}));
}

TEST_F(SessionActionPassTest, ASpawnIsSteppedInTheFrameItIsMadeAndDroppedWhenItsStepEnds) {
    AddHandler("ui");
    auto spawn = std::make_shared<RecordingSpawn>();
    auto step = RecordingStep::Make(R"({"type":"pointer"})");
    // The handler of this step spawns; the spawn starts the requested step.
    manager_->SetActionHandler("spawner", session_, {},
                               [&](Session&, const auto&, SessionActionTracker& action) {
                                   // The "ui" handler ran first and ignores the type "pointer", so
                                   // the tracker is still REQUESTED here. The check keeps later
                                   // offers from registering the spawn again. The handler gets
                                   // only a reference, so shared_from_this supplies the shared
                                   // pointer the spawn wants.
                                   if (action.Status() == StatusCode::REQUESTED)
                                       spawn->RegisterNewInstance(game_, action.shared_from_this());
                               });
    const TrackerPtr tracker = Request(step);
    manager_->OnUpdate(game_);
    // Neither handler starts this step, so the status shows that the spawn was stepped in the very
    // frame that registered it.
    EXPECT_EQ(tracker->Status(), StatusCode::STARTED);
    EXPECT_EQ(manager_->SpawnCount(), 1u);
    EXPECT_EQ(spawn->destroyed, 0);
    manager_->Obliterate(tracker, game_);
    // The spawn goes in the frame that follows its tracker's obliteration.
    manager_->OnUpdate(game_);
    EXPECT_EQ(spawn->destroyed, 1);
    EXPECT_EQ(manager_->SpawnCount(), 0u);
    // Dropping a spawn makes the manager process again.
    EXPECT_TRUE(manager_->IsDirty());
}

// Quest 4 has four trackers that came about in different ways: one requested by the test, one by
// the parent's hook, the slave, and one still postponed. The tag has to reach each of them.
TEST_F(SessionActionPassTest, ObliteratingATagReachesTheChildrenAndPostponedStepsOfIt) {
    AddHandler("ui");
    auto child = RecordingStep::Make(R"({"type":"pointer"})");
    auto parent = RecordingStep::Make(R"({"type":"start","slave":{"type":"lock_input"}})");
    parent->onPreActivate = [&](Game& game, SessionActionTracker& action) {
        // The parent's tag is passed on explicitly. A new tracker requested without it would not
        // belong to the quest, and obliterating the quest's tag would leave the child behind.
        game.sessionActionManager->Request(std::make_shared<SessionActionTracker>(child), game,
                                           action.Tag());
    };
    const TrackerPtr running = Request(parent, "quest_4");
    const TrackerPtr later =
        Request(RecordingStep::Make(R"({"type":"start","postpone":9})"), "quest_4");
    // Carries another quest's tag and must come through untouched.
    const TrackerPtr other = Request(RecordingStep::Make(R"({"type":"pointer"})"), "quest_5");
    manager_->OnUpdate(game_);
    // The other quest's step, the child, the slave, the parent, the postponed step.
    ASSERT_EQ(Statuses(), (std::vector<StatusCode>{StatusCode::REQUESTED, StatusCode::REQUESTED,
                                                   StatusCode::REQUESTED, StatusCode::STARTED,
                                                   StatusCode::POSTPONED}));
    ASSERT_NE(running->Slave(), nullptr);
    // The test never sets this tag: the slave's tracker takes it from its master.
    EXPECT_EQ(running->Slave()->Tag(), "quest_4");
    manager_->ObliterateAnyTagged("quest_4", game_);
    // Obliterating only changes the status. The trackers stay in the list, in their places, until
    // the next frame removes them.
    EXPECT_EQ(Statuses(), (std::vector<StatusCode>{StatusCode::REQUESTED, StatusCode::OBLITERATED,
                                                   StatusCode::OBLITERATED, StatusCode::OBLITERATED,
                                                   StatusCode::OBLITERATED}));
    manager_->OnUpdate(game_);
    EXPECT_EQ(manager_->AllActions(), std::vector<TrackerPtr>{other});
}

TEST_F(SessionActionPassTest, AFailedSlaveIsNotRepeated) {
    AddHandler("ui");
    manager_->SetActionHandler("slaves", session_, {},
                               [](Session&, const auto&, SessionActionTracker& action) {
                                   // Limits this handler to slaves, so the master is left to "ui".
                                   // That handler in turn does nothing with a slave of type
                                   // lock_input, which is why this one finds it still REQUESTED.
                                   if (!action.Enslaved()) return;
                                   action.MarkStarted();
                                   action.MarkFailed();
                               });
    const TrackerPtr master =
        Request(RecordingStep::Make(R"({"type":"start","slave":{"type":"lock_input"}})"));
    // The first frame starts the master and requests its slave. The slave waits for the master's
    // start, so it is not activated before the second frame.
    manager_->OnUpdate(game_);
    const TrackerPtr slave = master->Slave();
    ASSERT_NE(slave, nullptr);
    EXPECT_EQ(slave->Status(), StatusCode::REQUESTED);
    // Its master started, so it activates, and the handler fails it.
    manager_->OnUpdate(game_);
    EXPECT_EQ(slave->Status(), StatusCode::FINISHED_FAILURE);
    // The slave is not failproof, and an ordinary step failing like this would be back as a new
    // tracker. Only the master is left in the list.
    EXPECT_EQ(manager_->AllActions(), std::vector<TrackerPtr>{master});
}

TEST_F(SessionActionPassTest, AnErrorInAPassLeavesTheFramesOtherTriggersForTheNextFrame) {
    AddHandler("ui");
    std::vector<std::string> seen;
    // Requested ahead of the "boom" step, so its condition sees the null trigger before the
    // handler throws.
    Request(RecordingStep::Make(R"({"type":"wait"})", std::make_shared<TriggerLogCondition>(seen)));
    Request(RecordingStep::Make(R"({"type":"boom"})"));
    seen.clear();
    manager_->ProcessTrigger(std::make_shared<Trigger>("A", nullptr), game_);
    manager_->ProcessTrigger(std::make_shared<Trigger>("B", nullptr), game_);
    // The null trigger's pass throws; the error leaves the frame.
    EXPECT_THROW(manager_->OnUpdate(game_), InvalidOperationException);
    EXPECT_EQ(seen, std::vector<std::string>{"nulltrigger"});
    // The error cut the frame short with A and B still queued, so the manager has to stay dirty
    // for the next frame to take them up.
    EXPECT_TRUE(manager_->IsDirty());
    manager_->OnUpdate(game_);
    // The log was not cleared between the frames, so the second one added only A and B. The null
    // trigger's pass is not made up for, and the "boom" step no longer throws.
    EXPECT_EQ(seen, (std::vector<std::string>{"nulltrigger", "A", "B"}));
}

TEST_F(SessionActionPassTest, ClearingTheActionsEmptiesEverythingButThePendingTriggers) {
    AddHandler("ui");
    const TrackerPtr tracker = Request(RecordingStep::Make(R"({"type":"start"})"));
    manager_->OnUpdate(game_);
    auto spawn = std::make_shared<RecordingSpawn>();
    spawn->RegisterNewInstance(game_, tracker);
    // Sent before the actions are cleared, to show that a waiting trigger outlasts them.
    manager_->ProcessTrigger(std::make_shared<Trigger>("A", nullptr), game_);
    manager_->ClearActions();
    // Clearing destroys the spawn and does not merely forget it, so nothing it has put up stays
    // behind.
    EXPECT_EQ(spawn->destroyed, 1);
    EXPECT_EQ(manager_->SpawnCount(), 0u);
    EXPECT_TRUE(manager_->AllActions().empty());
    // The handlers go as well, so a caller that clears the actions has to set its handlers again
    // before steps are taken up.
    EXPECT_FALSE(manager_->ExistsActionHandler("ui"));
    // No action is left, but the trigger is still pending, so the next frame has something to
    // process.
    EXPECT_TRUE(manager_->IsDirty());
}

}  // namespace
}  // namespace town::test
