// The parts of the game's backend stat events: keyed objects of typed fields and the flat record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantDictionary.h"

namespace town {

// So far the objects the game builds for every event (meta, player) and the flat form; the
// event operations come with the analytics fan-out.
class KXJTAnalytics {
  public:
    static constexpr int32_t TRACKING_VERSION = 4;
    static constexpr int32_t TRACKING_VERSION_LOG_ITEM_PLACEMENT = 5;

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
