#include "session/modes/TimebarGroup.h"

#include "gamestate/Game.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

void Session::TimebarGroup::ActivateOnSelected(Session& session) {
    Simulated* selected = session.TheGame() ? session.TheGame()->selected : nullptr;
    if (!selected) return;
    if (selected->Variable().ContainsKey(TASK_SRC_UNIT))
        if (auto unit = PropertyBag::GetObject<Simulated>(selected->Variable(), TASK_SRC_UNIT))
            taskAtBuildingTimebar->ActivateOnSelected(session, *unit, 0.0f);
    timebar->ActivateOnSelected(session, *selected, 0.0f);
}

void Session::TimebarGroup::Deactivate(Session& session) {
    timebar->Deactivate(session);
    Simulated* selected = session.TheGame() ? session.TheGame()->selected : nullptr;
    if (selected && selected->Variable().ContainsKey(TASK_SRC_UNIT))
        taskAtBuildingTimebar->Deactivate(session);
}

}  // namespace town
