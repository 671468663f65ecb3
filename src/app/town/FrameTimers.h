// Worker timers on fake time: they fire as the host's frames pass, on the frame's own thread.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/services/ManualTimerScheduler.h"

namespace town {

// Installed for a run on fake time, so a timer (the treasure spawner's, the game persister's)
// falls due at the same frame on any machine and under any load, instead of on a thread at
// the machine's own time. Each frame moves the timers on by the frame's step before the
// game's components update; the machine's scheduler is put back when it goes.
class FrameTimers : public platform::Component {
  public:
    void Install(double stepSeconds);

    void Update() override;
    void OnDestroy() override;

  private:
    double stepMs_ = 0.0;
    std::shared_ptr<platform::ManualTimerScheduler> timers_;
    std::shared_ptr<platform::TimerScheduler> previous_;
};

}  // namespace town
