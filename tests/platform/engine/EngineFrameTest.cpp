// The frame loop: stage order, time, pause and focus, quitting, and messages by name.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/RecordingComponent.h"

namespace town::platform {
namespace {

using Log = std::vector<std::string>;

// The loop suspends before its first note, so starting the routine logs nothing and a frame that
// resumes it adds one "routine". It has no exit of its own: it stops when the object it was
// started on is destroyed. The log is held by pointer and must outlive it.
Routine NoteEachFrame(Log* log) {
    while (true) {
        co_await WaitForFrame{};
        log->push_back("routine");
    }
}

// Notes the end-of-frame hook it asked for.
class EndOfFrameNote : public Component {
  public:
    explicit EndOfFrameNote(Log& log) : log_(log) { ReceiveEndOfFrame(true); }
    void OnEndOfFrame() override { log_.push_back("end-of-frame hook"); }

  private:
    Log& log_;
};

class EngineFrameTest : public test::EngineFixture {
  protected:
    Log log;
};

// The first frame gives each stage something to log, so one list shows the whole order. The second
// shows what outlives the destroyed driver and what was carried over.
TEST_F(EngineFrameTest, StagesRunInTheFixedOrder) {
    auto object = SceneObject::Create("Driver");
    auto recorder = object->AddComponent<test::RecordingComponent>(log);
    object->StartRoutine(NoteEachFrame(&log));
    SceneObject::Create("Hooked")->AddComponent<EndOfFrameNote>(log);
    // A posted message waits for the frame and is delivered ahead of the input stage, here even
    // before the receiver's Start.
    engine().PostMessage("Driver", "Ping", "posted");
    engine().SetInputStage([&](Engine&) { log.push_back("input"); });
    engine().SetGestureStage([&](Engine&) { log.push_back("gestures"); });
    engine().SetRenderStage([&](SceneGraph&) { log.push_back("render"); });
    // Destroy called inside Update is deferred: the routine and LateUpdate of the same frame still
    // run, and OnDisable and OnDestroy come after rendering.
    recorder->duringUpdate = [&] {
        // The log and the engine are reached through the fixture, so these lambdas hold just its
        // pointer. That keeps the nested one valid in the next frame, when the outer one is gone.
        engine().InvokeAtEndOfFrame([&] {
            log.push_back("end of frame");
            // Queued while the queue runs: next frame.
            engine().InvokeAtEndOfFrame([&] { log.push_back("next end of frame"); });
        });
        SceneObject::Destroy(object.get());
    };
    log.clear();
    engine().RunFrame();
    EXPECT_EQ(log, (Log{"Driver.Ping(posted)", "input", "gestures", "Driver.Start", "Driver.Update",
                        "routine", "Driver.LateUpdate", "end of frame", "end-of-frame hook",
                        "render", "Driver.OnDisable", "Driver.OnDestroy"}));
    log.clear();
    engine().RunFrame();
    // The driver's updates and its routine are gone with it. The nested callback now runs, again
    // ahead of the component hook.
    EXPECT_EQ(log, (Log{"input", "gestures", "next end of frame", "end-of-frame hook", "render"}));
}

TEST_F(EngineFrameTest, TimeComesFromTheClockAndTheScale) {
    for (int i = 0; i < 10; ++i) engine().RunFrame();
    EXPECT_EQ(engine().frameCount(), 10);
    EXPECT_NEAR(engine().time(), 1.0, 1e-9);
    EXPECT_NEAR(engine().deltaTime(), 0.1, 1e-12);
    engine().SetTimeScale(0.5f);
    clock().SetStep(0.2);
    // One step of 0.2 s at half scale adds 0.1 to game time (1.0 to 1.1) and the full 0.2 to
    // unscaled time (1.0 to 1.2).
    engine().RunFrame();
    EXPECT_NEAR(engine().deltaTime(), 0.1, 1e-12);
    EXPECT_NEAR(engine().unscaledDeltaTime(), 0.2, 1e-12);
    EXPECT_NEAR(engine().time(), 1.1, 1e-9);
    EXPECT_NEAR(engine().unscaledTime(), 1.2, 1e-9);
    EXPECT_NEAR(engine().realtimeSinceStartup(), 1.2, 1e-9);
    // A negative scale is clamped to zero, so game time can stop but not run backwards.
    engine().SetTimeScale(-3.0f);
    EXPECT_EQ(engine().timeScale(), 0.0f);
    engine().SetTargetFrameRate(60);
    EXPECT_EQ(engine().targetFrameRate(), 60);
}

TEST_F(EngineFrameTest, PauseFocusAndQuit) {
    auto object = SceneObject::Create("Driver");
    object->AddComponent<test::RecordingComponent>(log);
    engine().RunFrame();
    log.clear();
    engine().SetPaused(true);
    // Repeating the current state sends no second message; the log below holds a single
    // Pause(true).
    engine().SetPaused(true);
    // Paused: no frame runs and game time stands still; real time goes on.
    EXPECT_FALSE(engine().RunFrame());
    EXPECT_EQ(engine().frameCount(), 1);
    // The refused frame still reads the clock: 0.1 s from the frame that ran and 0.1 s from this
    // one.
    EXPECT_NEAR(engine().realtimeSinceStartup(), 0.2, 1e-9);
    engine().SetPaused(false);
    engine().SetFocus(false);
    engine().SetFocus(true);
    EXPECT_EQ(log, (Log{"Driver.Pause(true)", "Driver.Pause(false)", "Driver.Focus(false)",
                        "Driver.Focus(true)"}));
    EXPECT_FALSE(engine().quitRequested());
    engine().Quit();
    EXPECT_TRUE(engine().quitRequested());
    log.clear();
    engine().Shutdown();
    // The Quit hook arrives with Shutdown, while the component is still enabled; disabling and
    // destruction follow.
    EXPECT_EQ(log, (Log{"Driver.Quit", "Driver.OnDisable", "Driver.OnDestroy"}));
    EXPECT_EQ(scene().objectCount(), 0);
}

TEST_F(EngineFrameTest, MessagesByNameToTheDriverObject) {
    struct Driver : Component {
        Log* log = nullptr;
        bool ReceiveMessage(std::string_view method, const std::any& argument) override {
            if (method != Engine::kOnMemoryWarning && method != Engine::kOnExternalMessage) {
                // Refusing a name makes the engine report that the message has no receiver.
                return false;
            }
            // The cast throws unless the argument holds exactly a std::string, so direct senders
            // must not pass a bare literal.
            log->push_back(std::string(method) + ": " + std::any_cast<std::string>(argument));
            return true;
        }
    };
    auto object = SceneObject::Create("SessionDriver");
    object->AddComponent<Driver>()->log = &log;
    std::thread native([&] {
        engine().PostMessage("SessionDriver", "OnMemoryWarning", "native");
        engine().PostMessage("SessionDriver", "onExternalMessage",
                             R"({"requestId":"7","data":{}})");
        engine().PostMessage("Nobody", "OnMemoryWarning", "lost");
        engine().PostMessage("SessionDriver", "Unknown", "x");
    });
    // Joining first means the four messages are queued before the frame starts, and the empty log
    // then proves that posting delivers nothing on the posting thread.
    native.join();
    EXPECT_TRUE(log.empty());
    engine().RunFrame();
    EXPECT_EQ(
        log, (Log{"OnMemoryWarning: native", R"(onExternalMessage: {"requestId":"7","data":{}})"}));
    // A missing object is a warning, while an object that refuses the message is an error.
    EXPECT_TRUE(logs().Contains(LogLevel::Warning,
                                "SendMessage OnMemoryWarning: no active object named Nobody"));
    EXPECT_TRUE(
        logs().Contains(LogLevel::Error, "SessionDriver: SendMessage Unknown has no receiver"));
    // SendMessage delivers at once, without a frame, and returns whether the message was received.
    EXPECT_TRUE(engine().SendMessage("SessionDriver", "OnMemoryWarning", std::string("now")));
    EXPECT_EQ(log.back(), "OnMemoryWarning: now");
}

TEST_F(EngineFrameTest, ThrowingStageIsLoggedAndTheFrameGoesOn) {
    auto object = SceneObject::Create("O");
    object->AddComponent<test::RecordingComponent>(log);
    engine().SetInputStage([](Engine&) { throw std::runtime_error("no device"); });
    engine().SetRenderStage([](SceneGraph&) { throw std::runtime_error("no screen"); });
    log.clear();
    // A throwing stage costs only its own work: the updates between the two failing stages still
    // run and the frame counts as run.
    EXPECT_TRUE(engine().RunFrame());
    EXPECT_EQ(log, (Log{"O.Start", "O.Update", "O.LateUpdate"}));
    EXPECT_EQ(logs().Texts(LogLevel::Error), (Log{"Engine: the input stage threw: no device",
                                                  "Engine: the render stage threw: no screen"}));
}

TEST(EngineSingleTest, OneEngineAtATime) {
    auto clock = std::make_shared<FixedStepClock>(0.1);
    Engine first(clock);
    EXPECT_EQ(Engine::Current(), &first);
    EXPECT_EQ(SceneGraph::Current(), &first.scene());
    // The refused constructor must leave the first engine registered, which the next check
    // confirms.
    EXPECT_THROW(Engine second(clock), std::logic_error);
    EXPECT_EQ(Engine::Current(), &first);
}

TEST(EngineSingleTest, NoSceneNoObjects) {
    // This also needs engines from earlier tests in the same process to have withdrawn their scene
    // on destruction.
    EXPECT_EQ(SceneGraph::Current(), nullptr);
    EXPECT_THROW(SceneObject::Create("Orphan"), std::logic_error);
}

}  // namespace
}  // namespace town::platform
