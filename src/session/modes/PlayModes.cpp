/*
 * Tests the runtime type of the current state, so modes derived from MoveBuilding count and a null
 * state gives false.
 */
#include "session/modes/PlayModes.h"

#include "session/modes/MoveBuilding.h"

namespace town {

bool PlayModes::MovingBuildings(Session& session) const {
    return dynamic_cast<const Session::MoveBuilding*>(session.TheState()) != nullptr;
}

}  // namespace town
