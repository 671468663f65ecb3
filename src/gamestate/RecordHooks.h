// What the records ask of the economy managers, which sit above the game state: each step is
// installed at start-up by session/LayerHooks.cpp (calling one before that is a
// std::bad_function_call).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "content/Reward.h"
#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

class BuildingUnlockManager;
class CommunityEventManager;
class FeatureManager;
class ItemDropManager;
class RewardCap;

class RecordHooks {
  public:
    static inline std::function<void(BuildingUnlockManager&, int32_t buildingDid)> UnlockBuilding;
    static inline std::function<void(FeatureManager&, std::string_view feature)> UnlockFeature;
    static inline std::function<void(ItemDropManager&, const DictPtr& trigger)> AddPickupTrigger;
    static inline std::function<void(ItemDropManager&, const Identity& dropId)> RemovePickupTrigger;
    // Takes the drop's pickup trigger out of farm "drop_pickups".
    static inline std::function<void(const Identity& dropId, const DictPtr& gameState)>
        RemovePickupTriggerFromGameState;
    // Writes the reward into the game state as collected at that time.
    static inline std::function<void(const RewardPtr& reward, uint64_t collectionTime,
                                     const DictPtr& gameState)>
        ApplyRewardToGameState;
    static inline std::function<void(RewardCap&, int32_t jelly, int32_t recipes,
                                     uint64_t expiration)>
        ResetRewardCap;
    // A quest completed: the community events may show their banner at once.
    static inline std::function<void(CommunityEventManager&, uint32_t questId)> QuestComplete;
};

}  // namespace town
