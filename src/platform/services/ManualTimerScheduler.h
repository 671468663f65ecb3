// Timers on a fake clock: nothing fires until a test advances it, then on the test's thread.
#pragma once

#include <map>
#include <mutex>

#include "platform/services/TimerScheduler.h"

namespace town::platform {

class ManualTimerScheduler final : public TimerScheduler {
  public:
    uint64_t Arm(double intervalMs, bool repeating, Callback callback) override;
    void Cancel(uint64_t id) override;

    // Moves the clock on by ms, firing every timer that falls due, in order of due time (then
    // of arming), each at its own due time.
    void Advance(double ms);
    double NowMs() const;
    size_t ArmedCount() const;

  private:
    struct Armed {
        double dueMs;
        double intervalMs;
        bool repeating;
        Callback callback;
    };

    mutable std::mutex mutex_;
    double nowMs_ = 0;
    uint64_t nextId_ = 1;
    std::map<uint64_t, Armed> armed_;
};

}  // namespace town::platform
