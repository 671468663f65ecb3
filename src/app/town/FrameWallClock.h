// The host's wall clock on fake time: it moves with the frames.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/engine/FrameClock.h"
#include "platform/services/Clock.h"

namespace town {

// On fake time the wall clock moves with the frames too, from the real time the run starts at:
// what waits on it (a quest's postponed dialog) comes in the same frame on any machine.
class FrameWallClock final : public platform::Clock::Source {
  public:
    explicit FrameWallClock(std::shared_ptr<platform::FrameClock> frames)
        : frames(std::move(frames)),
          system(platform::Clock::GetSource()),
          start(system->UtcNowTicks()) {}

    int64_t UtcNowTicks() const override {
        return start + static_cast<int64_t>(std::llround(frames->RealtimeSinceStartup() *
                                                         platform::Clock::kTicksPerSecond));
    }
    double RealtimeSinceStartup() const override { return system->RealtimeSinceStartup(); }

  private:
    std::shared_ptr<platform::FrameClock> frames;
    std::shared_ptr<platform::Clock::Source> system;
    int64_t start;
};

}  // namespace town
