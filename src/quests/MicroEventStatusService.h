// Whether a micro event runs: the task manager and the tabbed dialogs ask, the quest layer's
// micro-event manager answers.
#pragma once

#include <cstdint>
#include <optional>

namespace town {

// The state of a running micro event.
struct MicroEventStatus {
    bool active = false;
    bool completed = false;
};

// Service: a game's services.microEvents; the GUI toolkit reaches the session's game's through
// GuiSessionService::ServicesOf.
class MicroEventStatusService {
  public:
    virtual ~MicroEventStatusService() = default;

    // The running micro event of the did; none when none of that did runs.
    virtual std::optional<MicroEventStatus> RunningMicroEvent(int32_t did) = 0;
};

}  // namespace town
