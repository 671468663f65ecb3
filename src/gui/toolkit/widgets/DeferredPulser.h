// A widget's pulse settings; takes a runner from the pool only when a pulse is first asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Vector2.h"

namespace town {

class PulserMixin;

class DeferredPulser {
  public:
    using Callback = std::function<void()>;

    DeferredPulser(platform::Vector2 restingSize, float amplitude, float period,
                   Callback onUpdateCallback, Callback onCompleteCallback);
    ~DeferredPulser();
    DeferredPulser(const DeferredPulser&) = delete;
    DeferredPulser& operator=(const DeferredPulser&) = delete;

    void PulseOneShot() { PulseOneShot(1); }
    void PulseOneShot(int32_t count);
    void PulseStartLoop();
    // Forwards to the runner, when one was taken.
    void PulseStopLoop();
    // Gives the runner back to the pool and forgets it.
    void Destroy();
    // The runner's size; (1, 1) while none was taken.
    platform::Vector2 Size() const;

    platform::Vector2 restingSize;
    float amplitude = 1.0f;
    float period = 0.0f;
    Callback onUpdateCallback;
    Callback onCompleteCallback;
    std::shared_ptr<PulserMixin> mixin;

  private:
    PulserMixin& Runner();
};

}  // namespace town
