#include "services/analytics/KXJTAnalytics.h"

#include "backend/data/CirrantValue.h"

namespace town {

namespace {

std::shared_ptr<CirrantValue> Text(const std::string& value) {
    return std::make_shared<CirrantValue>(value);
}
std::shared_ptr<CirrantValue> Int(int32_t value) { return std::make_shared<CirrantValue>(value); }
std::shared_ptr<CirrantValue> Float(uint64_t value) {
    return std::make_shared<CirrantValue>(static_cast<float>(value));
}

}  // namespace

KXJTAnalytics::Object::Object(std::string key) : key(std::move(key)) {}

void KXJTAnalytics::Object::AddToDict(CirrantDictionary& dict, const std::string& overrideKey,
                                      bool nested) const {
    if (!nested) {
        for (int32_t i = 0; i < fields->count(); ++i)
            dict.addValue(fields->objectAtIndex(i), fields->allKeys()[i]);
        return;
    }
    const std::string& name = overrideKey.empty() ? key : overrideKey;
    if (!name.empty()) dict.addValue(fields, name);
}

void KXJTAnalytics::Object::AddText(const std::string& name, const std::string& value) {
    fields->addValue(Text(value), name);
}
void KXJTAnalytics::Object::AddInt(const std::string& name, int32_t value) {
    fields->addValue(Int(value), name);
}
void KXJTAnalytics::Object::AddFloat(const std::string& name, uint64_t value) {
    fields->addValue(Float(value), name);
}
void KXJTAnalytics::Object::AddDict(const std::string& name,
                                    std::shared_ptr<CirrantDictionary> value) {
    fields->addValue(std::move(value), name);
}

KXJTAnalytics::MetaObject::MetaObject(std::string key, const std::string& eventName,
                                      const std::string& deviceName,
                                      const std::string& binaryVersion,
                                      const std::string& osVersion, const std::string& manifest,
                                      const std::string& platform, const std::string& guid,
                                      const std::string& deviceGuid, int32_t trackingVersion,
                                      uint64_t sequenceNumber, uint64_t eventTime)
    : Object(std::move(key)) {
    AddText("event_name", eventName);
    AddText("device_name", deviceName);
    AddText("binary_version", binaryVersion);
    AddText("os_version", osVersion);
    AddText("manifest", manifest);
    AddText("platform", platform);
    AddText("device_seq_id", deviceGuid);
    AddText("guid", guid);
    AddFloat("device_seq_num", sequenceNumber);
    AddInt("tracking_version", trackingVersion);
    AddFloat("event_time", eventTime);
}

KXJTAnalytics::PlayerObject::PlayerObject(std::string key, const std::string& playerId,
                                          const std::string& liveEventName, uint64_t firstPlayTime,
                                          int32_t level, int32_t characters, int32_t houses,
                                          int32_t landExpansions, int32_t softCurrency,
                                          int32_t premiumCurrency, int32_t specialCurrencyDid,
                                          int32_t specialCurrencyAmount,
                                          std::shared_ptr<CirrantDictionary> abTest)
    : Object(std::move(key)) {
    AddText("player_id", playerId);
    AddFloat("first_play_time", firstPlayTime);
    AddInt("player_level", level);
    AddInt("gold_balance", softCurrency);
    AddInt("jelly_balance", premiumCurrency);
    AddInt("count_of_characters", characters);
    AddInt("count_of_houses", houses);
    AddInt("count_of_land_expansions", landExpansions);
    if (specialCurrencyDid >= 0) {
        auto special = std::make_shared<CirrantDictionary>();
        special->addValue(Int(specialCurrencyAmount), std::to_string(specialCurrencyDid));
        AddDict("special_currency", special);
    }
    if (!liveEventName.empty()) AddText("live_event_name", liveEventName);
    if (abTest) AddDict("ab_test", std::move(abTest));
}

std::shared_ptr<CirrantDictionary> KXJTAnalytics::GetDictFromCommonData(const CommonData& data) {
    auto dict = std::make_shared<CirrantDictionary>();
    dict->addValue(Float(data.eventTime), "event_time");
    dict->addValue(Float(data.firstPlayTime), "first_play_time");
    dict->addValue(Int(data.playerLevel), "player_level");
    dict->addValue(Int(data.softCurrency), "player_coin_balance");
    dict->addValue(Int(data.premiumCurrency), "player_jelly_balance");
    dict->addValue(Int(data.characters), "count_of_characters");
    dict->addValue(Int(data.houses), "count_of_houses");
    dict->addValue(Int(data.landExpansions), "count_of_land_expansions");
    dict->addValue(Int(data.eligibleForSeasonalGames ? 1 : 0), "is_eligible_for_quibbly_games");
    dict->addValue(Int(data.seasonalCurrency), "doorknob_balance");
    dict->addValue(Text(data.playerId), "player_id");
    dict->addValue(Text(data.platform), "platform");
    dict->addValue(Text(data.deviceName), "device_name");
    dict->addValue(Text(data.binaryVersion), "binary_version");
    dict->addValue(Text(data.osVersion), "os_version");
    dict->addValue(Text(data.manifest), "manifest");
    dict->addValue(Text(data.guid), "guid");
    dict->addValue(Text(data.deviceGuid), "device_seq_id");
    dict->addValue(Float(data.deviceSequenceNumber), "device_seq_num");
    if (data.campaigns) dict->addValue(data.campaigns, "player_ab_test");
    return dict;
}

}  // namespace town
