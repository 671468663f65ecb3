// The reward state service answered by the reward manager's game-state writer.
#pragma once

#include <cstdint>
#include <memory>

#include "economy/rewards/RewardStateService.h"

namespace town {

class RewardManagerStateWriter : public RewardStateService {
  public:
    void ApplyToGameState(const std::shared_ptr<Reward>& reward, uint64_t collectionTime,
                          const DictPtr& gameState) override;
};

}  // namespace town
