// Fans game events out to the analytics sinks: the backend's stat log first, then the
// event-analytics service, and for two events the install-attribution service.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "content/Reward.h"
#include "foundation/Dictionary.h"
#include "services/analytics/KXJTAnalytics.h"

namespace town {

class Game;

class AnalyticsWrapper {
  public:
    // What a report tells of a resident: its name and did, its wish, when it gets hungry and
    // the costume it wears (its own, else its default; none when neither is known).
    struct Character {
        std::string name;
        int32_t did = 0;
        std::optional<int32_t> wishId;
        uint64_t hungryAt = 0;
        struct Costume {
            std::string name;
            int32_t did = -1;
        };
        std::optional<Costume> costume;
    };

    // What the quest events tell of a quest: its definition's facts and its record's start and
    // completion times (none when not set), which the quest manager reads for the caller.
    struct QuestFacts {
        std::optional<std::string> name;
        std::string tag;
        uint32_t did = 0;
        std::string branch;
        int32_t autoQuestId = 0;
        int32_t autoQuestCharacterId = 0;
        std::optional<uint64_t> startTime;
        std::optional<uint64_t> completionTime;
    };

    // An unlocked costume: its name, did and the did of the resident it belongs to.
    struct CostumeFacts {
        std::string name;
        int32_t did = -1;
        int32_t unitDid = -1;
    };

    // The event-analytics "missionStarted" with the quest's tag, its did and "quest".
    static void LogQuestStarted(Game& pGame, const QuestFacts& questDef);
    // The backend "autoquest_started" with "autoquest" (name, auto-quest id, character id and
    // "food_tasks" = the counted goods by resource id, left out when null or empty), then
    // "missionStarted" as for a quest.
    static void LogAutoQuestStarted(Game& pGame, const QuestFacts& questDef, const DictPtr& items);
    // The backend "quest_completed" with "quest" (name, tag, did, branch) and "reward" (its
    // amounts, when given); then the event-analytics "missionCompleted" with the mission, its
    // duration (completion minus start, 0 when either is unset or the completion is earlier)
    // and the reward (an empty one for none).
    static void LogQuestCompleted(Game& pGame, const QuestFacts& questDef, const RewardPtr& reward);
    // The backend "autoquest_completed" with "autoquest" as at the start and "reward", then
    // "missionCompleted" as for a quest.
    static void LogAutoQuestCompleted(Game& pGame, const QuestFacts& questDef, const DictPtr& items,
                                      const RewardPtr& reward);
    // The backend "costume_unlock" with "costume" (name when not empty, did and the unit did as
    // "character_id", each when 0 or more).
    static void LogCostumeUnlocked(Game& pGame, const CostumeFacts& costume);

    // The backend stat event "level_up", then the event-analytics "levelUp" with
    // "levelUpName" = the level in decimal and the sum of the rewards (an empty reward object
    // for an empty list).
    static void LogLevelUp(Game& pGame, const std::vector<RewardPtr>& pRewards, int32_t nLevel);
    // The app came back after pauseSeconds in the background (0 when loading ends): the backend
    // "session_begin"; a pause above 119 s also starts a new event-analytics session.
    static void LogSessionBegin(Game& pGame, uint64_t pauseSeconds);
    // The HUD's community-event button was tapped.
    static void LogEventButtonClick(Game& pGame);
    // A visit to a friend's town: the backend's "visit_park" and the event-analytics
    // "uiInteraction" named after the game's last action (Game::LastAction, handed over since
    // this layer cannot read the game), of type "Game".
    static void LogVisitPark(Game& pGame, const std::string& lastAction);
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
    // "item_count"; then the event-analytics "itemCollected" of that many of the good (the
    // recipe's product, nProductDID), typed "craft".
    static void LogCraftCollected(Game& pGame, const std::string& sBuildingName,
                                  int32_t nBuildingDID, int32_t nCraftDID, int32_t nCount,
                                  const std::string& sCraftName, int32_t nProductDID);
    // The event-analytics "itemCollected" of the bonus, typed "bonus_chest_" + the resident's
    // name.
    static void LogBonusChest(Game& pGame, const std::string& sResidentName,
                              const RewardPtr& pReward);
    // A treasure chest claimed in the own town: the backend "chest_pickup" with "chest"
    // (location "home", the chest's definition id) and "reward" (its amounts, when given); then
    // the event-analytics "itemCollected" of the reward, typed "treasure_chest".
    static void LogChestPickup(Game& pGame, int32_t nChestDID, const RewardPtr& pReward);
    // A treasure chest claimed in a friend's town: only the event-analytics "itemCollected" of
    // the reward, typed "wendle_treasure_chest".
    static void LogWendleChestPickup(Game& pGame, int32_t nChestDID, const RewardPtr& pReward);
    // The backend "character_feed" with "character" ("wish_id" = the food), "item" (the food: name,
    // did, "recipes"), "costume" when worn and "reward" (gold, jelly, xp and the other amounts)
    // when one was paid; then the event-analytics "wishGranted" with "wishName" (the food's name)
    // and the reward.
    static void LogCharacterFeed(Game& pGame, const Character& character, int32_t nFoodDid,
                                 const std::string& sFoodName, const RewardPtr& pReward,
                                 uint64_t utcNow);
    // The event-analytics "changeBuildingUpgrade" with "buildingName", "initiator" and
    // "upgradeName".
    static void LogBuildingUpgrade(Game& pGame, const std::string& sBuildingName,
                                   const std::string& sInitiator, const std::string& sUpgradeName);

    // --- Tasks, costumes, rewards, purchases, placements and the store -------------------------
    // The attribution tokens of the character task of did 1 and of real-money purchases.
    static inline std::string TaskStartedToken = "pz3wkm";
    static inline std::string PurchaseToken = "tq9vyd";

    // The display-name keys of the production buildings whose extra slots cost premium
    // currency; a premium spend of one of these item types bought a production slot.
    static constexpr std::array<const char*, 1> PRODUCTION_SLOT_KEYS = {
        "!!BLDG_NAME_BAKERY",
    };

    // A character task: its definition's facts and the running task's times.
    struct TaskFacts {
        std::string name;
        int32_t did = 0;
        int32_t sourceDid = 0;
        int32_t durationSeconds = 0;
        RewardPtr reward;
        uint64_t startTime = 0;
        uint64_t completeTime = 0;
    };

    // A backend product that was bought, and the platform store's price of it when known.
    struct Purchasable {
        std::string productId;
        std::string alias;
        std::string displayName;
        int32_t amount = 0;
        int32_t resourceType = 0;  // 3: soft currency, else premium
        int32_t usdPrice = 0;
    };
    struct StoreProduct {
        double price = 0;
        std::string currencyCode;
    };

    // The attribution event of the task of did 1 first; then "character_task_started" with
    // "task", "character" and "costume" when worn; then "missionStarted".
    static void LogTaskStarted(Game& pGame, const TaskFacts& task, const Character& character,
                               uint64_t utcNow);
    // "character_task_completed" with "task", "character", "reward", "costume" when worn; then
    // "missionCompleted" with the task's duration (0 when it ended before it started).
    static void LogTaskCompleted(Game& pGame, const TaskFacts& task, const Character& character,
                                 uint64_t utcNow);
    // "change_costume": "costume_old" holds only the character id without an old costume.
    static void LogCostumeChanged(Game& pGame, const Character& character,
                                  const std::optional<Character::Costume>& oldCostume,
                                  const std::optional<Character::Costume>& newCostume,
                                  uint64_t utcNow);
    // "daily_reward" with the day and the reward; then "itemCollected" typed "daily_bonus".
    static void LogDailyReward(Game& pGame, int32_t day, const RewardPtr& reward);
    // "purchase_complete" with "iap", the event-analytics "transaction" of the real money, and
    // last the attribution event with the revenue in hundredths.
    static void LogPurchaseComplete(Game& pGame, const Purchasable& purchasable,
                                    const std::string& receipt, const std::string& transactionId,
                                    const std::optional<StoreProduct>& product);
    // "item_placement" (tracking 5) with the catalog costs when accepted; a purchase
    // "transaction" unless it came from the inventory.
    static void LogItemPlacement(Game& pGame, const std::string& entityName, int32_t entityDid,
                                 const CostPtr& catalogCost, bool fromInventory, bool accepted);
    // A costume bought with that amount of a currency: the event-analytics "transaction".
    static void LogCostumePurchased(Game& pGame, const CostumeFacts& costume, int32_t currencyDid,
                                    int32_t amount);
    static void LogRecievedEventItem(Game& pGame, int32_t itemDid, const std::string& itemName);
    static void LogStoreImpressions(Game& pGame,
                                    const std::vector<KXJTAnalytics::StoreImpression>& impressions);
    static void LogMarketplaceUI(Game& pGame, const std::string& action,
                                 const std::string& openType, const std::string& leaveType);
    static void LogShopTabOpened(Game& pGame, const std::string& tabName);

  private:
    // The event-analytics "itemCollected" of the reward (an empty one for none) of that type.
    static void LogItemCollected(Game& pGame, const std::string& sItemType,
                                 const RewardPtr& pReward);
    // The event-analytics "missionCompleted" of a quest.
    static void LogQuestMissionCompleted(Game& pGame, const QuestFacts& questDef,
                                         const RewardPtr& reward);
};

}  // namespace town
