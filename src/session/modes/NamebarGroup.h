// The two namebars of the selected mode: the selected object's and that of the unit doing a task
// at it.
#pragma once

#include <memory>

#include "session/Session.h"
#include "session/modes/NamebarMixin.h"
#include "session/modes/WorldBarCallbacks.h"

namespace town {

class Session::NamebarGroup {
  public:
    // The variable of an object naming the unit (a world object) doing a task at it.
    static constexpr const char* TASK_SRC_UNIT = WorldBarCallbacks::TASK_SRC_UNIT;

    NamebarGroup()
        : m_pNamebar(std::make_unique<NamebarMixin>()),
          m_pTaskAtBuildingNamebar(std::make_unique<NamebarMixin>()) {}

    // With a selected object: first the namebar of the unit its "TaskSrcUnit" names (another
    // kind of value there is an InvalidCastException), then the object's own.
    void ActivateOnSelected(Session& pSession);
    // The object's namebar, and the task unit's while the selection still names one.
    void Deactivate(Session& pSession);
    bool IsActive() const { return m_pNamebar && m_pNamebar->IsActive(); }
    void Extend() { m_pNamebar->Extend(); }

    const std::unique_ptr<NamebarMixin> m_pNamebar;
    const std::unique_ptr<NamebarMixin> m_pTaskAtBuildingNamebar;
};

}  // namespace town
