/*
 * Looks the game and its simulation up anew on each call and hands out non-owning pointers,
 * keeping no state of its own.
 */
#include "session/DriverGames.h"

#include "gamestate/Game.h"
#include "session/Session.h"
#include "session/SessionDriver.h"

namespace town {

Game* DriverGames::RunningGame() const {
    Session* session = SessionDriver::session_ref;
    return session ? session->TheGame().get() : nullptr;
}

Game* DriverGames::GameOf(Session& session) const { return session.TheGame().get(); }

// Null when the session has no game or that game has no simulation yet.
Simulation* DriverGames::WorldOf(Session& session) const {
    return session.TheGame() ? session.TheGame()->simulation.get() : nullptr;
}

bool DriverGames::InFriendsGame(Session& /*session*/) const { return Session::InFriendsGame(); }

}  // namespace town
