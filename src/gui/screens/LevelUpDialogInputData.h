// The level-up notice: the new level and the rewards that came with it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/Reward.h"
#include "foundation/Dictionary.h"
#include "gui/screens/PersistedDialogInputData.h"

namespace town {

class LevelUpDialogInputData : public PersistedDialogInputData {
  public:
    static constexpr const char* DIALOG_TYPE = "level_up";

    // No sequence.
    LevelUpDialogInputData(int32_t newLevel, std::vector<RewardPtr> rewards);

    // The required "level" and "rewards" (each element a reward object, or null).
    static std::shared_ptr<PersistedDialogInputData> FromPersistenceDict(const DictPtr& dict);
    // {"type": "level_up", "level", "rewards"}; a null reward is stored as null.
    DictPtr ToPersistenceDict() const override;

    int32_t NewLevel() const { return newLevel; }
    const std::vector<RewardPtr>& Rewards() const { return rewards; }

  private:
    int32_t newLevel;
    std::vector<RewardPtr> rewards;
};

}  // namespace town
