/*
 * Each frame sleeps, moves the fake clock, adds to the game time and then calls the host's step,
 * so the step sees both clocks already moved. RunUntil and RunFrames are loops over Frame.
 */
#include "backend/support/BackendPump.h"

#include <chrono>
#include <thread>

namespace town::test {

BackendPump::BackendPump(FakeClock& realClock, std::function<void(double)> frame)
    : realClock_(realClock), frame_(std::move(frame)) {}

void BackendPump::Frame() {
    // The wait comes first so a transfer started in the previous frame gets its I/O time.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    realClock_.Advance(kFrameSeconds);
    gameTime_ += kFrameSeconds;
    ++frames_;
    if (frame_) frame_(kFrameSeconds);
}

bool BackendPump::RunUntil(const std::function<bool()>& done, int maxFrames,
                           double realCapSeconds) {
    // The cap is measured on the steady clock, since the fake one moves 0.1 s per frame however
    // long the frame took.
    const auto limit = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(realCapSeconds));
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > limit) return false;
        Frame();
    }
    // The last frame may have met the condition, so it is asked once more; with maxFrames 0 this
    // is the only check.
    return done();
}

void BackendPump::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

}  // namespace town::test
