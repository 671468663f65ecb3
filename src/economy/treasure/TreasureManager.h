// The treasure spawners that bury treasure in the town on timers.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "economy/treasure/TreasureSpawner.h"
#include "foundation/Dictionary.h"

namespace town {

class DatabaseManager;
class Session;

// One per game, made by the content load. Holds the spawners of the sheet "TreasureSpawn" that
// serve the town the session shows (own-town rows at home, friend-town rows on a visit).
class TreasureManager {
  public:
    static constexpr const char* SHEET_NAME = "TreasureSpawn";

    // Reads the sheet from the content database.
    explicit TreasureManager(Session* session);
    // Reads the sheet from database. A missing or empty sheet is logged; no spawners then.
    TreasureManager(Session* session, const DatabaseManager& database);

    // Each spawner reset to the time saved under its persist name (none when absent or null).
    void InitializeTreasureTimers(const DictPtr& treasureState);
    // Start on every spawner: a game set up, or back from the background.
    void StartTreasureTimers();
    // The play mode's step: each spawner checks its feature lock, then places the number of
    // chests posted under its spawn message.
    void OnUpdate(Session& session);
    // Null when no spawner has the name.
    std::shared_ptr<TreasureSpawner> FindTreasureSpawner(std::string_view persistName) const;

    const std::vector<std::shared_ptr<TreasureSpawner>>& TreasureSpawners() const {
        return treasureSpawners;
    }

    // The session the spawners run in; not owned.
    Session* session;

  private:
    void LoadFromSpread(const DatabaseManager& database);

    std::vector<std::shared_ptr<TreasureSpawner>> treasureSpawners;
};

}  // namespace town
