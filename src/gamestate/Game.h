// The game model hub: the game-state dictionary and the game's managers.
#pragma once

#include <memory>

#include "foundation/Dictionary.h"

namespace town {

class Simulation;
class TriggerRouter;
class KXAnalytics;
class LevelingManager;
class CostumeManager;

// So far the members that the content managers use; the game owns each of them.
class Game {
  public:
    Game() = default;

    // The whole saved game; the player's town lies under "farm".
    DictPtr gameState;
    std::shared_ptr<Simulation> simulation;
    std::shared_ptr<TriggerRouter> triggerRouter;
    std::shared_ptr<KXAnalytics> analytics;
    std::shared_ptr<LevelingManager> levelingManager;
    std::shared_ptr<CostumeManager> costumeManager;
};

}  // namespace town
