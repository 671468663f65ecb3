// Where the engine's frame times come from: the system clock, or fixed steps in tests.
#pragma once

namespace town::platform {

class FrameClock {
  public:
    virtual ~FrameClock() = default;
    // Called once at the start of every frame: waits when the clock paces frames to the target
    // rate (0 or less: the platform default), then gives the real seconds since the previous
    // frame.
    virtual double BeginFrame(int targetFrameRate) = 0;
    // Real (unscaled) seconds since start-up.
    virtual double RealtimeSinceStartup() const = 0;
};

}  // namespace town::platform
