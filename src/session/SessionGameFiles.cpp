/*
 * Answers with the cached game JSON that MVUtils finds for the session's current player.
 */
#include "session/SessionGameFiles.h"

#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "session/Session.h"

namespace town {

std::optional<std::string> SessionGameFiles::CachedGame(Session& session) {
    return MVUtils::GetGameJsonFile(session.ThePlayer().get());
}

}  // namespace town
