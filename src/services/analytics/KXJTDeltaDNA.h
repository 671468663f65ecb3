// The game's events for the event-analytics service: their parts (player, mission, transaction,
// products, device) and one operation per event, each led by the player's parameters.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/Reward.h"
#include "platform/services/EventAnalyticsService.h"

namespace town {

class Game;

class KXJTDeltaDNA {
  public:
    using Service = platform::EventAnalyticsService;

    // The premium currency as the service knows it, in every premium transaction.
    static constexpr const char* PREMIUM_CURRENCY_NAME = "Gems";

    // One part of an event: a key and its parameters, collected in an event of the key's name.
    class Object {
      public:
        explicit Object(std::string key);
        virtual ~Object() = default;

        // Nested: the parameters become one dictionary parameter named overrideKey (or the own
        // key when it is empty). Flat: each parameter joins the event under its own name.
        void AddToDict(Service::Event& event, const std::string& overrideKey, bool nested) const;

        const std::string& Key() const { return key; }
        const Service::Params& Parameters() const { return container.Parameters(); }

      protected:
        void Add(const std::string& name, Service::Param value);

      private:
        std::string key;
        Service::Event container;
    };

    class PlayerObject : public Object {
      public:
        PlayerObject(std::string key, int32_t level, int32_t xp, int32_t premium, int32_t soft);
    };

    class MissionObject : public Object {
      public:
        // A started mission: its name, its id in decimal and its type.
        MissionObject(std::string key, const std::string& name, uint32_t id,
                      const std::string& type);
        // A completed one, with its duration in seconds.
        MissionObject(std::string key, const std::string& name, uint32_t id,
                      const std::string& type, uint64_t durationSeconds);
    };

    class TransactionObject : public Object {
      public:
        TransactionObject(std::string key, const std::string& transactorId,
                          const std::string& server, const std::string& receipt,
                          const std::string& productId, const std::string& transactionId,
                          bool initiator);
    };

    class RewardObject : public Object {
      public:
        // The reward's known resources, buildings, costumes, recipes and lands as products
        // (typeOverride, when not empty, replacing each item's type), then the real money when
        // realAmount is above 0 and realCurrency not empty; one parameter productListName.
        RewardObject(std::string key, const std::string& productListName, const RewardPtr& reward,
                     const Game& game, int32_t realAmount = 0, const std::string& realCurrency = "",
                     const std::string& typeOverride = "");
    };

    class DeviceObject : public Object {
      public:
        DeviceObject(std::string key, const std::string& deviceName, const std::string& deviceType,
                     const std::string& hardwareVersion, const std::string& operatingSystem,
                     const std::string& operatingSystemVersion, const std::string& manufacturer,
                     const std::string& timezoneOffset, const std::string& userLanguage);

        // A zone's offset from UTC as the service reads it: sign, hours and minutes, "+0130".
        static std::string TimezoneOffsetText(int64_t secondsEastOfUtc);
    };

    static void LogMissionStart(Game& game, const MissionObject& mission);
    static void LogMissionComplete(Game& game, const MissionObject& mission,
                                   const RewardObject* reward);
    static void LogLevelUp(Game& game, const RewardObject* reward, int32_t level);
    static void LogWishGranted(Game& game, const std::string& wishName, const RewardObject* reward);
    static void LogUIInteraction(Game& game, const std::string& uiName, const std::string& type,
                                 const std::string& action);
    static void LogFeatureUnlocked(Game& game, const std::string& featureName,
                                   const std::string& featureType);
    static void LogShopEntered(Game& game, const std::string& shopName);
    // Spent, received and transaction flat, each when given.
    static void LogTransaction(Game& game, const RewardObject* spent, const RewardObject* received,
                               const TransactionObject* transaction,
                               const std::string& transactionType,
                               const std::string& transactionName);
    // A premium spend: the premium currency spent, one item received; itemDid is not used.
    static void LogTransaction(Game& game, int32_t premiumCost, int32_t itemDid,
                               const std::string& itemName, const std::string& itemType,
                               const std::string& transactionType,
                               const std::string& transactionName);
    static void LogItemCollected(Game& game, const RewardObject* reward);
    static void LogAdAvailable(Game& game, const std::string& scope, const std::string& calledFrom);
    // "adName" = scope, then one text parameter per call-data entry in key order.
    static void LogAdStarted(Game& game, const std::string& scope,
                             const std::map<std::string, std::string>& callData);
    static void LogAdCompleted(Game& game, const std::string& scope,
                               const std::map<std::string, std::string>& callData);
    static void LogChangeCostume(Game& game, const std::string& characterName,
                                 const std::string& costumeName);
    static void LogBuildingUpgrade(Game& game, const std::string& buildingName,
                                   const std::string& initiator, const std::string& upgradeName);
    // Without player parameters; an absent text is sent empty.
    static void LogAdjustAttributionUpgrade(Game* game, const std::optional<std::string>& channel,
                                            const std::optional<std::string>& activity,
                                            const std::optional<std::string>& adgroup,
                                            const std::optional<std::string>& campaign,
                                            const std::optional<std::string>& creative,
                                            const std::optional<std::string>& network,
                                            const std::optional<std::string>& tracker,
                                            const std::optional<std::string>& token);

  private:
    // A new event of that name, led by the player's parameters.
    static Service::Event PlayerEvent(Game& game, const std::string& name);
    static void LogAd(Game& game, const std::string& eventName, const std::string& scope,
                      const std::map<std::string, std::string>& data);
};

}  // namespace town
