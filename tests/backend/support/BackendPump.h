// Drives backend tests frame by frame on fake time: each frame moves the real and the game clock
// 0.1 s and gives loopback I/O at most 1 ms of real time.
#pragma once

#include <functional>

#include "support/FakeClock.h"

namespace town::test {

class BackendPump {
  public:
    static constexpr double kFrameSeconds = 0.1;

    // frame is the host's per-frame step, called with the game seconds of the frame.
    BackendPump(FakeClock& realClock, std::function<void(double)> frame);

    void Frame();
    // Runs frames until done() holds (checked before each frame); false when it still does not
    // after realCapSeconds of wall time or maxFrames frames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000,
                  double realCapSeconds = 5.0);
    // Runs exactly that many frames.
    void RunFrames(int frames);

    // Game seconds the pump has run.
    double GameTime() const { return gameTime_; }
    int Frames() const { return frames_; }

  private:
    FakeClock& realClock_;
    std::function<void(double)> frame_;
    double gameTime_ = 0;
    int frames_ = 0;
};

}  // namespace town::test
