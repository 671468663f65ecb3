#include "economy/rewards/GameRewardDrops.h"

#include "economy/rewards/RewardManager.h"

namespace town {

RewardDropService::DropIds GameRewardDrops::GenerateDropsAt(const std::shared_ptr<Reward>& reward,
                                                            Simulation& simulation,
                                                            platform::Vector3 position,
                                                            uint64_t now) {
    auto results = RewardManager::GenerateRewardDrops(reward, simulation, position, now, false);
    if (!results) return std::nullopt;
    return results->dropIdentities;
}

}  // namespace town
