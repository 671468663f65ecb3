// A one-shot or repeating timer whose handler runs on a worker thread; started and stopped from
// the main thread.
#pragma once

#include <functional>
#include <memory>

#include "platform/services/TimerScheduler.h"

namespace town::platform {

// A one-shot timer (AutoReset false) is disabled once it has fired. The handler must only hand
// its work over (to a locked mailbox, say): it runs on another thread. Destroying the timer
// stops it and waits for a handler that is running; a handler must not destroy its own timer.
class Timer {
  public:
    // A null scheduler takes TimerScheduler::Current().
    explicit Timer(double intervalMs = 100.0, std::shared_ptr<TimerScheduler> scheduler = nullptr);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void SetElapsed(std::function<void()> handler);
    double Interval() const;
    // False (interval unchanged) unless ms is a positive number. A running timer starts its
    // wait anew with the new interval.
    bool SetInterval(double ms);
    bool AutoReset() const;
    // Changing it on a running timer starts its wait anew.
    void SetAutoReset(bool autoReset);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    // Start on a running timer starts its wait anew.
    void Start() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }

  private:
    struct Core;

    void Arm();
    void Disarm();

    std::shared_ptr<TimerScheduler> scheduler_;
    std::shared_ptr<Core> core_;
};

}  // namespace town::platform
