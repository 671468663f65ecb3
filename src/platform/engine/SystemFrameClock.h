// The frame clock of a real run: measures frames on the process clock and paces them.
#pragma once

#include "platform/engine/FrameClock.h"

namespace town::platform {

// Reads platform::Clock::RealtimeSinceStartup, so a test clock source drives it too.
class SystemFrameClock final : public FrameClock {
  public:
    // The pace when no target frame rate is set.
    static constexpr int kDefaultFrameRate = 30;

    SystemFrameClock();
    double BeginFrame(int targetFrameRate) override;
    double RealtimeSinceStartup() const override;

  private:
    double lastFrame_;
};

}  // namespace town::platform
