/*
 * Hands the selected object over to the edit move by a change of mode alone.
 */
#include "session/modes/PushForPlacementHelper.h"

namespace town {

void Session::PushForPlacementHelper::PushPlacementConfirmation(Session& session,
                                                                const Simulated*) {
    session.ChangeState("MoveBuildingInEdit", true);
}

}  // namespace town
