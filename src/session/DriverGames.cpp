#include "session/DriverGames.h"

#include "session/Session.h"
#include "session/SessionDriver.h"

namespace town {

Game* DriverGames::RunningGame() const {
    Session* session = SessionDriver::session_ref;
    return session ? session->TheGame().get() : nullptr;
}

Game* DriverGames::GameOf(Session& session) const { return session.TheGame().get(); }

bool DriverGames::InFriendsGame(Session& session) const { return session.InFriendsGame; }

}  // namespace town
