// A reward drop service whose every drop fails, as when the reward manager generates none.
#pragma once

#include <cstdint>
#include <memory>

#include "economy/rewards/RewardDropService.h"

namespace town::test {

class NoRewardDrops : public RewardDropService {
  public:
    DropIds GenerateRewardDrops(const RewardPtr&, Simulation&, Simulated&, uint64_t) override {
        return DropIds();
    }
    DropIds GenerateDropsAt(const std::shared_ptr<Reward>&, Simulation&, platform::Vector3,
                            uint64_t) override {
        return DropIds();
    }
};

}  // namespace town::test
