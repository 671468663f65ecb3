// What is asked of the game's leveling table: auto quests ask, the economy's leveling manager
// answers.
#pragma once

#include <cstdint>

namespace town {

// Service: a game's services.leveling (the game an auto quest is made for). Without the service
// no auto quest has crafting time.
class LevelingService {
  public:
    virtual ~LevelingService() = default;

    // The longest auto quest at the level, in seconds of crafting; 0 while the game has no
    // leveling manager.
    virtual int32_t AutoQuestLength(int32_t level) const = 0;
};

}  // namespace town
