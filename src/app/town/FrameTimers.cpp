/*
 * Swaps in a manual timer scheduler, advances it by a fixed step per update and restores the saved
 * one at the end; before Install, both do nothing.
 */
#include "app/town/FrameTimers.h"

namespace town {

void FrameTimers::Install(double stepSeconds) {
    stepMs_ = stepSeconds * 1000.0;
    previous_ = platform::TimerScheduler::Current();
    timers_ = std::make_shared<platform::ManualTimerScheduler>();
    platform::TimerScheduler::SetCurrent(timers_);
}

void FrameTimers::Update() {
    if (timers_) timers_->Advance(stepMs_);
}

void FrameTimers::OnDestroy() {
    if (!timers_) return;
    platform::TimerScheduler::SetCurrent(previous_);
    timers_.reset();
}

}  // namespace town
