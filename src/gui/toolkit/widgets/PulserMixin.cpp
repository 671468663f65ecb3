/*
 * Plays size throbs on pooled scene components. Create hands out a runner, Initialize gives it
 * size, strength, period and callbacks, and the pulse calls set the count and loop flag that the
 * routine checks after each pulse. The routine writes currentSize frame by frame and calls the
 * update callback, so the owner can read Size there. Release stops it and returns the object to
 * the pool.
 */
#include "gui/toolkit/widgets/PulserMixin.h"

#include <string>

#include "foundation/Sinusoid.h"
#include "platform/engine/Engine.h"

namespace town {

using platform::Vector2;

int32_t PulserMixin::nextId = 0;
MVPool<platform::SceneObjectPtr> PulserMixin::pool;

namespace {

constexpr const char* kPulse = "Pulse";

}  // namespace

std::shared_ptr<PulserMixin> PulserMixin::Create() {
    auto allocate = [] {
        platform::SceneObjectPtr object =
            platform::SceneObject::Create("PulserMixin_" + std::to_string(nextId++));
        auto runner = object->AddComponent<PulserMixin>();
        runner->currentSize = runner->restingSize;
        return object;
    };
    platform::SceneObjectPtr object = pool.Create(allocate);
    if (object->IsDestroyPending()) {
        // Pooled runners went with an earlier scene: start the pool afresh.
        pool.Purge();
        object = pool.Create(allocate);
    }
    return object->GetComponent<PulserMixin>();
}

void PulserMixin::ResetPool() {
    pool.Purge();
    nextId = 0;
}

void PulserMixin::Initialize(Vector2 resting, float amp, float seconds) {
    Initialize(resting, amp, seconds, nullptr, nullptr);
}

void PulserMixin::Initialize(Vector2 resting, float amp, float seconds, Callback onUpdate,
                             Callback onComplete) {
    restingSize = resting;
    amplitude = amp;
    period = seconds;
    updateCallback = std::move(onUpdate);
    completeCallback = std::move(onComplete);
}

void PulserMixin::Release() {
    // Stopping the routine first keeps it from resuming on the reset state; the completion
    // callback does not fire on this path.
    if (!IsDestroyed()) StopAllRoutines();
    {
        std::lock_guard<std::recursive_mutex> lock(controlLock);
        count = 0;
        isRunning = false;
    }
    currentSize = restingSize;
    if (sceneObject()) pool.Release(sceneObject()->shared_from_this());
}

void PulserMixin::PulseOneShot(int32_t pulses) {
    std::lock_guard<std::recursive_mutex> lock(controlLock);
    isLooped = false;
    // Counts add up: one more pulse requested while two are left makes three, all played by the
    // routine already running.
    count += pulses;
    if (!isRunning) StartPulsing();
}

void PulserMixin::PulseStartLoop() {
    std::lock_guard<std::recursive_mutex> lock(controlLock);
    count = 0;
    isLooped = true;
    if (!isRunning) StartPulsing();
}

void PulserMixin::PulseStopLoop() {
    std::lock_guard<std::recursive_mutex> lock(controlLock);
    // With the loop flag down, the pulse in progress takes the count to -1, which is not above
    // zero, and the routine ends.
    count = 0;
    isLooped = false;
}

float PulserMixin::PulseValue(float t) const {
    // For amplitude 1.2 and period 0.5 the factor is 1 at 0 s, 1.2 at 0.25 s and 1 again at 0.5 s.
    Sinusoid wave(1.0f, amplitude, period, 0.0f);
    return wave.ValueAtTime(t);
}

void PulserMixin::StartPulsing() {
    // Must be set before the routine starts, because its loop runs only while this flag is true.
    isRunning = true;
    StartRoutine(kPulse, Pulse(this));
}

platform::Routine PulserMixin::Pulse(PulserMixin* runner) {
    if (runner->period <= 0.0f) {
        // No time to throb in (the wave would divide by zero): the pulse ends where it rests.
        std::lock_guard<std::recursive_mutex> lock(runner->controlLock);
        runner->count = 0;
        runner->isLooped = false;
        runner->isRunning = false;
    }
    while (runner->isRunning) {
        float t = 0.0f;
        while (runner->isRunning && t <= runner->period) {
            // The value is taken before t advances, so each pulse opens at factor 1. With a period
            // of 0.5 and frames of 0.25 s, it shows t = 0, 0.25 and 0.5, then stops at 0.75.
            const float v = runner->PulseValue(t);
            platform::Engine* engine = platform::Engine::Current();
            t += engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
            runner->currentSize = runner->restingSize * v;
            if (runner->updateCallback) runner->updateCallback();
            co_await platform::WaitForFrame{};
        }
        // Taken after the last wait and dropped at the end of the loop body, so the lock is not
        // held across a frame.
        std::lock_guard<std::recursive_mutex> lock(runner->controlLock);
        --runner->count;
        if (!runner->isLooped && runner->count <= 0) runner->isRunning = false;
    }
    // The last frame rarely falls exactly on the period, so the size is put back to rest before
    // the final update. As isRunning is already false, a pulse call from the completion callback
    // starts a new routine.
    runner->currentSize = runner->restingSize;
    if (runner->updateCallback) runner->updateCallback();
    if (runner->completeCallback) runner->completeCallback();
}

}  // namespace town
