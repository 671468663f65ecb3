/*
 * Shows and closes the selected object's timebar and that of the unit working at it, looking the
 * selection up afresh on each call.
 */
#include "session/modes/TimebarGroup.h"

#include "session/modes/WorldBarCallbacks.h"
#include "world/simulation/Simulated.h"

namespace town {

void Session::TimebarGroup::ActivateOnSelected(Session& session) {
    Simulated* selected = WorldBarCallbacks::Selected(session);
    if (!selected) return;
    if (Simulated* unit = WorldBarCallbacks::TaskUnitOf(*selected))
        taskAtBuildingTimebar->ActivateOnSelected(session, *unit, 0.0f);
    timebar->ActivateOnSelected(session, *selected, 0.0f);
}

void Session::TimebarGroup::Deactivate(Session& session) {
    timebar->Deactivate(session);
    Simulated* selected = WorldBarCallbacks::Selected(session);
    // Only the key's presence counts, so the unit itself need not be found for its bar to close.
    if (selected && selected->Variable().ContainsKey(TASK_SRC_UNIT))
        taskAtBuildingTimebar->Deactivate(session);
}

}  // namespace town
