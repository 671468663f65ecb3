// One running craft: which building and slot, the recipe, when it is ready and what it pays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/Reward.h"
#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

class CraftingInstance;
using CraftingInstancePtr = std::shared_ptr<CraftingInstance>;

class CraftingInstance {
  public:
    CraftingInstance(Identity buildingLabel, int32_t slotId, uint64_t readyTimeUtc,
                     int32_t recipeId, RewardPtr reward);
    // From a saved farm "crafts" entry: "building_label", "ready_time" (0 when absent),
    // "recipe_id", "reward", "slot_id".
    explicit CraftingInstance(const DictPtr& data);

    // Seconds left until ready (negative once passed); setting moves the ready time to now
    // plus the value.
    int64_t ReadyTimeFromNow() const;
    void SetReadyTimeFromNow(int64_t seconds);

    // "[CraftingInstance (label=... , readyTimeUtc= ..., recipeId= ..., reward= ..., slotId= ...)]"
    std::string ToString() const;

    Identity buildingLabel;
    int32_t slotId = 0;
    uint64_t readyTimeUtc = 0;
    int32_t recipeId = 0;
    RewardPtr reward;
    bool rushed = false;
};

}  // namespace town
