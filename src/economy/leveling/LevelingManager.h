// The level table: the XP of each level and its level-up reward; the XP progress calculator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/IResourceProgressCalculator.h"
#include "economy/leveling/MilestoneMarker.h"
#include "foundation/List.h"

namespace town {

class DatabaseManager;
class Simulation;

// Milestone i is level i + 2; level 1 needs no XP.
class LevelingManager : public IResourceProgressCalculator {
  public:
    static constexpr const char* LEVELING_SHEET = "Leveling";

    // The milestones of the "Leveling" sheet of the game's database; a missing or empty sheet
    // raises after its log line.
    LevelingManager();
    explicit LevelingManager(const DatabaseManager& database);

    // The milestone records of the rows whose "level" is above 1, in walk order; null when the
    // sheet is missing or empty.
    static ListPtr GetMilestoneDataFromSpread(const DatabaseManager& database);

    int32_t MaxLevel() const { return maxLevel; }
    // 0 for level 1 (or below) and for levels past the table.
    int32_t GetXpRequiredForLevel(int32_t level) const;
    // One rolled (unforced) reward per milestone above oldLevel that newXp reaches, in order.
    std::vector<RewardPtr> GetLevelUpRewards(Simulation& simulation, int32_t oldLevel,
                                             int32_t newXp) const;
    const std::vector<MilestoneMarker>& Milestones() const { return milestones; }

    void GetRewardsForIncreasingResource(Simulation& simulation,
                                         const ResourceTable& currentResources,
                                         int32_t amountToIncrease,
                                         std::vector<RewardPtr>& rewards) override;
    float ComputeProgressPercentage(const ResourceTable& currentResources) const override;
    std::string ComputeProgressFraction(const ResourceTable& currentResources) const override;
    int32_t GetResourceType() const override;

  private:
    std::vector<MilestoneMarker> milestones;
    int32_t maxLevel = 1;
};

}  // namespace town
