// Fans game events out to the analytics services: level-ups, land and feature unlocks, UI
// interactions, premium spends, collected rent, crafted goods and building upgrades so far.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "content/Reward.h"

namespace town {

class Game;

class AnalyticsWrapper {
  public:
    // The backend stat event "level_up", then the event-analytics "levelUp" with
    // "levelUpName" = the level in decimal and the sum of the rewards (an empty reward object
    // for an empty list).
    static void LogLevelUp(Game& pGame, const std::vector<RewardPtr>& pRewards, int32_t nLevel);
    // The event-analytics "featureUnlocked" with "featureName" and "featureType" (JSON null for
    // a missing text).
    // The event-analytics "transaction" of type "PURCHASE" named "expansion_" + the id: spent
    // the cost's resources (none without a cost), received the land.
    static void LogExpansion(Game& pGame, int32_t nExpansionID, const CostPtr& pCost);
    static void LogFeatureUnlocked(Game& pGame, const std::optional<std::string>& sFeatureName,
                                   const std::optional<std::string>& sFeatureType);
    // The event-analytics "uiInteraction" with "UIName", "UIAction" and "UIType" (a tagged
    // button's tap gives its tag, "button" and "tap").
    static void LogUIInteraction(Game& pGame, const std::string& sUIName, const std::string& sType,
                                 const std::string& sAction);
    // A premium spend the player confirmed or declined: the backend "jelly_confirmation" with
    // "item" (name, category = the item type, did, jelly cost) and the three texts that are not
    // empty; then, by item type, one event-analytics premium "transaction" ("building(s)",
    // "costumes", "debris", "craft" and "task" only).
    static void LogJellyConfirmation(Game& pGame, int32_t nItemDID, int32_t nJellyCost,
                                     const std::string& sItemName, const std::string& sItemType,
                                     const std::string& sTriggerEventType,
                                     const std::string& sSpeedupType, const std::string& sAction);
    // The event-analytics "itemCollected" of the reward, typed "rent_collected_" + the name.
    static void LogRentCollected(Game& pGame, const std::string& sBuildingName,
                                 const RewardPtr& pReward);
    // A collected crafted good: the backend "item_craf_collected" with "item_parent" (the
    // building, category "buildings"), "item_child" (the recipe, category "recipes") and
    // "item_count"; then the event-analytics "itemCollected" of that many of the good, typed
    // "craft".
    static void LogCraftCollected(Game& pGame, const std::string& sBuildingName,
                                  int32_t nBuildingDID, int32_t nCraftDID, int32_t nCount,
                                  const std::string& sCraftName);
    // The event-analytics "buildingUpgrade" with "buildingName", "initiator" and "upgradeName".
    static void LogBuildingUpgrade(Game& pGame, const std::string& sBuildingName,
                                   const std::string& sInitiator, const std::string& sUpgradeName);
};

}  // namespace town
