// Resumable routines: the three waits, nesting, stopping, and routines that throw.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/RecordingComponent.h"

namespace town::platform {
namespace {

using Log = std::vector<std::string>;

// Notes "<tag> <frame>" at its start and after each of `frames` one-frame waits.
Routine CountFrames(Log* log, std::string tag, int frames) {
    // The loop runs once more than it waits: with 2 frames it notes frames 0, 1 and 2. Skipping
    // the wait on the last pass lets the routine end in the frame of its last note.
    for (int i = 0; i <= frames; ++i) {
        log->push_back(tag + " " + std::to_string(Engine::Current()->frameCount()));
        if (i < frames) co_await WaitForFrame{};
    }
}

Routine WaitThenNote(Log* log, double seconds) {
    co_await WaitForSeconds{seconds};
    log->push_back("resumed " + std::to_string(Engine::Current()->frameCount()));
}

Routine WaitForFlag(Log* log, const bool* flag) {
    // The lambda copies the pointer, not the value, so a later change is seen. The bool must
    // therefore outlive the routine.
    co_await WaitUntil{[flag] { return *flag; }};
    log->push_back("flag seen " + std::to_string(Engine::Current()->frameCount()));
}

Routine Outer(Log* log) {
    log->push_back("outer begins");
    // Awaiting another routine suspends this one until the inner one has finished; only then is
    // the closing line written.
    co_await CountFrames(log, "inner", 2);
    log->push_back("outer ends " + std::to_string(Engine::Current()->frameCount()));
}

Routine ThrowAfterAFrame() {
    co_await WaitForFrame{};
    // Thrown after a wait, so it surfaces when the routine is resumed in a frame and not inside
    // StartRoutine.
    throw std::runtime_error("routine failed");
}

Routine DeactivateOwnObject(SceneObject* self, Log* log) {
    co_await WaitForFrame{};
    // Stops the routine that is running this very line. The current step still goes on to its next
    // wait, but is not resumed from there.
    self->SetActive(false);
    log->push_back("went on after deactivating");
    co_await WaitForFrame{};
    log->push_back("never");
}

Routine DestroyParent(SceneObject* parent, Log* log) {
    co_await WaitForFrame{};
    // Here the routine's own object goes down with its parent, and again the step in progress
    // finishes first.
    SceneObject::Destroy(parent);
    log->push_back("destroyed parent");
    co_await WaitForFrame{};
    log->push_back("never");
}

class RoutineTest : public test::EngineFixture {
  protected:
    SceneObjectPtr object = SceneObject::Create("Runner");
    Log log;
};

TEST_F(RoutineTest, WaitingOneFrameResumesInEachFollowingFrame) {
    object->StartRoutine(CountFrames(&log, "before", 2));
    // Started inside an update: the first step runs there, the next in the next frame.
    auto starter = object->AddComponent<test::RecordingComponent>(log);
    // The expected log shows "during" starting once, so the hook acts in the first update only.
    starter->duringUpdate = [&] { starter->StartRoutine(CountFrames(&log, "during", 1)); };
    log.clear();
    RunFrames(3);
    // Waiting routines resume between Update and LateUpdate. "during 1" is written inside the
    // update itself, and that routine is not resumed again in the same frame although the resuming
    // comes later: its next note is "during 2".
    EXPECT_EQ(log, (Log{"Runner.Start", "Runner.Update", "during 1", "before 1",
                        "Runner.LateUpdate", "Runner.Update", "before 2", "during 2",
                        "Runner.LateUpdate", "Runner.Update", "Runner.LateUpdate"}));
    EXPECT_EQ(object->runningRoutineCount(), 0);
}

TEST_F(RoutineTest, WaitingSecondsCountsScaledGameTime) {
    struct Case {
        double step;
        float timeScale;
        double seconds;
        int resumedInFrame;
    };
    const Case cases[] = {
        {0.1, 1.0f, 0.35, 4},   // 0.1 0.2 0.3 0.4: over 0.35 s in the fourth frame
        {0.1, 1.0f, 0.3, 3},    // a sum of steps that lands on the time counts
        {0.1, 1.0f, 0.0, 1},    // no wait still waits for the next frame
        {0.1, 0.5f, 0.35, 7},   // half speed: 0.05 per frame
        {0.1, 0.0f, 0.01, -1},  // stopped time never resumes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        clock().SetStep(c.step);
        engine().SetTimeScale(c.timeScale);
        log.clear();
        // The engine keeps counting frames from case to case, so each expected frame is relative
        // to this one.
        int64_t first = engine().frameCount();
        object->StartRoutine(WaitThenNote(&log, c.seconds));
        RunFrames(10);
        if (c.resumedInFrame < 0) {
            EXPECT_TRUE(log.empty());
            // A routine still waiting here would carry over and could write into the log of a
            // following case in which time moves.
            object->StopAllRoutines();
        } else {
            EXPECT_EQ(log, (Log{"resumed " + std::to_string(first + c.resumedInFrame)}));
        }
    }
}

TEST_F(RoutineTest, WaitingForAConditionAsksAfterTheUpdates) {
    bool flag = false;
    object->StartRoutine(WaitForFlag(&log, &flag));
    auto setter = object->AddComponent<test::RecordingComponent>(log);
    // Gets Start and two checks of the unset flag out of the way, so the frame under test is
    // number 3.
    RunFrames(2);
    log.clear();
    setter->duringUpdate = [&] { flag = true; };
    engine().RunFrame();
    // The flag set in this frame's update is seen in the same frame, before LateUpdate, and not
    // one frame later.
    EXPECT_EQ(log, (Log{"Runner.Update", "flag seen 3", "Runner.LateUpdate"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsCaller) {
    object->StartRoutine(Outer(&log));
    RunFrames(3);
    // "inner 2" and "outer ends 2" share a frame: returning from a nested routine costs no extra
    // wait.
    EXPECT_EQ(log, (Log{"outer begins", "inner 0", "inner 1", "inner 2", "outer ends 2"}));
}

TEST_F(RoutineTest, RoutinesStopOnDeactivationAndDoNotComeBack) {
    auto child = SceneObject::Create("Child");
    child->SetParent(object.get());
    child->StartRoutine(CountFrames(&log, "child", 5));
    object->StartRoutine(CountFrames(&log, "parent", 5));
    engine().RunFrame();
    // Deactivating the parent stops the child's routines too, and at once: both counts are zero
    // before another frame runs.
    object->SetActive(false);
    EXPECT_EQ(child->runningRoutineCount(), 0);
    EXPECT_EQ(object->runningRoutineCount(), 0);
    object->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(log, (Log{"child 0", "parent 0", "child 1", "parent 1"}));
    // An inactive object starts none.
    object->SetActive(false);
    object->StartRoutine(CountFrames(&log, "refused", 1));
    EXPECT_EQ(object->runningRoutineCount(), 0);
    EXPECT_TRUE(logs().Contains(LogLevel::Warning,
                                "Runner: routine not started: the object is not active"));
}

TEST_F(RoutineTest, StopByNameStopAllAndComponentDestruction) {
    auto owner = object->AddComponent<test::RecordingComponent>(log);
    owner->StartRoutine("blink", CountFrames(&log, "blink", 9));
    owner->StartRoutine("fade", CountFrames(&log, "fade", 9));
    object->StartRoutine("blink", CountFrames(&log, "own", 9));
    // The object's count includes routines started through its components: two from the owner and
    // one of its own.
    EXPECT_EQ(object->runningRoutineCount(), 3);
    // A component stops only what it started.
    owner->StopRoutine("blink");
    EXPECT_EQ(object->runningRoutineCount(), 2);
    object->StopRoutine("blink");
    EXPECT_EQ(object->runningRoutineCount(), 1);
    // The remaining routine, "fade", belongs to this component and must end with it. A frame is
    // run before the count is checked.
    Component::Destroy(owner.get());
    engine().RunFrame();
    EXPECT_EQ(object->runningRoutineCount(), 0);
    object->StartRoutine(CountFrames(&log, "a", 9));
    object->StartRoutine(CountFrames(&log, "b", 9));
    object->StopAllRoutines();
    EXPECT_EQ(object->runningRoutineCount(), 0);
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndStoppedWhileOthersGoOn) {
    // Started first, so in frame 1 it throws before "good" has its turn; "good 1" shows that the
    // rest of the round still runs.
    object->StartRoutine("bad", ThrowAfterAFrame());
    object->StartRoutine(CountFrames(&log, "good", 2));
    RunFrames(3);
    EXPECT_EQ(log, (Log{"good 0", "good 1", "good 2"}));
    EXPECT_EQ(object->runningRoutineCount(), 0);
    EXPECT_EQ(logs().Texts(LogLevel::Error),
              (Log{"Runner: routine 'bad' threw and was stopped: routine failed"}));
}

TEST_F(RoutineTest, RoutineMayDeactivateItsObjectOrDestroyItsParent) {
    object->StartRoutine(DeactivateOwnObject(object.get(), &log));
    auto parent = SceneObject::Create("Parent");
    auto child = SceneObject::Create("Child");
    child->SetParent(parent.get());
    child->StartRoutine(DestroyParent(parent.get(), &log));
    RunFrames(3);
    EXPECT_EQ(log, (Log{"went on after deactivating", "destroyed parent"}));
    // Stopped routines must also leave the scene's own list, not merely stay suspended in it.
    EXPECT_EQ(scene().routines().size(), 0u);
    EXPECT_TRUE(child->IsDestroyed());
}

}  // namespace
}  // namespace town::platform
