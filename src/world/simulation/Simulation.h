// The running town; so far the managers that rewards and resources reach through it.
#pragma once

#include <memory>

namespace town {

class Game;
class ResourceManager;
class CraftingManager;
class MovieManager;
class RewardCap;

// The references are set when the world is made and are not null while it runs. The world
// does not own its game.
class Simulation {
  public:
    Game* game = nullptr;
    std::shared_ptr<ResourceManager> resourceManager;
    std::shared_ptr<CraftingManager> craftManager;
    std::shared_ptr<MovieManager> movieManager;
    std::shared_ptr<RewardCap> rewardCap;
};

}  // namespace town
