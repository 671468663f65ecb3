/*
 * Forwards both kinds of drop request, from a Simulated or from a position, to RewardManager and
 * hands back only the identities of the drops. The last argument is false in both calls.
 */
#include "economy/rewards/GameRewardDrops.h"

#include "economy/rewards/RewardManager.h"

namespace town {

RewardDropService::DropIds GameRewardDrops::GenerateRewardDrops(const RewardPtr& reward,
                                                                Simulation& world, Simulated& from,
                                                                uint64_t now) {
    auto results = RewardManager::GenerateRewardDrops(reward, world, from, now, false);
    // The result may be null, so this test must come before dropIdentities is read; the caller
    // then gets nullopt.
    if (!results) return std::nullopt;
    return results->dropIdentities;
}

RewardDropService::DropIds GameRewardDrops::GenerateDropsAt(const RewardPtr& reward,
                                                            Simulation& world,
                                                            platform::Vector3 position,
                                                            uint64_t now) {
    auto results = RewardManager::GenerateRewardDrops(reward, world, position, now, false);
    if (!results) return std::nullopt;
    return results->dropIdentities;
}

}  // namespace town
