#include "session/modes/NamebarGroup.h"

#include "gamestate/Game.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

void Session::NamebarGroup::ActivateOnSelected(Session& pSession) {
    Simulated* selected = pSession.TheGame() ? pSession.TheGame()->selected : nullptr;
    if (!selected) return;
    if (selected->Variable().ContainsKey(TASK_SRC_UNIT))
        if (auto unit = PropertyBag::GetObject<Simulated>(selected->Variable(), TASK_SRC_UNIT))
            m_pTaskAtBuildingNamebar->ActivateOnSelected(pSession, *unit, 0.0f);
    m_pNamebar->ActivateOnSelected(pSession, *selected, 0.0f);
}

void Session::NamebarGroup::Deactivate(Session& pSession) {
    m_pNamebar->Deactivate(pSession);
    Simulated* selected = pSession.TheGame() ? pSession.TheGame()->selected : nullptr;
    if (selected && selected->Variable().ContainsKey(TASK_SRC_UNIT))
        m_pTaskAtBuildingNamebar->Deactivate(pSession);
}

}  // namespace town
