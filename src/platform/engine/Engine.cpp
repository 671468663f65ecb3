/*
 * Drives one scene frame by frame and keeps game time. RunFrame steps the clock, updates the
 * times, then runs the stages and scene passes in turn on the calling thread. Other threads reach
 * it through PostMessage, whose mutex-guarded queue is emptied early in the next frame. Exceptions
 * from stages and end-of-frame callbacks are caught and logged, so the later steps still run.
 * Shutdown is final: no frame runs after it.
 */
#include "platform/engine/Engine.h"

#include <stdexcept>

#include "platform/engine/SystemFrameClock.h"
#include "platform/engine/resources/AsyncOperation.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

Engine* gCurrentEngine = nullptr;

// The engine must be the only one before its scene is made (the scene is current too).
std::shared_ptr<FrameClock> ClaimCurrent(std::shared_ptr<FrameClock> clock) {
    if (gCurrentEngine != nullptr) throw std::logic_error("Engine: another engine exists");
    return clock ? std::move(clock) : std::make_shared<SystemFrameClock>();
}

}  // namespace

// clock_ is declared before scene_, so ClaimCurrent throws for a second engine before a scene is
// made.
Engine::Engine(std::shared_ptr<FrameClock> clock) : clock_(ClaimCurrent(std::move(clock))) {
    gCurrentEngine = this;
}

Engine::~Engine() {
    // Runs while Current() still answers this engine and the members still exist, so hooks called
    // during teardown can use both.
    Shutdown();
    if (gCurrentEngine == this) gCurrentEngine = nullptr;
}

Engine* Engine::Current() { return gCurrentEngine; }

bool Engine::RunFrame() {
    if (shutDown_) return false;
    // The clock is stepped even while paused, but the step is then dropped and added to neither
    // time.
    double real = clock_->BeginFrame(targetFrameRate_);
    if (paused_) return false;
    ++frameCount_;
    unscaledDeltaTime_ = real;
    // A step of 0.02 at scale 0.5 adds 0.01 to time_ and 0.02 to unscaledTime_; at scale 0 only
    // the unscaled time moves.
    deltaTime_ = real * timeScale_;
    unscaledTime_ += real;
    time_ += deltaTime_;
    scene_.routines().SetNow(frameCount_, time_);

    DeliverPosted();
    // Operations started last frame (such as unloading unused assets) complete now.
    AsyncOperation::RunPending();
    RunStage(inputStage_, "input");
    RunStage(gestureStage_, "gesture");
    scene_.RunStarts();
    scene_.RunUpdates();
    scene_.routines().Step();
    scene_.RunLateUpdates();
    RunEndOfFrame();
    scene_.RunEndOfFrameHooks();
    if (renderStage_) {
        try {
            renderStage_(scene_);
        } catch (const std::exception& e) {
            LogSink::Error(std::string("Engine: the render stage threw: ") + e.what());
        } catch (...) {
            LogSink::Error("Engine: the render stage threw");
        }
    }
    scene_.RunDestruction();
    return true;
}

void Engine::RunStage(const Stage& stage, const char* what) {
    if (!stage) return;
    try {
        stage(*this);
    } catch (const std::exception& e) {
        LogSink::Error(std::string("Engine: the ") + what + " stage threw: " + e.what());
    } catch (...) {
        LogSink::Error(std::string("Engine: the ") + what + " stage threw");
    }
}

void Engine::InvokeAtEndOfFrame(std::function<void()> callback) {
    // An empty function is dropped here, as calling it later would throw.
    if (callback) endOfFrame_.push_back(std::move(callback));
}

void Engine::RunEndOfFrame() {
    std::vector<std::function<void()>> queue;
    // Swapped out first, so a callback that queues another does not change the vector being
    // walked.
    queue.swap(endOfFrame_);
    for (const auto& callback : queue) {
        try {
            callback();
        } catch (const std::exception& e) {
            LogSink::Error(std::string("Engine: an end-of-frame callback threw: ") + e.what());
        } catch (...) {
            LogSink::Error("Engine: an end-of-frame callback threw");
        }
    }
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before the hooks run, so a hook that calls Shutdown again returns at once.
    shutDown_ = true;
    scene_.BroadcastQuit();
    scene_.DestroyAll();
    // Drops callbacks still waiting, including those queued by the hooks above.
    endOfFrame_.clear();
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused || shutDown_) return;
    // Set before the broadcast, so a component that asks paused() from its hook sees the new
    // value.
    paused_ = paused;
    scene_.BroadcastPause(paused);
}

void Engine::SetFocus(bool focused) {
    if (focused_ == focused || shutDown_) return;
    focused_ = focused;
    scene_.BroadcastFocus(focused);
}

void Engine::PostMessage(std::string objectName, std::string method, std::string argument) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(Posted{std::move(objectName), std::move(method), std::move(argument)});
}

void Engine::DeliverPosted() {
    std::vector<Posted> posted;
    {
        std::lock_guard lock(postedMutex_);
        // The lock covers only the swap. A receiver may call PostMessage itself, which would
        // deadlock if the mutex were still held; its message waits for the next frame.
        posted.swap(posted_);
    }
    for (const auto& message : posted) {
        // The argument arrives as a std::string inside the any, so a receiver must cast to that
        // type.
        SendMessage(message.objectName, message.method, std::any(message.argument));
    }
}

bool Engine::SendMessage(std::string_view objectName, std::string_view method,
                         const std::any& argument) {
    SceneObjectPtr target = scene_.Find(objectName);
    if (!target) {
        LogSink::Warning("SendMessage " + std::string(method) + ": no active object named " +
                         std::string(objectName));
        return false;
    }
    return target->SendMessage(method, argument, true);
}

}  // namespace town::platform
