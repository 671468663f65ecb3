/*
 * Drops the session's game, resets the shared game resources, then requests the "Authorizing"
 * state.
 */
#include "session/states/GameStopping.h"

#include "foundation/OrvelGameResources.h"

namespace town {

void Session::GameStopping::OnEnter(Session& session) {
    session.SetTheGame(nullptr);
    OrvelGameResources::Reset();
    session.ChangeState("Authorizing", true);
}

}  // namespace town
