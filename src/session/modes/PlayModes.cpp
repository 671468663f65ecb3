#include "session/modes/PlayModes.h"

namespace town {

// Pending: no mode moves a building until the modes get their services (with the error dialog,
// movie states, back button and particle requests) or the mode that moves buildings is built.
bool PlayModes::MovingBuildings(Session&) const { return false; }

}  // namespace town
