// Finds the game or world of a session for callers that hold a session or nothing at all:
// records as they confirm, the item drops, the treasure and community event managers, the world
// behaviours' dialog and tap callbacks; the session answers.
#pragma once

namespace town {

class Game;
class Session;
class Simulation;

// Service: ServiceRegistry<RunningGameService>, installed by InstallSessionRegistries; its
// callers hold neither a game nor a world. Without it no game runs (null), no session has a
// world and no town is a friend's.
class RunningGameService {
  public:
    virtual ~RunningGameService() = default;

    // The game of the session the driver runs; null when none runs.
    virtual Game* RunningGame() const = 0;
    // The session's game; null before one is loaded.
    virtual Game* GameOf(Session& session) const = 0;
    // The session's game world; null when none.
    virtual Simulation* WorldOf(Session& session) const = 0;
    // True while the session shows the shared friend town.
    virtual bool InFriendsGame(Session& session) const = 0;
};

}  // namespace town
