/*
 * Shows and hides the namebars of the selected object and its task unit together, looking the
 * selection up anew on both calls.
 */
#include "session/modes/NamebarGroup.h"

#include "session/modes/WorldBarCallbacks.h"
#include "world/simulation/Simulated.h"

namespace town {

void Session::NamebarGroup::ActivateOnSelected(Session& pSession) {
    Simulated* selected = WorldBarCallbacks::Selected(pSession);
    if (!selected) return;
    if (Simulated* unit = WorldBarCallbacks::TaskUnitOf(*selected))
        m_pTaskAtBuildingNamebar->ActivateOnSelected(pSession, *unit, 0.0f);
    m_pNamebar->ActivateOnSelected(pSession, *selected, 0.0f);
}

void Session::NamebarGroup::Deactivate(Session& pSession) {
    m_pNamebar->Deactivate(pSession);
    Simulated* selected = WorldBarCallbacks::Selected(pSession);
    // Tests only that the key is there, without resolving the unit. The object's own bar is closed
    // above even when nothing is selected.
    if (selected && selected->Variable().ContainsKey(TASK_SRC_UNIT))
        m_pTaskAtBuildingNamebar->Deactivate(pSession);
}

}  // namespace town
