// The world's pool of drop icons shown over objects; so far only made by the world.
#pragma once

namespace town {

// One per world. The icons themselves come with the item drops.
class RewardDropManager {
  public:
    RewardDropManager() = default;
    RewardDropManager(const RewardDropManager&) = delete;
    RewardDropManager& operator=(const RewardDropManager&) = delete;
};

}  // namespace town
