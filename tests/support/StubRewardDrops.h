// The reward manager's drops with the drops a test makes itself; a maker left empty is the
// reward manager's own.
#pragma once

#include <cstdint>
#include <functional>

#include "economy/rewards/GameRewardDrops.h"

namespace town::test {

class StubRewardDrops : public GameRewardDrops {
  public:
    using Make = std::function<DropIds(const RewardPtr& reward, Simulation& world, Simulated& from,
                                       uint64_t now)>;

    Make make;

    DropIds GenerateRewardDrops(const RewardPtr& reward, Simulation& world, Simulated& from,
                                uint64_t now) override {
        return make ? make(reward, world, from, now)
                    : GameRewardDrops::GenerateRewardDrops(reward, world, from, now);
    }
    // The reward manager's own drops, for a maker that wraps them.
    DropIds Real(const RewardPtr& reward, Simulation& world, Simulated& from, uint64_t now) {
        return GameRewardDrops::GenerateRewardDrops(reward, world, from, now);
    }
};

}  // namespace town::test
