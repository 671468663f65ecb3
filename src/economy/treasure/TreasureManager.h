// The treasure spawners that bury treasure in the town on timers.
#pragma once

namespace town {

class Session;

// So far the empty spawner list; the sheet "TreasureSpawn" is read once treasure spawning is built.
class TreasureManager {
  public:
    explicit TreasureManager(Session* session) : session(session) {}

    // The session the spawners run in; not owned.
    Session* session;
};

}  // namespace town
