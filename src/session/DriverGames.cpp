#include "session/DriverGames.h"

#include "gamestate/Game.h"
#include "session/Session.h"

namespace town {

Simulation* DriverGames::WorldOf(Session& session) const {
    return session.TheGame() ? session.TheGame()->simulation.get() : nullptr;
}

}  // namespace town
