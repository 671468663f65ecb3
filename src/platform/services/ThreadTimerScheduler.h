// Timers on real time, each armed timer waiting and firing on a worker thread of its own.
#pragma once

#include <memory>

#include "platform/services/TimerScheduler.h"

namespace town::platform {

class ThreadTimerScheduler final : public TimerScheduler {
  public:
    ThreadTimerScheduler();
    // Cancels every timer still armed.
    ~ThreadTimerScheduler() override;

    uint64_t Arm(double intervalMs, bool repeating, Callback callback) override;
    void Cancel(uint64_t id) override;

  private:
    struct Entry;
    struct State;

    // Shared with the worker threads, so a finishing thread never outlives what it touches.
    std::shared_ptr<State> state_;
};

}  // namespace town::platform
