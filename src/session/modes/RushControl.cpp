/*
 * Binds the rush button to a mode change; the press itself rushes and spends nothing.
 */
#include "session/modes/RushControl.h"

namespace town {

Session::RushControl::RushControl(Simulated& toRush) : toRush(&toRush) {
    Initialize(WhileAlive(toRush, [this](Session& session) { Click(session); }), nullptr, "Rush");
}

void Session::RushControl::Click(Session& session) { session.ChangeState("SelectedPlaying", true); }

}  // namespace town
