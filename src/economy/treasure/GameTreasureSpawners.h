// The treasure spawner service answered by a game's treasure manager and the chests' spawners.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "economy/treasure/TreasureSpawnerService.h"

namespace town {

class Game;

class GameTreasureSpawners : public TreasureSpawnerService {
  public:
    explicit GameTreasureSpawners(Game& game) : game_(game) {}

    void Placed(const std::shared_ptr<Entity>& chest, const std::string& persistName) override;
    void Collected(const std::shared_ptr<Entity>& chest) override;
    void ResetSpawner(const std::string& persistName, uint64_t time) override;
    void StartTimers() override;

  private:
    Game& game_;
};

}  // namespace town
