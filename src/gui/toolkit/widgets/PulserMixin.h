// The pulse runner: a pooled scene component that plays a size throb (grow and shrink back
// along a cosine) once, a counted number of times or in a loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "foundation/MVPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"

namespace town {

class PulserMixin : public platform::Component {
  public:
    using Callback = std::function<void()>;

    // The running number of runner object names ("PulserMixin_<n>").
    static int32_t nextId;
    // The idle and handed-out runner objects.
    static MVPool<platform::SceneObjectPtr> pool;

    Callback updateCallback;
    Callback completeCallback;
    platform::Vector2 restingSize;
    platform::Vector2 currentSize;
    // The peak size factor.
    float amplitude = 1.0f;
    // Seconds of one pulse.
    float period = 0.0f;
    // Guards count, isLooped and isRunning between the pulse calls and the routine.
    std::recursive_mutex controlLock;
    // Pulses still to play; goes below zero while looping.
    int32_t count = 0;
    bool isLooped = false;
    bool isRunning = false;

    // A runner from the pool, or a new "PulserMixin_<n>" object when none is idle.
    static std::shared_ptr<PulserMixin> Create();
    // Empties the pool and restarts the names (runner objects die with their scene).
    static void ResetPool();

    void Initialize(platform::Vector2 resting, float amp, float seconds);
    void Initialize(platform::Vector2 resting, float amp, float seconds, Callback onUpdate,
                    Callback onComplete);
    // Stops the runner at its resting size and gives its object back to the pool.
    void Release();

    void PulseOneShot() { PulseOneShot(1); }
    // Adds pulses to play back to back; ends a loop after the pulse in progress.
    void PulseOneShot(int32_t pulses);
    void PulseStartLoop();
    // A soft stop: the pulse in progress finishes, then the routine ends.
    void PulseStopLoop();

    platform::Vector2 Size() const { return currentSize; }
    platform::Vector2 RestingSize() const { return restingSize; }

    // The size factor t seconds into a pulse: 1 at the ends, amplitude in the middle.
    float PulseValue(float t) const;

  private:
    void StartPulsing();
    static platform::Routine Pulse(PulserMixin* runner);
};

}  // namespace town
