// The world camera's states as the session and the full-screen windows switch them: start, stop,
// the frozen screen buffer, and the current state's update.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "presentation/KXCamera.h"
#include "support/EngineFixture.h"

namespace town::test {
namespace {

using Journal = std::vector<std::string>;
using State = KXCamera::State;

// Writes every hook it is given into the journal under its name.
class RecordingState : public KXCamera::StateBehavior {
  public:
    // The journal is held by reference, so the six recorders of one case append to a single list
    // and their entries keep the order of the calls.
    RecordingState(std::string name, Journal& journal)
        : name_(std::move(name)), journal_(journal) {}
    void OnEnter(KXCamera&) override { journal_.push_back(name_ + " enter"); }
    void OnLeave(KXCamera&) override { journal_.push_back(name_ + " leave"); }
    // std::to_string prints a float with six decimals, so a recorder named "0" given 0.25 writes
    // "0 update 0.250000". The expectation below builds its text the same way instead of spelling
    // it out.
    void OnUpdate(float dT, Session*, KXCamera&) override {
        journal_.push_back(name_ + " update " + std::to_string(dT));
    }

  private:
    std::string name_;
    Journal& journal_;
};

class KXCameraTest : public EngineFixture {
  protected:
    // The cases compare the camera's debug lines with the log, so console logging is on before a
    // camera is made, and TearDown resets it for the tests that follow.
    void SetUp() override { CirrantDebug::EnableLogToConsole(true); }
    void TearDown() override {
        CirrantDebug::Reset();
        EngineFixture::TearDown();
    }
    // The camera's lines of the log, in order.
    Journal CameraLines() {
        Journal lines;
        // rfind with position 0 tries only the start of the text, which makes it a prefix test.
        // Info lines from elsewhere are skipped.
        for (const std::string& text : logs().Texts(platform::LogLevel::Info))
            if (text.rfind("Cirrant: ", 0) == 0) lines.push_back(text);
        return lines;
    }
};

// Each case gets a new camera, swaps its six states for recorders, runs the named operations and
// then checks the flags, the log and the journal. The current state is compared by pointer, and
// the journal shows whether a hook ran on the way.
TEST_F(KXCameraTest, StartStopAndTheScreenBufferSwitchStatesWithoutTheirHooks) {
    const struct {
        const char* name;
        bool sceneCamera;
        // Names matched by the chain of ifs in the loop. A name that none of them knows is skipped
        // silently, so a new operation needs its own branch there.
        std::vector<std::string> operations;
        State state;
        bool sceneCameraEnabled;
        bool bufferOn;
        // The last line of each case comes from the ScreenBufferOn query in the check, not from an
        // operation. Its True or False matches sceneCameraEnabled in every case, not the value the
        // query returns: a running camera logs True while the buffer is off.
        Journal lines;
    } cases[] = {
        {"a new camera is paused",
         true,
         {},
         State::Paused,
         true,
         false,
         {"Cirrant: ScreenBufferOn: True"}},
        {"starting puts it at rest",
         true,
         {"start"},
         State::AtRest,
         true,
         false,
         {"Cirrant: StartCamera", "Cirrant: ScreenBufferOn: True"}},
        {"stopping pauses it",
         true,
         {"start", "stop"},
         State::Paused,
         true,
         false,
         {"Cirrant: StartCamera", "Cirrant: StopCamera", "Cirrant: ScreenBufferOn: True"}},
        {"the buffer freezes the view and stops the camera",
         true,
         {"start", "buffer on"},
         State::Paused,
         false,
         true,
         {"Cirrant: StartCamera", "Cirrant: TurnOnScreenBuffer: 18", "Cirrant: StopCamera",
          "Cirrant: ScreenBufferOn: False"}},
        {"at the distance asked for",
         true,
         {"buffer on at 12.5"},
         State::Paused,
         false,
         true,
         {"Cirrant: TurnOnScreenBuffer: 12.5", "Cirrant: StopCamera",
          "Cirrant: ScreenBufferOn: False"}},
        {"turned off, the camera is at rest even after a drag",
         true,
         {"drag", "buffer on", "buffer off"},
         State::AtRest,
         true,
         false,
         {"Cirrant: TurnOnScreenBuffer: 18", "Cirrant: StopCamera", "Cirrant: StartCamera",
          "Cirrant: ScreenBufferOn: True"}},
        {"without a scene camera the buffer is never on",
         false,
         {"buffer on"},
         State::Paused,
         false,
         false,
         {"Cirrant: TurnOnScreenBuffer: 18", "Cirrant: StopCamera",
          "Cirrant: ScreenBufferOn: False"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays null in the case without a scene camera. The KXCamera then gets a null pointer,
        // and the checks on the component are skipped.
        std::shared_ptr<platform::Camera> sceneCamera;
        if (c.sceneCamera)
            sceneCamera =
                platform::SceneObject::Create("world camera")->AddComponent<platform::Camera>();
        KXCamera camera(sceneCamera.get());
        Journal journal;
        const std::vector<State> all = {State::Paused,   State::AtRest,       State::Stopping,
                                        State::Dragging, State::ZoomDragging, State::AutoPanning};
        for (State each : all) {
            // Compared before the map entry is replaced. camera.state is a pointer of its own, so
            // after the replacement it would match no entry, and the camera would go on using the
            // real behaviour.
            const bool current = camera.state == camera.states.at(each);
            camera.states[each] =
                std::make_shared<RecordingState>(std::to_string(static_cast<int>(each)), journal);
            if (current) camera.state = camera.states[each];
        }
        // Drops what making the camera logged, so that the expected lines begin with the first
        // operation.
        logs().ClearLines();

        for (const std::string& operation : c.operations) {
            if (operation == "start") camera.StartCamera();
            if (operation == "stop") camera.StopCamera();
            // The drag is set by assigning the state, not through a camera call, so it adds no
            // line. That case therefore starts with TurnOnScreenBuffer, and its end state shows
            // that the drag is not restored.
            if (operation == "drag") camera.state = camera.states[State::Dragging];
            if (operation == "buffer on") camera.TurnOnScreenBuffer();
            if (operation == "buffer on at 12.5") camera.TurnOnScreenBuffer(12.5f);
            if (operation == "buffer off") camera.TurnOffScreenBuffer();
        }
        // Has to run before CameraLines is read, since this call writes the closing line that each
        // case expects.
        EXPECT_EQ(camera.ScreenBufferOn(), c.bufferOn);
        EXPECT_EQ(camera.state, camera.states.at(c.state));
        if (sceneCamera) {
            EXPECT_EQ(sceneCamera->enabled(), c.sceneCameraEnabled);
        }
        EXPECT_EQ(CameraLines(), c.lines);
        // No state was entered or left; the update reaches the current state alone.
        camera.OnUpdate(0.25f, nullptr);
        // The journal was never cleared, so a single entry proves two things: the operations
        // called no hook, and the update went to one state only.
        EXPECT_EQ(journal, (Journal{std::to_string(static_cast<int>(c.state)) + " update " +
                                    std::to_string(0.25f)}));
        if (sceneCamera) platform::SceneObject::DestroyImmediate(sceneCamera->sceneObject());
    }
}

}  // namespace
}  // namespace town::test
