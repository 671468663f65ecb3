/*
 * Turns game events into nested stat dictionaries and hands them to Cirrant::SaveStat under the
 * event's name. Typed objects such as QuestObject collect their fields when constructed, and a
 * Standard event then nests each one under its key in "data", beside the player. Store impressions
 * and event-button clicks take another path: GetDictFromCommonData gives them one flat dictionary
 * with its own field names and no "data". In both paths the game's AnalyticsSubject supplies the
 * device and player values at the moment of logging, and optional parts that are null or unset are
 * left out.
 */
#include "services/analytics/KXJTAnalytics.h"

#include "backend/core/Cirrant.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantValue.h"
#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "services/analytics/AnalyticsSubject.h"

namespace town {

namespace {

std::shared_ptr<CirrantValue> Text(const std::string& value) {
    return std::make_shared<CirrantValue>(value);
}
std::shared_ptr<CirrantValue> Int(int32_t value) { return std::make_shared<CirrantValue>(value); }
// Takes the 64-bit times and sequence numbers and stores them in single precision, which holds
// whole numbers exactly up to 16,777,216 and rounds larger ones to the nearest value it can
// represent.
std::shared_ptr<CirrantValue> Float(uint64_t value) {
    return std::make_shared<CirrantValue>(static_cast<float>(value));
}

using StatDict = std::shared_ptr<CirrantDictionary>;

// A standard event being built: the top dictionary with the meta fields flat, and "data" with
// the player nested; Send puts "data" last and buffers the stat.
struct Standard {
    StatDict top = std::make_shared<CirrantDictionary>();
    StatDict data = std::make_shared<CirrantDictionary>();
    // Serves twice: as the event name given to the meta object and as the name the stat is saved
    // under, so the two cannot differ.
    std::string name;

    Standard(Game& game, std::string eventName, int32_t trackingVersion = -1)
        : name(std::move(eventName)) {
        const AnalyticsSubject& subject = AnalyticsOf(game);
        // Reads the member, not eventName, which the initializer has already moved from. The false
        // makes the meta fields separate entries of the top dictionary.
        subject.GetAnalyticsMetaObject(name, trackingVersion).AddToDict(*top, "", false);
        // The override key puts the player under "player" whatever key the subject gave the
        // object.
        subject.GetAnalyticsPlayerObject().AddToDict(*data, "player", true);
    }
    // Accepts null so that callers can pass optional parts straight through. An object with an
    // empty key is skipped as well, because no override is given here.
    void Add(const KXJTAnalytics::Object* object) {
        if (object) object->AddToDict(*data, "", true);
    }
    // Has to be the last call on an event: SaveStat receives the dictionary here, so fields meant
    // for the top level or for "data" must be added first.
    void Send() {
        top->addValue(data, "data");
        Cirrant::SaveStat(name, top);
    }
};

}  // namespace

KXJTAnalytics::Object::Object(std::string key) : key(std::move(key)) {}

// Writes the fields in one of two shapes. Not nested, each field becomes an entry of dict under
// its own name, and both the object's key and the override are ignored. Nested, the whole field
// dictionary becomes a single entry, named by the override if there is one and by the key
// otherwise.
void KXJTAnalytics::Object::AddToDict(CirrantDictionary& dict, const std::string& overrideKey,
                                      bool nested) const {
    if (!nested) {
        // Pairs the value at index i with the key at index i, so it depends on both accessors
        // using the same order.
        for (int32_t i = 0; i < fields->count(); ++i)
            dict.addValue(fields->objectAtIndex(i), fields->allKeys()[i]);
        return;
    }
    const std::string& name = overrideKey.empty() ? key : overrideKey;
    // With neither a key nor an override there is no name to nest under, and the object is left
    // out.
    if (fields && !name.empty()) dict.addValue(fields, name);
}

// The Add helpers take the name first, while the dictionary's addValue takes the value first and
// the name second.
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

// These fields are merged flat into the top dictionary of a standard event, so a new one must not
// be called "data", the entry Send adds there, nor "action", "open_type" or "leave_type", which
// LogMarketplaceUI adds there.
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
    // The device GUID goes out as "device_seq_id", while "guid" carries the separate guid
    // argument. Both are strings, so the compiler would not notice them being swapped.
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
    // Soft currency is reported as gold and premium currency as jelly, here and in the item and
    // reward objects; the parameter order differs from the order of the fields.
    AddInt("gold_balance", softCurrency);
    AddInt("jelly_balance", premiumCurrency);
    AddInt("count_of_characters", characters);
    AddInt("count_of_houses", houses);
    AddInt("count_of_land_expansions", landExpansions);
    // A negative did means there is no special currency, while 0 counts as a real did. The amount
    // is keyed by the did as text: did 7 with amount 30 gives "special_currency" the single entry
    // "7" with value 30.
    if (specialCurrencyDid >= 0) {
        auto special = std::make_shared<CirrantDictionary>();
        special->addValue(Int(specialCurrencyAmount), std::to_string(specialCurrencyDid));
        AddDict("special_currency", special);
    }
    if (!liveEventName.empty()) AddText("live_event_name", liveEventName);
    if (abTest) AddDict("ab_test", std::move(abTest));
}

KXJTAnalytics::QuestObject::QuestObject(std::string key, const std::string& name,
                                        const std::string& tag, int32_t id,
                                        const std::string& branch)
    : Object(std::move(key)) {
    // All four fields are written even when a string is empty, unlike in the costume, item and
    // purchase objects.
    AddText("name", name);
    AddText("tag", tag);
    AddInt("id", id);
    AddText("branch", branch);
}

KXJTAnalytics::AutoQuestObject::AutoQuestObject(std::string key, const std::string& name,
                                                int32_t id, int32_t characterId,
                                                std::shared_ptr<CirrantDictionary> foodTasks)
    : Object(std::move(key)) {
    AddText("name", name);
    AddInt("id", id);
    AddInt("character_id", characterId);
    // A null or empty food list leaves the field out. The count is read before the pointer is
    // moved into AddDict.
    if (foodTasks && foodTasks->count() > 0) AddDict("food_tasks", std::move(foodTasks));
}

KXJTAnalytics::TaskObject::TaskObject(std::string key, const std::string& name, int32_t id,
                                      int32_t characterId, int32_t durationSeconds)
    : Object(std::move(key)) {
    AddText("name", name);
    AddInt("id", id);
    AddInt("character_id", characterId);
    AddInt("duration_seconds", durationSeconds);
}

KXJTAnalytics::CharacterObject::CharacterObject(std::string key, const std::string& name,
                                                int32_t id, std::optional<int32_t> wishId,
                                                std::optional<int32_t> fullnessSeconds)
    : Object(std::move(key)) {
    AddText("name", name);
    AddInt("id", id);
    // Presence decides, not the value: a wish id or fullness time of 0 is still written, and only
    // an unset optional is omitted.
    if (wishId) AddInt("wish_id", *wishId);
    if (fullnessSeconds) AddInt("fullness_timer_seconds", *fullnessSeconds);
}

KXJTAnalytics::CostumeObject::CostumeObject(std::string key, const std::string& name, int32_t id,
                                            int32_t characterId)
    : Object(std::move(key)) {
    if (!name.empty()) AddText("name", name);
    // Negative ids mark unknown values and are dropped, but 0 is kept as a valid id, whereas
    // ItemObject starts its ids at 1.
    if (id >= 0) AddInt("id", id);
    if (characterId >= 0) AddInt("character_id", characterId);
}

KXJTAnalytics::ChestObject::ChestObject(std::string key, const std::string& location, int32_t id)
    : Object(std::move(key)) {
    AddText("location", location);
    AddInt("id", id);
}

// Writes only what is known: empty strings and numbers below 1 are omitted. An item with goldCost
// 0 and jellyCost 25 therefore carries "jelly_cost" 25 and no "gold_cost" at all, so an absent
// cost can also mean zero.
KXJTAnalytics::ItemObject::ItemObject(std::string key, const std::string& name, int32_t id,
                                      const std::string& category, int32_t goldCost,
                                      int32_t jellyCost)
    : Object(std::move(key)) {
    if (!name.empty()) AddText("name", name);
    if (id >= 1) AddInt("id", id);
    if (!category.empty()) AddText("category", category);
    if (goldCost >= 1) AddInt("gold_cost", goldCost);
    if (jellyCost >= 1) AddInt("jelly_cost", jellyCost);
}

// Follows the same rule as ItemObject: empty text and numbers below 1 are left out, so a purchase
// with no known price has no "product_usd_cost" field.
KXJTAnalytics::IAPObject::IAPObject(std::string key, const std::string& productCode,
                                    const std::string& productLinkCode,
                                    const std::string& currencyType, int32_t amount,
                                    int32_t usdCost)
    : Object(std::move(key)) {
    if (!productCode.empty()) AddText("product_code", productCode);
    if (!productLinkCode.empty()) AddText("product_link_code", productLinkCode);
    if (!currencyType.empty()) AddText("product_currency_type", currencyType);
    if (amount >= 1) AddInt("product_amount", amount);
    if (usdCost >= 1) AddInt("product_usd_cost", usdCost);
}

// Splits a did-to-amount map into three named fields and a nested remainder. For 100 soft
// currency, 5 XP and 2 of some other did 901, the result is "gold_amount" 100, "xp_amount" 5 and
// "other_rewards" with "901" set to 2. Amounts are not filtered, so a zero or negative one is
// written as it is.
KXJTAnalytics::RewardObject::RewardObject(std::string key, const AmountMap& amounts)
    : Object(std::move(key)) {
    std::shared_ptr<CirrantDictionary> others;
    for (const auto& [did, amount] : amounts) {
        if (did == ResourceManager::SOFT_CURRENCY) {
            AddInt("gold_amount", amount);
        } else if (did == ResourceManager::HARD_CURRENCY) {
            AddInt("jelly_amount", amount);
        } else if (did == ResourceManager::XP) {
            AddInt("xp_amount", amount);
        } else {
            // Created at the first did outside the three named ones, so a reward without such dids
            // has no "other_rewards" field. It is attached while still empty and filled through
            // the shared pointer afterwards, which relies on the fields keeping that same
            // dictionary.
            if (!others) {
                others = std::make_shared<CirrantDictionary>();
                AddDict("other_rewards", others);
            }
            others->addValue(Int(amount), std::to_string(did));
        }
    }
}

// Shows the pattern of the standard events below: constructing Standard captures the meta and
// player values, Add nests the parts, and Send saves the stat. Player balances are those at the
// time of this call, so whether they include the reward depends on when the caller logs.
void KXJTAnalytics::LogQuestCompleted(Game& game, const QuestObject& quest,
                                      const RewardObject* reward) {
    Standard event(game, "quest_completed");
    event.Add(&quest);
    event.Add(reward);
    event.Send();
}

void KXJTAnalytics::LogAutoQuestStarted(Game& game, const AutoQuestObject& autoquest) {
    Standard event(game, "autoquest_started");
    event.Add(&autoquest);
    event.Send();
}

void KXJTAnalytics::LogAutoQuestCompleted(Game& game, const AutoQuestObject& autoquest,
                                          const RewardObject* reward) {
    Standard event(game, "autoquest_completed");
    event.Add(&autoquest);
    event.Add(reward);
    event.Send();
}

// The task and character are references and must exist, while the costume may be null for a
// character without one; the event then has no costume entry.
void KXJTAnalytics::LogTaskStarted(Game& game, const TaskObject& task,
                                   const CharacterObject& character, const CostumeObject* costume) {
    Standard event(game, "character_task_started");
    event.Add(&task);
    event.Add(&character);
    event.Add(costume);
    event.Send();
}

void KXJTAnalytics::LogTaskCompleted(Game& game, const TaskObject& task,
                                     const CharacterObject& character, const CostumeObject* costume,
                                     const RewardObject* reward) {
    Standard event(game, "character_task_completed");
    event.Add(&task);
    event.Add(&character);
    event.Add(reward);
    event.Add(costume);
    event.Send();
}

// A null costume does not stop the event, which is still sent with the meta and player values
// alone.
void KXJTAnalytics::LogCostumeUnlocked(Game& game, const CostumeObject* costume) {
    Standard event(game, "costume_unlock");
    event.Add(costume);
    event.Send();
}

// Both costumes are nested in the same "data" dictionary under their own keys, so the caller must
// build the old and the new one with different keys to keep them apart.
void KXJTAnalytics::LogCostumeChanged(Game& game, const CharacterObject& character,
                                      const CostumeObject* costumeOld,
                                      const CostumeObject* costumeNew) {
    Standard event(game, "change_costume");
    event.Add(&character);
    event.Add(costumeOld);
    event.Add(costumeNew);
    event.Send();
}

void KXJTAnalytics::LogDailyReward(Game& game, int32_t day, const RewardObject* reward) {
    Standard event(game, "daily_reward");
    // A single number needs no object of its own and goes straight into "data", next to the player
    // and the reward.
    event.data->addValue(Int(day), "day_number");
    event.Add(reward);
    event.Send();
}

void KXJTAnalytics::LogChestPickup(Game& game, const ChestObject& chest,
                                   const RewardObject* reward) {
    Standard event(game, "chest_pickup");
    event.Add(&chest);
    event.Add(reward);
    event.Send();
}

void KXJTAnalytics::LogCharacterFeed(Game& game, const CharacterObject& character,
                                     const CostumeObject* costume, const ItemObject& item,
                                     const RewardObject* reward) {
    Standard event(game, "character_feed");
    event.Add(&character);
    event.Add(&item);
    event.Add(costume);
    event.Add(reward);
    event.Send();
}

// Has nothing to add beyond meta and player, so a temporary event is enough; it lives until the
// end of the statement, after Send has returned.
void KXJTAnalytics::LogVisitPark(Game& game) { Standard(game, "visit_park").Send(); }

void KXJTAnalytics::LogSessionBegin(Game& game) { Standard(game, "session_begin").Send(); }

void KXJTAnalytics::LogPurchaseComplete(Game& game, const IAPObject* iap) {
    Standard event(game, "purchase_complete");
    event.Add(iap);
    event.Send();
}

void KXJTAnalytics::LogLevelUp(Game& game) { Standard(game, "level_up").Send(); }

// Uses its own tracking version in place of the default -1 that the other standard events pass on.
void KXJTAnalytics::LogItemPlacement(Game& game, const ItemObject* item, bool fromInventory,
                                     const std::string& action) {
    Standard event(game, "item_placement", TRACKING_VERSION_LOG_ITEM_PLACEMENT);
    event.Add(item);
    // The two flags are complements, so exactly one is 1: an object from the inventory gives 1 and
    // 0, any other placement gives 0 and 1.
    event.data->addValue(Int(fromInventory ? 1 : 0), "from_inventory");
    event.data->addValue(Int(fromInventory ? 0 : 1), "from_marketplace");
    if (!action.empty()) event.data->addValue(Text(action), "action");
    event.Send();
}

void KXJTAnalytics::LogJellyConfirmation(Game& game, const ItemObject* item,
                                         const std::string& triggerEventType,
                                         const std::string& speedupType,
                                         const std::string& action) {
    Standard event(game, "jelly_confirmation");
    event.Add(item);
    // The trigger, the speedup type and the action are each optional, and an empty string leaves
    // its field out instead of sending an empty value.
    if (!triggerEventType.empty())
        event.data->addValue(Text(triggerEventType), "trigger_event_type");
    if (!speedupType.empty()) event.data->addValue(Text(speedupType), "speedup_type");
    if (!action.empty()) event.data->addValue(Text(action), "action");
    event.Send();
}

void KXJTAnalytics::LogRecievedEventItem(Game& game, const ItemObject* item) {
    Standard event(game, "received_event_item");
    event.Add(item);
    event.Send();
}

// Parent and child are both ItemObjects in one "data" dictionary, so they need different keys. The
// count is written even when it is 0.
void KXJTAnalytics::LogCraftCollected(Game& game, const ItemObject* itemParent,
                                      const ItemObject* itemChild, int32_t count) {
    Standard event(game, "item_craf_collected");
    event.Add(itemParent);
    event.Add(itemChild);
    event.data->addValue(Int(count), "item_count");
    event.Send();
}

void KXJTAnalytics::LogMarketplaceUI(Game& game, const std::string& action,
                                     const std::string& openType, const std::string& leaveType) {
    Standard event(game, "store_event");
    // These three go into the top dictionary beside the meta fields, not into "data" like the
    // action of LogItemPlacement or LogJellyConfirmation. Moving them would change where a reader
    // of the stat finds them.
    if (!action.empty()) event.top->addValue(Text(action), "action");
    if (!openType.empty()) event.top->addValue(Text(openType), "open_type");
    if (!leaveType.empty()) event.top->addValue(Text(leaveType), "leave_type");
    event.Send();
}

namespace {

// The name an impression lists an offer under: the store product for "rmt", the offer's own
// name for "path", the costume's for "costume", else its blueprint's; empty when unknown.
std::string ImpressionName(const Game& game, const KXMarketOffer& offer) {
    // An offer without a type becomes an empty string here, matches none of the three special
    // cases and falls through to the blueprint lookup.
    const std::string type = offer.type.value_or(std::string());
    if (type == "rmt") return offer.innerOffer.value_or(std::string());
    if (type == "path") return offer.itemName.value_or(std::string());
    if (type == "costume")
        return AnalyticsOf(game).AnalyticsCostumeName(offer.identity).value_or(std::string());
    const std::shared_ptr<Blueprint> blueprint =
        EntityManager::GetBlueprint(offer.type, offer.identity, true);
    // Each step tolerates a missing result: no blueprint, no properties, no "name" entry or a name
    // that is not a string all end in an empty name, which makes the caller skip the offer.
    const DictPtr properties = blueprint ? blueprint->InvariableProperties() : nullptr;
    const Value* name = properties ? properties->Find("name") : nullptr;
    return name && name->IsString() ? name->AsString() : std::string();
}

// Gives 0 both for an offer without a cost map and for a currency the map does not list, so
// callers cannot tell these from a price of zero.
int32_t AmountOf(const KXMarketOffer& offer, int32_t did) {
    if (!offer.cost) return 0;
    const auto found = offer.cost->find(did);
    return found == offer.cost->end() ? 0 : found->second;
}

}  // namespace

// Saves one stat for a whole batch of impressions, with one entry per offer that has a name.
// Entries of the same impression share its display time and group id.
void KXJTAnalytics::LogStoreImpressions(Game& game,
                                        const std::vector<StoreImpression>& impressions) {
    if (impressions.empty()) return;
    auto entries = std::make_shared<CirrantArray<CirrantObjectBase>>();
    // Advances only for impressions with a non-empty offer list. If the first and third of three
    // impressions list offers and the second is empty, their entries get groups 0 and 1. An
    // impression whose offers are all skipped still uses up a number, leaving a gap in the ids.
    int32_t group = 0;
    for (const StoreImpression& impression : impressions) {
        for (const KXMarketOfferPtr& offer : impression.offers) {
            if (!offer) continue;
            const std::string name = ImpressionName(game, *offer);
            if (name.empty()) continue;
            // The type is optional; an unset one compares unequal to the text, so such an offer
            // counts as not "rmt".
            const bool rmt = offer->type == "rmt";
            auto entry = std::make_shared<CirrantDictionary>();
            entry->addValue(Int(offer->identity), "item_did");
            entry->addValue(Text(name), "item_name");
            entry->addValue(std::make_shared<CirrantValue>(impression.seconds), "time_seconds");
            entry->addValue(Int(group), "group_id");
            entry->addValue(Int(offer->itemLocked ? 1 : 0), "item_locked");
            // Costs are reported for locked offers only. Offers priced in game currency get both
            // fields, with 0 for a currency they do not cost.
            if (offer->itemLocked && !rmt) {
                entry->addValue(Int(AmountOf(*offer, ResourceManager::HARD_CURRENCY)),
                                "jelly_cost");
                entry->addValue(Int(AmountOf(*offer, ResourceManager::SOFT_CURRENCY)), "gold_cost");
            } else if (offer->itemLocked) {
                // For an "rmt" offer the name is the store product, as ImpressionName chose it, so
                // it can serve as the key for the price lookup. Without a known price the entry is
                // kept and just lacks the field.
                if (const std::optional<int32_t> usd =
                        AnalyticsOf(game).AnalyticsProductUsdPrice(name))
                    entry->addValue(Int(*usd), "product_usd_cost");
            }
            entries->addObject(entry);
        }
        // A group per impression that listed offers, named or not.
        if (!impression.offers.empty()) ++group;
    }
    // Every offer may have been null or nameless, in which case no stat is saved, just as for an
    // empty batch.
    if (entries->count() == 0) return;
    // The common values are read once, after the entries are built, and the list is added beside
    // them at the same level.
    StatDict dict = GetDictFromCommonData(AnalyticsOf(game).GetAnalyticsCommonData());
    dict->addValue(entries, "impressions");
    Cirrant::SaveStat("store_item_impressions", dict);
}

// The click has no details of its own: the stat's name identifies the event, and the contents are
// the common values alone.
void KXJTAnalytics::LogEventButtonClick(Game& game) {
    Cirrant::SaveStat("event_button_click",
                      GetDictFromCommonData(AnalyticsOf(game).GetAnalyticsCommonData()));
}

// Builds the flat form used by the impression and button-click stats. Some names differ from those
// of the standard events: soft currency is "player_coin_balance" here but "gold_balance" in
// PlayerObject, so a change to one form does not carry over to the other.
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
    // Sent as the number 1 or 0, the same form as the "item_locked" and "from_inventory" flags.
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
    // Left out when there are no campaigns; the standard events carry their test data as "ab_test"
    // inside the player instead.
    if (data.campaigns) dict->addValue(data.campaigns, "player_ab_test");
    return dict;
}

}  // namespace town
