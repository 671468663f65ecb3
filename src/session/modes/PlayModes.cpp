#include "session/modes/PlayModes.h"

namespace town {

// Pending until "Session services: services for the modes, error dialog and movie states, the
// back button and screen-effect particle requests": until then no mode moves a building.
bool PlayModes::MovingBuildings(Session&) const { return false; }

}  // namespace town
