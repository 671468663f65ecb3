// What the treasure records tell a game's treasure spawners as they replay, and the session's
// restart of their timers on resume: the records and the session ask, the economy's treasure
// manager answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace town {

class Entity;

// Service: a game's services.treasureSpawners (the game a record applies to, the session's game).
// Without it the spawners are not told.
class TreasureSpawnerService {
  public:
    virtual ~TreasureSpawnerService() = default;

    // A replayed placement: the chest is linked to the spawner of that persist name when it has
    // no spawner yet, and its spawner is told a chest was placed.
    virtual void Placed(const std::shared_ptr<Entity>& chest, const std::string& persistName) = 0;
    // A replayed claim: the chest's spawner is told it is being collected.
    virtual void Collected(const std::shared_ptr<Entity>& chest) = 0;
    // A replayed cooldown: the spawner of that persist name restarts from the time (a warning
    // when there is none).
    virtual void ResetSpawner(const std::string& persistName, uint64_t time) = 0;
    // The app came back: every spawner's timer starts or is re-armed.
    virtual void StartTimers() = 0;
};

}  // namespace town
