/*
 * Binds a transition to a change of mode; the closure holds its own copy of the state's name.
 */
#include "session/modes/SelectedStateTransition.h"

#include <utility>

namespace town {

Session::SelectedStateTransition::SelectedStateTransition(Simulated& targetSim, std::string state)
    : targetSim(&targetSim), targetState(std::move(state)) {
    Initialize([next = targetState](Session& session) { session.ChangeState(next, true); });
}

}  // namespace town
