// The reward drop service answered by the reward manager's drops.
#pragma once

#include "economy/rewards/RewardDropService.h"

namespace town {

class GameRewardDrops : public RewardDropService {
  public:
    DropIds GenerateRewardDrops(const RewardPtr& reward, Simulation& world, Simulated& from,
                                uint64_t now) override;
    DropIds GenerateDropsAt(const RewardPtr& reward, Simulation& world, platform::Vector3 position,
                            uint64_t now) override;
};

}  // namespace town
