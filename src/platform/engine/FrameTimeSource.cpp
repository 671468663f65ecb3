/*
 * Turns the frame clock's seconds into wall-clock ticks, rounded to the nearest: 0.5 s adds
 * 5,000,000 to the start.
 */
#include "platform/engine/FrameTimeSource.h"

#include <cmath>

namespace town::platform {

int64_t FrameTimeSource::UtcNowTicks() const {
    return startUtcTicks_ +
           static_cast<int64_t>(std::llround(frames_->RealtimeSinceStartup() *
                                             static_cast<double>(Clock::kTicksPerSecond)));
}

}  // namespace town::platform
