// The game a session runs, for callers that hold a session and neither its game nor its world:
// the world behaviours' dialog and tap callbacks ask, the session answers.
#pragma once

namespace town {

class Session;
class Simulation;

// Service: ServiceRegistry<RunningGameService>, installed by InstallSessionRegistries: its
// callers hold neither a game nor a world. Without the service no session has a world.
class RunningGameService {
  public:
    virtual ~RunningGameService() = default;

    // The session's game world; null when none.
    virtual Simulation* WorldOf(Session& session) const = 0;
};

}  // namespace town
