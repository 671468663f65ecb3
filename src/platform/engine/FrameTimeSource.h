// The process's clock on fake time: start-up time as the frame clock counts it, and a wall clock
// that starts at a given instant and moves on with the frames, so that a run on fixed frame steps
// reads the same times on any machine and under any load.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/engine/FrameClock.h"
#include "platform/services/Clock.h"

namespace town::platform {

class FrameTimeSource final : public Clock::Source {
  public:
    // startUtcTicks: the wall clock at the frame clock's zero, in the clock's 100-ns ticks.
    FrameTimeSource(std::shared_ptr<const FrameClock> frames, int64_t startUtcTicks)
        : frames_(std::move(frames)), startUtcTicks_(startUtcTicks) {}

    int64_t UtcNowTicks() const override;
    double RealtimeSinceStartup() const override { return frames_->RealtimeSinceStartup(); }

  private:
    std::shared_ptr<const FrameClock> frames_;
    int64_t startUtcTicks_;
};

}  // namespace town::platform
