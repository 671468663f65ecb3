// The two timebars of the selected mode: the selected object's and that of the unit doing a task
// at it.
#pragma once

#include <memory>

#include "session/Session.h"
#include "session/modes/TimebarMixin.h"
#include "session/modes/WorldBarCallbacks.h"

namespace town {

class Session::TimebarGroup {
  public:
    // The variable of an object naming the unit (a world object) doing a task at it.
    static constexpr const char* TASK_SRC_UNIT = WorldBarCallbacks::TASK_SRC_UNIT;

    // Both bars are made here and reused.
    TimebarGroup()
        : timebar(std::make_unique<TimebarMixin>()),
          taskAtBuildingTimebar(std::make_unique<TimebarMixin>()) {}

    // With a selected object in the session's game: first the task bar of the unit its
    // "TaskSrcUnit" names (another kind of value there is an InvalidCastException), then the
    // object's own bar. Nothing without a game or a selection.
    void ActivateOnSelected(Session& session);
    // The object's bar, and the task bar while the selection still names a task unit.
    void Deactivate(Session& session);
    bool IsActive() const { return timebar && timebar->IsActive(); }
    void Extend() { timebar->Extend(); }

    const std::unique_ptr<TimebarMixin> timebar;
    const std::unique_ptr<TimebarMixin> taskAtBuildingTimebar;
};

}  // namespace town
