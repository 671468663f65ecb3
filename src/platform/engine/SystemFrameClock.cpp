/*
 * Holds a frame back until its interval has passed since the last one, then reports the seconds
 * that really went by.
 */
#include "platform/engine/SystemFrameClock.h"

#include <chrono>
#include <thread>

#include "platform/services/Clock.h"

namespace town::platform {

SystemFrameClock::SystemFrameClock() : lastFrame_(Clock::RealtimeSinceStartup()) {}

double SystemFrameClock::BeginFrame(int targetFrameRate) {
    int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    // A rate of 50 makes the frame due 0.02 s after the last one; when that moment is already
    // past, no sleep follows.
    double due = lastFrame_ + 1.0 / rate;
    double now = Clock::RealtimeSinceStartup();
    if (now < due) {
        std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
        now = Clock::RealtimeSinceStartup();
    }
    double delta = now - lastFrame_;
    lastFrame_ = now;
    return delta < 0.0 ? 0.0 : delta;
}

double SystemFrameClock::RealtimeSinceStartup() const { return Clock::RealtimeSinceStartup(); }

}  // namespace town::platform
