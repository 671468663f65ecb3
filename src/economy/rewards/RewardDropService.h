// Throws a reward's pick-up drops into the world: the world behaviours (an object's reward, the
// treasure chest's claim) ask, the economy's reward manager answers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gamestate/Identity.h"
#include "platform/engine/Vector3.h"

namespace town {

class Reward;
class Simulated;
class Simulation;
using RewardPtr = std::shared_ptr<Reward>;

// Service: a world's Simulation::services->rewardDrops. Without the service (a bare world) no
// drop is generated.
class RewardDropService {
  public:
    // The identities of the drops made, in creation order; none when no drop was generated.
    using DropIds = std::optional<std::vector<Identity>>;

    virtual ~RewardDropService() = default;

    // The reward's pick-up drops thrown from the object's thought bubble at now.
    virtual DropIds GenerateRewardDrops(const RewardPtr& reward, Simulation& world, Simulated& from,
                                        uint64_t now) = 0;
    // The reward's drops thrown from a world point at now, without bonus.
    virtual DropIds GenerateDropsAt(const RewardPtr& reward, Simulation& world,
                                    platform::Vector3 position, uint64_t now) = 0;
};

}  // namespace town
