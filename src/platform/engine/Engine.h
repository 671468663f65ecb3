// The frame loop: runs the scene's passes in a fixed order on an injectable clock.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FrameClock.h"
#include "platform/engine/SceneGraph.h"

namespace town::platform {

// Each frame runs, in this order: messages posted from other threads, the input stage, the
// gesture stage, Start and Update, routines, LateUpdate, the end-of-frame queue, the
// components' end-of-frame hooks, the render stage, and the destruction of what was destroyed
// during the frame. A stage or hook that throws is logged and the frame goes on. One engine exists
// at a time (Engine::Current).
class Engine {
  public:
    using Stage = std::function<void(Engine&)>;
    using RenderStage = std::function<void(SceneGraph&)>;

    // Native-side messages that the driver object takes by method name.
    static constexpr std::string_view kOnMemoryWarning = "OnMemoryWarning";
    static constexpr std::string_view kOnExternalMessage = "onExternalMessage";

    // Without a clock the engine runs on the system clock (SystemFrameClock).
    explicit Engine(std::shared_ptr<FrameClock> clock = nullptr);
    // Shuts down (see Shutdown) when that has not happened.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that exists; null when there is none.
    static Engine* Current();

    SceneGraph& scene() { return scene_; }
    FrameClock& clock() { return *clock_; }

    // Runs one frame; false (and no time passes) while paused or after shutdown.
    bool RunFrame();

    void SetInputStage(Stage stage) { inputStage_ = std::move(stage); }
    void SetGestureStage(Stage stage) { gestureStage_ = std::move(stage); }
    void SetRenderStage(RenderStage stage) { renderStage_ = std::move(stage); }
    // Runs once in this frame's end-of-frame step; one queued while that step runs waits for
    // the next frame.
    void InvokeAtEndOfFrame(std::function<void()> callback);

    // Time. `time` is the scaled game time at the start of this frame; frame 1 ends the first
    // step, so after n frames of dt it is n x dt.
    int64_t frameCount() const { return frameCount_; }
    double deltaTime() const { return deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return clock_->RealtimeSinceStartup(); }
    float timeScale() const { return timeScale_; }
    // Negative counts as 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Frames per second the clock paces to; 0 or less is the platform default.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }

    // The application's life: quitting is a request the host acts on.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Tells every enabled component OnApplicationQuit, then destroys every object. Once.
    void Shutdown();
    bool paused() const { return paused_; }
    // Tells every enabled component when the flag changes; no frames run while paused.
    void SetPaused(bool paused);
    bool focused() const { return focused_; }
    void SetFocus(bool focused);

    // A message by method name with one text argument to the active object of that name, as
    // the native side sends them. Safe from any thread; delivered at the start of the next
    // frame. One that finds no object, or no receiver, is logged.
    void PostMessage(std::string objectName, std::string method, std::string argument);
    // The same at once, on the main thread; answers whether it was received.
    bool SendMessage(std::string_view objectName, std::string_view method,
                     const std::any& argument);

  private:
    struct Posted {
        std::string objectName;
        std::string method;
        std::string argument;
    };

    void RunStage(const Stage& stage, const char* what);
    void DeliverPosted();
    void RunEndOfFrame();

    std::shared_ptr<FrameClock> clock_;
    SceneGraph scene_;
    Stage inputStage_;
    Stage gestureStage_;
    RenderStage renderStage_;
    std::vector<std::function<void()>> endOfFrame_;
    std::mutex postedMutex_;
    std::vector<Posted> posted_;
    int64_t frameCount_ = 0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool shutDown_ = false;
};

}  // namespace town::platform
