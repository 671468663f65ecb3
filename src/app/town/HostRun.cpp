#include "app/town/HostRun.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/peer/LoopbackPacer.h"
#include "app/peer/LoopbackPeer.h"
#include "app/peer/PeerTables.h"
#include "app/peer/PeerWiring.h"
#include "app/town/DialogReporter.h"
#include "app/town/FrameTimers.h"
#include "app/town/HostRoad.h"
#include "foundation/Exception.h"
#include "gui/toolkit/GUIMainView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/FrameTimeSource.h"
#include "platform/engine/NullAudioOutput.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/engine/audio/SdlAudioOutput.h"
#include "platform/engine/input/DesktopPointerInput.h"
#include "platform/engine/input/InputScriptError.h"
#include "platform/engine/input/ScriptedInput.h"
#include "platform/engine/resources/DecodeWorker.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlWindow.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/ViewCamera.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/Random.h"
#include "presentation/KXCamera.h"
#include "presentation/KXCameraStateName.h"
#include "presentation/SoundEffectManager.h"
#include "presentation/WorldSceneCamera.h"
#include "services/social/KXFacebookManager.h"
#include "session/Session.h"
#include "session/SessionDriver.h"

namespace town {

namespace {

// A run on fake time starts at 2020-01-01 00:00:00 UTC, whatever the day it runs on.
constexpr int64_t kFakeTimeStartTicks =
    platform::Clock::kUnixEpochTicks + 1'577'836'800 * platform::Clock::kTicksPerSecond;
// The seed of the game's random source on fake time.
constexpr uint64_t kFakeTimeSeed = 20200101;

// Where frames are drawn: nowhere (the null renderer), off screen or in a window.
struct Display {
    std::unique_ptr<platform::OffscreenContext> offscreen;
    std::unique_ptr<platform::GlWindow> window;
    platform::GlRenderer* renderer = nullptr;
};

// Sound goes to the audio device in a window unless muted; elsewhere, or when no device opens,
// to the null output, whose record `audio` answers.
std::unique_ptr<platform::IAudioOutput> OpenAudio(const HostOptions& options,
                                                  platform::NullAudioOutput*& audio) {
    if (options.window && !options.mute) {
        std::string error;
        if (auto device = platform::SdlAudioOutput::Open(error)) return device;
        std::fprintf(stderr, "town: %s; playing without sound\n", error.c_str());
    }
    auto null = std::make_unique<platform::NullAudioOutput>();
    audio = null.get();
    return null;
}

// The looping starts the null output heard (the music), one line each.
void PrintLoops(const platform::NullAudioOutput& audio) {
    for (const std::string& line : audio.Log()) {
        if (line.starts_with("start ") && line.ends_with(" loop"))
            std::printf("audio: %s\n", line.c_str());
    }
}

// Opens what the options ask for; false with the line to print when it is missing.
bool OpenDisplay(const HostOptions& options, Display& display,
                 std::unique_ptr<platform::IRenderer>& renderer, std::string& error) {
    if (options.window) {
        display.window = platform::GlWindow::Open(platform::Screen::width(),
                                                  platform::Screen::height(), "town", error);
        if (!display.window) {
            error = "cannot open a window: " + error;
            return false;
        }
    } else if (!options.screenshot.empty()) {
        display.offscreen = platform::OffscreenContext::Create(error);
        if (!display.offscreen) {
            error = "cannot draw off screen: " + error;
            return false;
        }
    } else {
        return true;
    }
    auto gl = std::make_unique<platform::GlRenderer>();
    display.renderer = gl.get();
    renderer = std::move(gl);
    return true;
}

// The input script on the host's own clock: its times count from the frames' start, whatever
// the start-up's loading frames took.
class ScriptFromStart : public platform::InputSource {
  public:
    ScriptFromStart(std::shared_ptr<platform::ScriptedInput> script, double start)
        : script_(std::move(script)), start_(start) {}
    void Poll(double time, std::vector<platform::InputEvent>& out) override {
        script_->Poll(time - start_, out);
    }

  private:
    std::shared_ptr<platform::ScriptedInput> script_;
    double start_;
};

int CountBegunTouches(const platform::Input& input) {
    int count = 0;
    for (const platform::Touch& t : input.touches())
        count += t.phase == platform::TouchPhase::Began ? 1 : 0;
    return count;
}

// Window frames: the window's events (and the script's, the mouse through the window) before
// each frame, the frame shown after it. Ends when the window is closed or the frames are done.
int64_t RunWindowFrames(platform::EngineHost& host, platform::GlWindow& window,
                        platform::GlRenderer& renderer, platform::ScriptedInput* script,
                        int64_t frames, int& touchesBegun) {
    const double start = host.engine().unscaledTime();
    auto pointer = std::make_shared<platform::DesktopPointerInput>(
        platform::Vector2(window.width() * 0.5f, window.height() * 0.5f));
    host.SetInputSource(pointer);
    std::vector<platform::InputEvent> scripted;
    int64_t ran = 0;
    while (frames == 0 || ran < frames) {
        if (script) {
            scripted.clear();
            script->Poll(host.engine().unscaledTime() - start, scripted);
            for (const platform::InputEvent& e : scripted) {
                using Kind = platform::InputEvent::Kind;
                if (e.kind == Kind::MouseDown || e.kind == Kind::MouseUp ||
                    e.kind == Kind::MouseMove || e.kind == Kind::MouseWheel)
                    window.PushMouse(e);
                else
                    pointer->Add(e);
            }
        }
        if (!window.PumpEvents(*pointer)) break;
        if (host.Run(1) == 0) break;
        touchesBegun += CountBegunTouches(host.input().State());
        window.Present(renderer);
        ++ran;
    }
    return ran;
}

bool WriteScreenshot(const platform::GlRenderer& renderer, const std::string& path) {
    std::vector<uint8_t> png = renderer.ScreenTexture()->EncodeToPNG();
    return !png.empty() && platform::FileSystem::WriteFileAtomic(path, png);
}

// The start-up extras' tables of the folder (the daily-bonus calendar, community events and live
// events) in place of the loopback peer's shipped ones; a missing or empty one keeps its own.
bool ReplaceStartTables(const std::string& folder, peer::LoopbackPeer& loopback,
                        std::string& error) {
    std::string why;
    std::optional<peer::PeerTables> tables = peer::PeerTables::Load(folder, why);
    if (!tables) {
        error = "the backend tables cannot be read from " + folder + ": " + why;
        return false;
    }
    peer::ActionPeer& actions = loopback.Actions();
    if (!tables->dailyBonus.empty()) actions.SetDailyBonus(std::move(tables->dailyBonus));
    if (!tables->events.empty()) actions.SetEvents(std::move(tables->events));
    if (!tables->liveEvents.empty()) actions.SetLiveEvents(std::move(tables->liveEvents));
    return true;
}

// The backend the sign-in talks to: the one at --backend, or a loopback peer in this process
// that keeps its accounts beside the player's data. False with the reason when neither works.
bool WireBackend(const HostOptions& options, std::unique_ptr<peer::LoopbackPeer>& loopback,
                 peer::LoopbackPeer::Clock peerClock, std::string& error) {
    const std::string content = platform::Folders::ApplicationDataPath();
    if (!options.backend.empty()) {
        if (peer::PeerWiring::UseBackend(content, options.backend)) return true;
        error = "the backend configuration cannot be read from " + content;
        return false;
    }
    loopback = peer::StartLoopbackPeer(
        content + "/Peer", platform::Folders::PersistentDataPath() + "/peer", std::move(peerClock));
    if (!loopback || !loopback->Ready()) {
        error = "the loopback backend cannot start";
        return false;
    }
    if (!options.peerTables.empty() && !ReplaceStartTables(options.peerTables, *loopback, error))
        return false;
    if (peer::PeerWiring::UsePeer(content, *loopback)) return true;
    error = "the backend configuration cannot be read from " + content;
    return false;
}

// The frames after the session has started, in a window or not; the number run.
int64_t RunFrames(const HostOptions& options, platform::EngineHost& host, Display& display,
                  const std::shared_ptr<platform::ScriptedInput>& script, int& touchesBegun) {
    if (display.window)
        return RunWindowFrames(host, *display.window, *display.renderer, script.get(),
                               options.frames, touchesBegun);
    if (script)
        host.SetInputSource(
            std::make_shared<ScriptFromStart>(script, host.engine().unscaledTime()));
    int64_t ran = 0;
    while (ran < options.frames && host.Run(1) > 0) ++ran;
    return ran;
}

// "camera: <state> position (x, y, z) size s": where the world camera came to.
std::string CameraLine(const KXCamera& camera) {
    const platform::Camera& scene = *camera.SceneCamera();
    const platform::Vector3 at = scene.transform()->position();
    char line[160];
    std::snprintf(line, sizeof line, "camera: %s position (%.2f, %.2f, %.2f) size %.2f",
                  KXCameraStateName(camera).c_str(), at.x, at.y, at.z, scene.orthographicSize);
    return line;
}

// The session's quit step (Session::OnAppQuit): the own town written to the player's
// "game.json" with the staged server timestamp. False with the reason when it cannot be.
bool SaveOnExit(Session& session, std::string& error) {
    try {
        session.OnAppQuit();
        return true;
    } catch (const Exception& ex) {
        error = ex.ToString();
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    return false;
}

}  // namespace

int RunHost(const HostOptions& options) {
    // On fake time the process's clocks follow the frames from a fixed first instant, so the
    // loading's slices, the camera's glides, the backend's time-outs and the times shown come
    // out alike on any machine and under any load; put back on every way out.
    struct ClockEnd {
        bool installed = false;
        ~ClockEnd() {
            if (installed) platform::Clock::SetSource(nullptr);
        }
    } clockEnd;
    std::shared_ptr<platform::FrameClock> clock;
    if (options.dt > 0.0) {
        clock = std::make_shared<platform::FixedStepClock>(options.dt);
        platform::Clock::SetSource(
            std::make_shared<platform::FrameTimeSource>(clock, kFakeTimeStartTicks));
        clockEnd.installed = true;
        // A run on fake time repeats frame for frame: images decode within the frame asking,
        // and the game's random draws follow one fixed seed.
        platform::DecodeWorker::SetCurrent(platform::DecodeWorker::Immediate());
        platform::Random::Shared().Seed(kFakeTimeSeed);
    }
    if (options.width > 0) platform::Screen::SetResolution(options.width, options.height);
    Display display;
    std::unique_ptr<platform::IRenderer> renderer;
    std::string displayError;
    if (!OpenDisplay(options, display, renderer, displayError)) {
        std::fprintf(stderr, "town: %s\n", displayError.c_str());
        return 2;
    }
    std::string error;
    // Outlives the engine, so the last requests of the session still find it.
    std::unique_ptr<peer::LoopbackPeer> loopback;
    // The in-process backend tells the time by the process's clock; on fake time, by the time
    // the pacer last settled, so each reply carries the time of the frame that asked for it.
    auto settled = std::make_shared<std::atomic<int64_t>>(platform::Clock::UnixSeconds());
    peer::LoopbackPeer::Clock peerClock = &platform::Clock::UnixSeconds;
    if (clock) peerClock = [settled] { return settled->load(); };
    if (options.play && !WireBackend(options, loopback, std::move(peerClock), error)) {
        std::fprintf(stderr, "town: %s\n", error.c_str());
        return 1;
    }
    // Follows the road's states; outlives the driver, which calls it from the engine's scene.
    HostRoad road;
    platform::NullAudioOutput* nullAudio = nullptr;
    platform::EngineHost host(clock, std::move(renderer), OpenAudio(options, nullAudio));
    // First in the scene, so the timers fall due before any of the game's updates of a frame.
    if (options.dt > 0.0)
        platform::SceneObject::Create("FrameTimers")
            ->AddComponent<FrameTimers>()
            ->Install(options.dt);
    // The world's camera is in the scene before the session, which takes it. So is the GUI
    // view: the session lays its scratch layer for the world's widgets (strip, timebars,
    // namebars) at the back of the view as it is built, and without it they would hang under
    // the view at its near plane, where everything drawn in front of their backing is cut off.
    // On fake time the frames wait for the backend's replies, so its calls time out by what
    // they waited; each reply is then handled the frame after its request, on any machine.
    if (options.play) {
        WorldSceneCamera::Make();
        GUIMainView::GetInstance();
        auto pacer =
            platform::SceneObject::Create("BackendPacer")->AddComponent<peer::LoopbackPacer>();
        pacer->HoldRepliesToNextFrame(clock != nullptr);
        if (clock) pacer->SettleTimeInto(settled);
    }

    // The engine drives the game through this object; its first frame makes the session,
    // which reports each state it enters.
    std::shared_ptr<SessionDriver> driver =
        platform::SceneObject::Create(SessionDriver::kObjectName)->AddComponent<SessionDriver>();
    driver->firstState = options.play ? "Authorizing" : "Sunset";
    driver->onStateEntered = [&road, owner = driver.get()](const std::string& registryName) {
        road.Entered(registryName, owner->session.get());
    };
    platform::SceneObject::Create("DialogReporter")->AddComponent<DialogReporter>();
    host.Run(1);
    if (!driver->session) {
        std::fprintf(stderr, "town: the session did not start\n");
        return 1;
    }

    std::shared_ptr<platform::ScriptedInput> script;
    if (!options.inputScript.empty()) {
        try {
            script = std::make_shared<platform::ScriptedInput>(
                platform::ScriptedInput::Load(options.inputScript));
        } catch (const platform::InputScriptError& e) {
            std::fprintf(stderr, "town: %s\n", e.what());
            return 1;
        }
    }

    // The session lets go of its game while the engine's scene, which the game's world uses,
    // is still there, on every way out; the driver may have replaced the first session.
    struct GameEnd {
        SessionDriver& driver;
        ~GameEnd() {
            if (driver.session) driver.session->SetTheGame(nullptr);
        }
    } gameEnd{*driver};
    // The sound player lives in the engine's scene; the switch is as the player left it.
    struct SoundsEnd {
        bool started = false;
        ~SoundsEnd() {
            if (started) SoundEffectManager::Shutdown();
        }
    } soundsEnd{options.play};
    if (options.play) {
        // Sign-in, account, patch check and loading, to the first frame of play.
        if (const int code = road.RunToPlaying(host, *driver, display.window != nullptr))
            return code;
        road.PrintReady(*driver->session);
        if (options.socialLogin)
            KXFacebookManager::Instance()->Login([](bool success) {
                std::printf("social login: %s\n", success ? "logged in" : "not logged in");
            });
    }
    Session& session = *driver->session;

    platform::SceneObjectPtr viewCamera;
    // Without the world camera, the host looks along its direction at everything drawn.
    if (display.renderer && !options.play)
        viewCamera =
            platform::MakeViewCamera(KXCamera::CameraDirectionDefinition(), KXCamera::CameraUp());
    const double start = host.engine().time();
    int touchesBegun = 0;
    const int64_t ran = RunFrames(options, host, display, script, touchesBegun);
    // Before the run's summary lines, which end the output.
    if (nullAudio) PrintLoops(*nullAudio);
    if (session.TheCamera && session.TheCamera->SceneCamera())
        std::printf("%s\n", CameraLine(*session.TheCamera).c_str());
    std::printf("frames=%lld time=%.3f\n", static_cast<long long>(ran),
                host.engine().time() - start);
    if (display.window) std::printf("touches began=%d\n", touchesBegun);
    if (options.play && !SaveOnExit(*driver->session, error)) {
        std::fprintf(stderr, "town: the town cannot be saved: %s\n", error.c_str());
        return 1;
    }
    if (!options.screenshot.empty()) {
        if (!WriteScreenshot(*display.renderer, options.screenshot)) {
            std::fprintf(stderr, "town: cannot write the screenshot %s\n",
                         options.screenshot.c_str());
            return 1;
        }
        std::printf("screenshot: %s\n", options.screenshot.c_str());
    }
    if (host.engine().quitRequested()) std::printf("town: quit\n");
    return 0;
}

}  // namespace town
