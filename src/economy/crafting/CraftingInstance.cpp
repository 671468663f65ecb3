/*
 * Keeps a running craft's finish as an absolute time in seconds and converts to and from "seconds
 * from now" against MVUtils::EpochTime. Nothing counts down in the object, so the remaining time
 * is worked out afresh on each call.
 */
#include "economy/crafting/CraftingInstance.h"

#include <utility>

#include "foundation/Json.h"
#include "foundation/MVUtils.h"

namespace town {

CraftingInstance::CraftingInstance(Identity buildingLabel, int32_t slotId, uint64_t readyTimeUtc,
                                   int32_t recipeId, RewardPtr reward)
    : buildingLabel(std::move(buildingLabel)),
      slotId(slotId),
      readyTimeUtc(readyTimeUtc),
      recipeId(recipeId),
      reward(std::move(reward)) {}

CraftingInstance::CraftingInstance(const DictPtr& data)
    : CraftingInstance(
          Identity(MVUtils::LoadString(data, "building_label")), MVUtils::LoadInt(data, "slot_id"),
          MVUtils::TryLoadUlong(data, "ready_time", 0).value_or(0),
          MVUtils::LoadInt(data, "recipe_id"), Reward::FromObject(data->Get("reward"))) {}

int64_t CraftingInstance::ReadyTimeFromNow() const {
    // Both sides become signed before the subtraction: ready at 100 with the clock at 130 gives
    // -30, where unsigned arithmetic would wrap to a huge number.
    return static_cast<int64_t>(readyTimeUtc) - static_cast<int64_t>(MVUtils::EpochTime());
}

void CraftingInstance::SetReadyTimeFromNow(int64_t seconds) {
    readyTimeUtc = static_cast<uint64_t>(static_cast<int64_t>(MVUtils::EpochTime()) + seconds);
}

std::string CraftingInstance::ToString() const {
    // A craft may have no reward, which prints as "null".
    const std::string rewardText = reward ? Json::Write(Value(reward->ToDict())) : "null";
    return "[CraftingInstance (label=" + buildingLabel.Describe() +
           ", readyTimeUtc= " + std::to_string(readyTimeUtc) +
           ", recipeId= " + std::to_string(recipeId) + ", reward= " + rewardText +
           ", slotId= " + std::to_string(slotId) + ")]";
}

}  // namespace town
