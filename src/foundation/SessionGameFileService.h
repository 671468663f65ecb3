// The cached game of a session's player, which a log dump carries: foundation's log dumps ask,
// the session answers.
#pragma once

#include <optional>
#include <string>

namespace town {

class Session;

// Service: registry (ServiceRegistry<SessionGameFileService>), a log dump holds a session at most,
// never a game. Without the service a dump carries no game.
class SessionGameFileService {
  public:
    virtual ~SessionGameFileService() = default;

    // The session player's cached game file (MVUtils::GetGameJsonFile); none when unreadable.
    virtual std::optional<std::string> CachedGame(Session& session) = 0;
};

}  // namespace town
