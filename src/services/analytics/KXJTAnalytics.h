// The parts of the game's backend stat events: keyed objects of typed fields and the flat record.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/data/CirrantDictionary.h"
#include "content/AmountDictionary.h"
#include "content/KXMarketOffer.h"

namespace town {

class Game;

// Each operation builds one stat dictionary (the meta fields at the top, "data" holding the
// player and the event's parts) and hands it to the backend's standard stat log.
class KXJTAnalytics {
  public:
    static constexpr int32_t TRACKING_VERSION = 4;
    static constexpr int32_t TRACKING_VERSION_LOG_ITEM_PLACEMENT = 5;

    // The texts callers pass as trigger event types, speed-up types, actions, the store's open
    // and leave types, and item categories.
    // clang-format off
    static constexpr std::array<const char*, 4> TRIGGER_EVENT_TYPES = {"speedup", "unlock", "instant_purchase", "community_event_purchase"};
    static constexpr std::array<const char*, 7> SPEEDUP_TYPES = {"store_restocking", "construction", "fullness", "rent", "craft", "task", "debris"};
    static constexpr std::array<const char*, 4> ACTIONS = {"open", "close", "confirm", "cancel"};
    static constexpr std::array<const char*, 6> STORE_OPEN_TYPES = {"store_open_button", "store_open_plus_buy_gold", "store_open_plus_buy_jelly", "store_open_need_currency_redirect", "store_open_iap_error_return", "store_open_too_poor_return"};
    static constexpr std::array<const char*, 7> STORE_LEAVE_TYPES = {"store_close_back_button", "store_close_unknown_error_iap", "store_close_known_error_iap", "store_close_im_broke", "store_close_purchase_iap", "store_close_road_purchase_start", "store_close_item_purchase_start"};
    static constexpr std::array<const char*, 8> ITEM_CATEGORIES = {"shops", "recipes", "debris", "buildings", "characters", "costumes", "task", "craft"};
    // clang-format on

    // One part of an event: its key and its fields in the order added (a key added twice keeps
    // the first value).
    class Object {
      public:
        explicit Object(std::string key);
        virtual ~Object() = default;

        // Nested: the fields under overrideKey (or the own key when it is empty); an entry
        // already there stays. Flat: every field under its own name, existing entries staying.
        void AddToDict(CirrantDictionary& dict, const std::string& overrideKey, bool nested) const;

        const std::string& Key() const { return key; }
        const std::shared_ptr<CirrantDictionary>& Fields() const { return fields; }

      protected:
        void AddText(const std::string& name, const std::string& value);
        void AddInt(const std::string& name, int32_t value);
        // Stored as a single-precision Float, as the backend keeps these numbers.
        void AddFloat(const std::string& name, uint64_t value);
        void AddDict(const std::string& name, std::shared_ptr<CirrantDictionary> value);

      private:
        std::string key;
        std::shared_ptr<CirrantDictionary> fields = std::make_shared<CirrantDictionary>();
    };

    class MetaObject : public Object {
      public:
        MetaObject(std::string key, const std::string& eventName, const std::string& deviceName,
                   const std::string& binaryVersion, const std::string& osVersion,
                   const std::string& manifest, const std::string& platform,
                   const std::string& guid, const std::string& deviceGuid, int32_t trackingVersion,
                   uint64_t sequenceNumber, uint64_t eventTime);
    };

    class PlayerObject : public Object {
      public:
        // "special_currency" only for a did of 0 or more; "live_event_name" only when not
        // empty; "ab_test" only when given.
        PlayerObject(std::string key, const std::string& playerId, const std::string& liveEventName,
                     uint64_t firstPlayTime, int32_t level, int32_t characters, int32_t houses,
                     int32_t landExpansions, int32_t softCurrency, int32_t premiumCurrency,
                     int32_t specialCurrencyDid, int32_t specialCurrencyAmount,
                     std::shared_ptr<CirrantDictionary> abTest);
    };

    class QuestObject : public Object {
      public:
        QuestObject(std::string key, const std::string& name, const std::string& tag, int32_t id,
                    const std::string& branch);
    };

    class AutoQuestObject : public Object {
      public:
        // "food_tasks" only when given and not empty.
        AutoQuestObject(std::string key, const std::string& name, int32_t id, int32_t characterId,
                        std::shared_ptr<CirrantDictionary> foodTasks);
    };

    class TaskObject : public Object {
      public:
        TaskObject(std::string key, const std::string& name, int32_t id, int32_t characterId,
                   int32_t durationSeconds);
    };

    class CharacterObject : public Object {
      public:
        CharacterObject(std::string key, const std::string& name, int32_t id,
                        std::optional<int32_t> wishId, std::optional<int32_t> fullnessSeconds);
    };

    class CostumeObject : public Object {
      public:
        // The name only when not empty, each id only when 0 or more.
        CostumeObject(std::string key, const std::string& name, int32_t id, int32_t characterId);
    };

    class ChestObject : public Object {
      public:
        ChestObject(std::string key, const std::string& location, int32_t id);
    };

    class ItemObject : public Object {
      public:
        // The texts only when not empty; the id and costs only when 1 or more.
        ItemObject(std::string key, const std::string& name, int32_t id,
                   const std::string& category, int32_t goldCost = 0, int32_t jellyCost = 0);
    };

    class IAPObject : public Object {
      public:
        // The texts only when not empty, the numbers only when 1 or more.
        IAPObject(std::string key, const std::string& productCode,
                  const std::string& productLinkCode, const std::string& currencyType,
                  int32_t amount, int32_t usdCost);
    };

    class RewardObject : public Object {
      public:
        // Soft currency, premium currency and experience under their own names, every other
        // resource by did under "other_rewards", in the map's order.
        RewardObject(std::string key, const AmountMap& amounts);
    };

    // One screen of store offers as the marketplace collected it: the offers whose slots were
    // visible together and how many seconds that set stayed on screen.
    struct StoreImpression {
        std::vector<KXMarketOfferPtr> offers;
        float seconds = 0;
    };

    static void LogQuestCompleted(Game& game, const QuestObject& quest, const RewardObject* reward);
    static void LogAutoQuestStarted(Game& game, const AutoQuestObject& autoquest);
    static void LogAutoQuestCompleted(Game& game, const AutoQuestObject& autoquest,
                                      const RewardObject* reward);
    static void LogTaskStarted(Game& game, const TaskObject& task, const CharacterObject& character,
                               const CostumeObject* costume);
    static void LogTaskCompleted(Game& game, const TaskObject& task,
                                 const CharacterObject& character, const CostumeObject* costume,
                                 const RewardObject* reward);
    static void LogCostumeUnlocked(Game& game, const CostumeObject* costume);
    static void LogCostumeChanged(Game& game, const CharacterObject& character,
                                  const CostumeObject* costumeOld, const CostumeObject* costumeNew);
    static void LogDailyReward(Game& game, int32_t day, const RewardObject* reward);
    static void LogChestPickup(Game& game, const ChestObject& chest, const RewardObject* reward);
    static void LogCharacterFeed(Game& game, const CharacterObject& character,
                                 const CostumeObject* costume, const ItemObject& item,
                                 const RewardObject* reward);
    static void LogVisitPark(Game& game);
    static void LogSessionBegin(Game& game);
    static void LogPurchaseComplete(Game& game, const IAPObject* iap);
    static void LogLevelUp(Game& game);
    static void LogItemPlacement(Game& game, const ItemObject* item, bool fromInventory,
                                 const std::string& action);
    static void LogJellyConfirmation(Game& game, const ItemObject* item,
                                     const std::string& triggerEventType,
                                     const std::string& speedupType, const std::string& action);
    static void LogRecievedEventItem(Game& game, const ItemObject* item);
    static void LogCraftCollected(Game& game, const ItemObject* itemParent,
                                  const ItemObject* itemChild, int32_t count);
    // "action", "open_type" and "leave_type" at the top beside the meta fields.
    static void LogMarketplaceUI(Game& game, const std::string& action, const std::string& openType,
                                 const std::string& leaveType);
    // The flat form with "impressions"; nothing when no offer has a name.
    static void LogStoreImpressions(Game& game, const std::vector<StoreImpression>& impressions);
    // The flat form as is.
    static void LogEventButtonClick(Game& game);

    // The common values of the flat events, filled by the game.
    struct CommonData {
        uint64_t eventTime = 0;
        uint64_t firstPlayTime = 0;
        int32_t playerLevel = 0;
        int32_t softCurrency = 0;
        int32_t premiumCurrency = 0;
        int32_t characters = 0;
        int32_t houses = 0;
        int32_t landExpansions = 0;
        int32_t seasonalCurrency = 0;
        bool eligibleForSeasonalGames = false;
        std::string playerId;
        std::string platform;
        std::string deviceName;
        std::string binaryVersion;
        std::string osVersion;
        std::string manifest;
        std::string guid;
        std::string deviceGuid;
        uint64_t deviceSequenceNumber = 0;
        std::shared_ptr<CirrantDictionary> campaigns;
    };

    // The flat dictionary of the record, in the backend's key order; "player_ab_test" only with
    // campaigns.
    static std::shared_ptr<CirrantDictionary> GetDictFromCommonData(const CommonData& data);
};

}  // namespace town
