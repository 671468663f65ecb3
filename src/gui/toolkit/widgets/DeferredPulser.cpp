/*
 * Holds pulse settings and borrows a PulserMixin on the first pulse request, keeping it for later
 * pulses until Destroy.
 */
#include "gui/toolkit/widgets/DeferredPulser.h"

#include "gui/toolkit/widgets/PulserMixin.h"

namespace town {

DeferredPulser::DeferredPulser(platform::Vector2 restingSize_, float amplitude_, float period_,
                               Callback onUpdateCallback_, Callback onCompleteCallback_)
    : restingSize(restingSize_),
      amplitude(amplitude_),
      period(period_),
      onUpdateCallback(std::move(onUpdateCallback_)),
      onCompleteCallback(std::move(onCompleteCallback_)) {}

// A pulser dropped without Destroy still hands its runner back.
DeferredPulser::~DeferredPulser() { Destroy(); }

// The settings are handed over when the runner is taken. Fields changed afterwards are not passed
// on until Destroy has run and another pulse takes a new runner.
PulserMixin& DeferredPulser::Runner() {
    if (!mixin) {
        mixin = PulserMixin::Create();
        mixin->Initialize(restingSize, amplitude, period, onUpdateCallback, onCompleteCallback);
    }
    return *mixin;
}

void DeferredPulser::PulseOneShot(int32_t count) { Runner().PulseOneShot(count); }

void DeferredPulser::PulseStartLoop() { Runner().PulseStartLoop(); }

void DeferredPulser::PulseStopLoop() {
    if (mixin) mixin->PulseStopLoop();
}

void DeferredPulser::Destroy() {
    if (!mixin) return;
    // The local keeps the runner alive through Release, and mixin is already empty by then, so a
    // nested Destroy returns at once.
    std::shared_ptr<PulserMixin> runner = std::move(mixin);
    mixin.reset();
    runner->Release();
}

platform::Vector2 DeferredPulser::Size() const {
    return mixin ? mixin->Size() : platform::Vector2(1.0f, 1.0f);
}

}  // namespace town
