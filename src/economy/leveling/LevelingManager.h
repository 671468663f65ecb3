// The level table: the XP of each level, its level-up reward, texts, picture, voice-over and
// automatic-quest length; the XP progress calculator.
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

    // The milestones, then the texts, of the "Leveling" sheet of the game's database; a missing
    // or empty sheet raises after its log line, and so does a level row without a headline,
    // texture or voice over.
    LevelingManager();
    explicit LevelingManager(const DatabaseManager& database);

    // The milestone records of the rows whose "level" is above 1, in walk order; null when the
    // sheet is missing or empty.
    static ListPtr GetMilestoneDataFromSpread(const DatabaseManager& database);
    // The text records {"_level", "auto_quest_length", "headline", "texture", "voice_over"} of
    // the same rows, each text only when present; null when the sheet is missing or empty.
    static ListPtr GetLevelDataFromSpread(const DatabaseManager& database);

    int32_t MaxLevel() const { return maxLevel; }
    // 0 for level 1 (or below) and for levels past the table.
    int32_t GetXpRequiredForLevel(int32_t level) const;
    // One rolled (unforced) reward per milestone above oldLevel that newXp reaches, in order.
    std::vector<RewardPtr> GetLevelUpRewards(Simulation& simulation, int32_t oldLevel,
                                             int32_t newXp) const;
    const std::vector<MilestoneMarker>& Milestones() const { return milestones; }
    // The texts of levels 2 to MaxLevel; any other level is an ArgumentException.
    const std::string& Headline(int32_t level) const;
    const std::string& HeadlineImage(int32_t level) const;
    const std::string& VoiceOver(int32_t level) const;
    // Level 1 (and below) uses level 2's; past MaxLevel it is an ArgumentException.
    int32_t AutoQuestLength(int32_t level) const;

    void GetRewardsForIncreasingResource(Simulation& simulation,
                                         const ResourceTable& currentResources,
                                         int32_t amountToIncrease,
                                         std::vector<RewardPtr>& rewards) override;
    // 100 at or above MaxLevel, and between two levels of equal XP.
    float ComputeProgressPercentage(const ResourceTable& currentResources) const override;
    // "xp / xp" at or above MaxLevel.
    std::string ComputeProgressFraction(const ResourceTable& currentResources) const override;
    int32_t GetResourceType() const override;

  private:
    void LoadLevelTexts(const DatabaseManager& database);
    // Entry level - 2 of the text lists; ArgumentException outside levels 2 to MaxLevel.
    size_t TextIndex(int32_t level) const;

    std::vector<MilestoneMarker> milestones;
    std::vector<std::string> headlines;
    std::vector<std::string> headlineImages;
    std::vector<std::string> voiceOvers;
    std::vector<int32_t> autoQuestLengths;
    int32_t maxLevel = 1;
};

}  // namespace town
