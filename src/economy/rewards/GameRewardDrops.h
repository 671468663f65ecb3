// The reward drop service answered by the economy's reward manager.
#pragma once

#include <cstdint>
#include <memory>

#include "economy/rewards/RewardDropService.h"

namespace town {

class GameRewardDrops : public RewardDropService {
  public:
    DropIds GenerateDropsAt(const std::shared_ptr<Reward>& reward, Simulation& simulation,
                            platform::Vector3 position, uint64_t now) override;
};

}  // namespace town
