// Throws a reward's pick-up drops into a world: the treasure chest asks, the economy's reward
// manager answers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gamestate/Identity.h"
#include "platform/engine/Vector3.h"

namespace town {

class Reward;
class Simulation;

// Service: a world's Simulation::services->rewardDrops. Without the service (a bare world) no
// drop is generated.
class RewardDropService {
  public:
    // The identities of the drops made, in creation order; none when no drop was generated.
    using DropIds = std::optional<std::vector<Identity>>;

    virtual ~RewardDropService() = default;

    // The reward's drops thrown from a world point at now, without bonus.
    virtual DropIds GenerateDropsAt(const std::shared_ptr<Reward>& reward, Simulation& simulation,
                                    platform::Vector3 position, uint64_t now) = 0;
};

}  // namespace town
