/*
 * Passes the call straight to RewardManager's static writer, so callers that know only the
 * RewardStateService interface can reach it.
 */
#include "economy/rewards/RewardManagerStateWriter.h"

#include "economy/rewards/RewardManager.h"

namespace town {

void RewardManagerStateWriter::ApplyToGameState(const std::shared_ptr<Reward>& reward,
                                                uint64_t collectionTime, const DictPtr& gameState) {
    RewardManager::ApplyToGameState(reward, collectionTime, gameState);
}

}  // namespace town
