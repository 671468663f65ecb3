// A frame clock for tests and the headless host: every frame lasts the step it is given.
#pragma once

#include <atomic>

#include "platform/engine/FrameClock.h"

namespace town::platform {

class FixedStepClock final : public FrameClock {
  public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step < 0.0 ? 0.0 : step) {}

    double step() const { return step_; }
    // The length of the following frames (negative counts as 0).
    void SetStep(double step) { step_ = step < 0.0 ? 0.0 : step; }

    // Never waits; real time moves on by the step too.
    double BeginFrame(int targetFrameRate) override {
        realtime_.fetch_add(step_);
        return step_;
    }
    double RealtimeSinceStartup() const override { return realtime_.load(); }

  private:
    double step_;
    // Read by other threads too (an in-process backend telling the time on fake time).
    std::atomic<double> realtime_ = 0.0;
};

}  // namespace town::platform
