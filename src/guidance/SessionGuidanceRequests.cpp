/*
 * Passes a process request on to the session's game, and drops it when the session has no game or
 * no action manager.
 */
#include "guidance/SessionGuidanceRequests.h"

#include "gamestate/Game.h"
#include "guidance/SessionActionManager.h"
#include "session/Session.h"

namespace town {

void SessionGuidanceRequests::RequestProcess(Session& session) {
    Game* game = session.TheGame().get();
    if (game && game->sessionActionManager) game->sessionActionManager->RequestProcess(*game);
}

}  // namespace town
