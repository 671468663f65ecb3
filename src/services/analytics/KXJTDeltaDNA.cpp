/*
 * Builds named analytics events for play, shop, ad and attribution moments and passes each one to
 * the event service. Small parameter objects gather their fields once, at construction, and
 * AddToDict later copies them into an event, either side by side with its other fields or as one
 * group under a key. Nearly all log methods take the same path: PlayerEvent makes the event with
 * the player's fields, the method adds its own, and RecordEvent comes last, once the event is
 * complete. Optional parts arrive as pointers, and a null one is simply left out. Nothing is kept
 * here between two events.
 */
#include "services/analytics/KXJTDeltaDNA.h"

#include <utility>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "services/analytics/AnalyticsSubject.h"

namespace town {

using Param = platform::EventAnalyticsService::Param;

// The copy into the member has to happen before the parameter is moved into the container. Members
// are initialised in the order the class declares them, not in the order written here, so key must
// stay declared ahead of container.
KXJTDeltaDNA::Object::Object(std::string key) : key(key), container(std::move(key)) {}

// Flat mode ignores both overrideKey and the object's own key and puts each field straight into
// the event. Nested mode adds exactly one parameter, named by overrideKey or, when that is empty,
// by the own key.
void KXJTDeltaDNA::Object::AddToDict(Service::Event& event, const std::string& overrideKey,
                                     bool nested) const {
    if (!nested) {
        for (const auto& [name, value] : container.Parameters()) event.AddParam(name, value);
        return;
    }
    const std::string& name = overrideKey.empty() ? key : overrideKey;
    // A group needs a name, so a nested object with neither an override nor an own key adds
    // nothing to the event.
    if (name.empty()) return;
    // The group is a new Params built on each call, so the object stays unchanged and can be added
    // to several events.
    event.AddParam(name, Param{std::make_shared<Service::Params>(container.Parameters())});
}

void KXJTDeltaDNA::Object::Add(const std::string& name, Param value) {
    container.AddParam(name, std::move(value));
}

// All four values are int32_t, so swapped arguments would still compile; premium comes before soft
// here and they end up as "userJelly" and "userCoins".
KXJTDeltaDNA::PlayerObject::PlayerObject(std::string key, int32_t level, int32_t xp,
                                         int32_t premium, int32_t soft)
    : Object(std::move(key)) {
    Add("userLevel", {level});
    Add("userXP", {xp});
    Add("userJelly", {premium});
    Add("userCoins", {soft});
}

KXJTDeltaDNA::MissionObject::MissionObject(std::string key, const std::string& name, uint32_t id,
                                           const std::string& type)
    : Object(std::move(key)) {
    Add("missionName", {name});
    // The id travels as text, not as a number: 42 is sent as "42".
    Add("missionID", {std::to_string(id)});
    Add("missionType", {type});
}

// Delegates to the shorter constructor for the three common fields and then adds the duration. A
// mission built without a duration therefore has no "missionDuration" field at all, rather than a
// zero.
KXJTDeltaDNA::MissionObject::MissionObject(std::string key, const std::string& name, uint32_t id,
                                           const std::string& type, uint64_t durationSeconds)
    : MissionObject(std::move(key), name, id, type) {
    Add("missionDuration", {durationSeconds});
}

KXJTDeltaDNA::TransactionObject::TransactionObject(std::string key, const std::string& transactorId,
                                                   const std::string& server,
                                                   const std::string& receipt,
                                                   const std::string& productId,
                                                   const std::string& transactionId, bool initiator)
    : Object(std::move(key)) {
    Add("transactorID", {transactorId});
    Add("transactionServer", {server});
    Add("transactionReceipt", {receipt});
    Add("productID", {productId});
    Add("transactionID", {transactionId});
    Add("isInitiator", {initiator});
}

// Turns a reward, and optionally an amount of real money, into a single product list stored under
// productListName. The key matters only when the object is added nested; added flat,
// productListName is the name seen in the event. The game is needed only here, to look up names.
KXJTDeltaDNA::RewardObject::RewardObject(std::string key, const std::string& productListName,
                                         const RewardPtr& reward, const Game& game,
                                         int32_t realAmount, const std::string& realCurrency,
                                         const std::string& typeOverride)
    : Object(std::move(key)) {
    Service::ProductList products;
    // A non-empty typeOverride replaces the type of every entry: with "gift", resources and
    // buildings alike are listed as "gift", while an empty one leaves "resource", "building" and
    // so on.
    auto type = [&](const char* fallback) {
        return typeOverride.empty() ? std::string(fallback) : typeOverride;
    };
    if (reward) {
        // A resource with no analytics name is left out of the list; costumes and recipes below
        // follow the same rule.
        for (const auto& [did, amount] : *reward->ResourceAmounts())
            if (auto name = AnalyticsOf(game).AnalyticsResourceName(did))
                products.AddItem(*name, type("resource"), amount);
        for (const auto& [did, count] : *reward->BuildingAmounts()) {
            auto blueprint = EntityManager::GetBlueprint(EntityType::BUILDING, did, true);
            // A building did without a blueprint is skipped, but a blueprint without a name still
            // gives an entry, with an empty name and its count.
            if (!blueprint) continue;
            const auto name = blueprint->Invariable().Item("name").AsNullableString();
            products.AddItem(name.value_or(""), type("building"), count);
        }
        // Unlocks are plain dids without an amount, so each one counts as 1.
        for (int32_t did : *reward->CostumeUnlocks())
            if (auto name = AnalyticsOf(game).AnalyticsCostumeName(did))
                products.AddItem(*name, type("costume"), 1);
        for (int32_t did : *reward->RecipeUnlocks())
            if (auto name = AnalyticsOf(game).AnalyticsRecipeName(did))
                products.AddItem(*name, type("recipe"), 1);
        // Lands are listed by their did as text, with no name lookup, so none is dropped: did 17
        // becomes an item named "17".
        for (int32_t did : *reward->ClearedLands())
            products.AddItem(std::to_string(did), type("expansion"), 1);
    }
    // Real money needs both a positive amount and a currency. This stands outside the reward test,
    // so a null reward with 499 and "USD" still gives a list holding just the real currency.
    if (realAmount > 0 && !realCurrency.empty()) products.SetRealCurrency(realCurrency, realAmount);
    // The list is added even when nothing went into it, so the field is present for a null or
    // empty reward too.
    Add(productListName, products.AsParam());
}

// Gives the offset as a sign, two digits of hours and two of minutes. For 19800 seconds that is
// 330 minutes, so "+0530"; for -12600 it is 210 minutes, so "-0330". Zero gives "+0000", and
// seconds short of a full minute are dropped.
std::string KXJTDeltaDNA::DeviceObject::TimezoneOffsetText(int64_t secondsEastOfUtc) {
    // Works on the magnitude, because the remainder of a negative number is negative in C++ and
    // would yield characters below '0'. The sign is taken from the input again at the end.
    const int64_t minutes = (secondsEastOfUtc < 0 ? -secondsEastOfUtc : secondsEastOfUtc) / 60;
    const auto twoDigits = [](int64_t n) {
        // The first digit is made a std::string so that + joins text; two bare char values would
        // be added as integers.
        return std::string(1, static_cast<char>('0' + n / 10 % 10)) +
               static_cast<char>('0' + n % 10);
    };
    return (secondsEastOfUtc < 0 ? "-" : "+") + twoDigits(minutes / 60) + twoDigits(minutes % 60);
}

// Every argument is text and is stored as given, empty ones included, so only the order of the
// arguments keeps the fields apart. The timezone offset is not formatted here.
KXJTDeltaDNA::DeviceObject::DeviceObject(
    std::string key, const std::string& deviceName, const std::string& deviceType,
    const std::string& hardwareVersion, const std::string& operatingSystem,
    const std::string& operatingSystemVersion, const std::string& manufacturer,
    const std::string& timezoneOffset, const std::string& userLanguage)
    : Object(std::move(key)) {
    Add("deviceName", {deviceName});
    Add("deviceType", {deviceType});
    Add("hardwareVersion", {hardwareVersion});
    Add("operatingSystem", {operatingSystem});
    Add("operatingSystemVersion", {operatingSystemVersion});
    Add("manufacturer", {manufacturer});
    Add("timezoneOffset", {timezoneOffset});
    Add("userLanguage", {userLanguage});
}

// The common start of every event that carries player data. The player object is fetched anew for
// each event and added flat, so its fields stand beside the ones the caller adds afterwards; the
// empty override key has no effect in flat mode.
KXJTDeltaDNA::Service::Event KXJTDeltaDNA::PlayerEvent(Game& game, const std::string& name) {
    Service::Event event(name);
    AnalyticsOf(game).GetDeltaDNAPlayerObject().AddToDict(event, "", false);
    return event;
}

void KXJTDeltaDNA::LogMissionStart(Game& game, const MissionObject& mission) {
    Service::Event event = PlayerEvent(game, "missionStarted");
    mission.AddToDict(event, "", false);
    Service::RecordEvent(event);
}

void KXJTDeltaDNA::LogMissionComplete(Game& game, const MissionObject& mission,
                                      const RewardObject* reward) {
    Service::Event event = PlayerEvent(game, "missionCompleted");
    mission.AddToDict(event, "", false);
    // The reward goes in nested, under its own key, while the mission's fields are flat. With an
    // empty key the reward would be left out.
    if (reward) reward->AddToDict(event, "", true);
    Service::RecordEvent(event);
}

void KXJTDeltaDNA::LogLevelUp(Game& game, const RewardObject* reward, int32_t level) {
    Service::Event event = PlayerEvent(game, "levelUp");
    // The level is sent as text, so level 12 becomes "12", whereas the player's "userLevel" is
    // passed as an integer.
    event.AddParam("levelUpName", {std::to_string(level)});
    if (reward) reward->AddToDict(event, "", true);
    Service::RecordEvent(event);
}

void KXJTDeltaDNA::LogWishGranted(Game& game, const std::string& wishName,
                                  const RewardObject* reward) {
    Service::Event event = PlayerEvent(game, "wishGranted");
    event.AddParam("wishName", {wishName});
    if (reward) reward->AddToDict(event, "", true);
    Service::RecordEvent(event);
}

// The type comes before the action in the arguments, but the action is added first; both are
// strings, so match them by name when editing.
void KXJTDeltaDNA::LogUIInteraction(Game& game, const std::string& uiName, const std::string& type,
                                    const std::string& action) {
    Service::Event event = PlayerEvent(game, "uiInteraction");
    event.AddParam("UIName", {uiName});
    event.AddParam("UIAction", {action});
    event.AddParam("UIType", {type});
    Service::RecordEvent(event);
}

void KXJTDeltaDNA::LogFeatureUnlocked(Game& game, const std::string& featureName,
                                      const std::string& featureType) {
    Service::Event event = PlayerEvent(game, "featureUnlocked");
    event.AddParam("featureName", {featureName});
    event.AddParam("featureType", {featureType});
    Service::RecordEvent(event);
}

void KXJTDeltaDNA::LogShopEntered(Game& game, const std::string& shopName) {
    Service::Event event = PlayerEvent(game, "shopEntered");
    event.AddParam("shopName", {shopName});
    Service::RecordEvent(event);
}

void KXJTDeltaDNA::LogTransaction(Game& game, const RewardObject* spent,
                                  const RewardObject* received,
                                  const TransactionObject* transaction,
                                  const std::string& transactionType,
                                  const std::string& transactionName) {
    Service::Event event = PlayerEvent(game, "transaction");
    event.AddParam("transactionType", {transactionType});
    event.AddParam("transactionName", {transactionName});
    // Added flat, unlike the rewards of the other events, so each product list appears directly
    // under the productListName it was built with. Spent and received therefore need different
    // names, such as the "productsSpent" and "productsReceived" that the other overload writes.
    if (spent) spent->AddToDict(event, "", false);
    if (received) received->AddToDict(event, "", false);
    if (transaction) transaction->AddToDict(event, "", false);
    Service::RecordEvent(event);
}

// The shortcut for buying one item with premium currency: it builds both product lists itself, so
// no RewardObject is needed. The did is not sent; the item is identified by its name and type.
void KXJTDeltaDNA::LogTransaction(Game& game, int32_t premiumCost, int32_t /*itemDid*/,
                                  const std::string& itemName, const std::string& itemType,
                                  const std::string& transactionType,
                                  const std::string& transactionName) {
    Service::Event event = PlayerEvent(game, "transaction");
    event.AddParam("transactionType", {transactionType});
    event.AddParam("transactionName", {transactionName});
    Service::ProductList spent;
    // The cost is not tested, so a cost of 0 still lists the premium currency as spent, with
    // amount 0.
    spent.AddItem(PREMIUM_CURRENCY_NAME, "resource", premiumCost);
    event.AddParam("productsSpent", spent.AsParam());
    Service::ProductList received;
    received.AddItem(itemName, itemType, 1);
    event.AddParam("productsReceived", received.AsParam());
    Service::RecordEvent(event);
}

void KXJTDeltaDNA::LogItemCollected(Game& game, const RewardObject* reward) {
    Service::Event event = PlayerEvent(game, "itemCollected");
    if (reward) reward->AddToDict(event, "", true);
    Service::RecordEvent(event);
}

void KXJTDeltaDNA::LogAdAvailable(Game& game, const std::string& scope,
                                  const std::string& calledFrom) {
    // The scope appears only in this debug line; the event itself carries just calledFrom.
    MVUtils::DebugLog("KXJTDeltaDNA.LogAdAvailable - scope=" + scope +
                      ",  calledFrom=" + calledFrom);
    Service::Event event = PlayerEvent(game, "adOpportunity");
    event.AddParam("adShowPoint", {calledFrom});
    Service::RecordEvent(event);
}

// Shared by the started and completed ad events, which differ only in the event name. Each key of
// data becomes a parameter name unchanged, in the map's sorted order and after "adName".
void KXJTDeltaDNA::LogAd(Game& game, const std::string& eventName, const std::string& scope,
                         const std::map<std::string, std::string>& data) {
    Service::Event event = PlayerEvent(game, eventName);
    event.AddParam("adName", {scope});
    for (const auto& [name, value] : data) event.AddParam(name, {value});
    Service::RecordEvent(event);
}

void KXJTDeltaDNA::LogAdStarted(Game& game, const std::string& scope,
                                const std::map<std::string, std::string>& callData) {
    LogAd(game, "adStart", scope, callData);
}

void KXJTDeltaDNA::LogAdCompleted(Game& game, const std::string& scope,
                                  const std::map<std::string, std::string>& callData) {
    LogAd(game, "adComplete", scope, callData);
}

void KXJTDeltaDNA::LogChangeCostume(Game& game, const std::string& characterName,
                                    const std::string& costumeName) {
    Service::Event event = PlayerEvent(game, "changeCostume");
    event.AddParam("characterName", {characterName});
    event.AddParam("costumeName", {costumeName});
    Service::RecordEvent(event);
}

void KXJTDeltaDNA::LogBuildingUpgrade(Game& game, const std::string& buildingName,
                                      const std::string& initiator,
                                      const std::string& upgradeName) {
    Service::Event event = PlayerEvent(game, "changeBuildingUpgrade");
    event.AddParam("buildingName", {buildingName});
    event.AddParam("initiator", {initiator});
    event.AddParam("upgradeName", {upgradeName});
    Service::RecordEvent(event);
}

// The one event made without PlayerEvent: the game is not used, so a null pointer is fine and no
// player fields are sent.
void KXJTDeltaDNA::LogAdjustAttributionUpgrade(
    Game* /*game*/, const std::optional<std::string>& channel,
    const std::optional<std::string>& activity, const std::optional<std::string>& adgroup,
    const std::optional<std::string>& campaign, const std::optional<std::string>& creative,
    const std::optional<std::string>& network, const std::optional<std::string>& tracker,
    const std::optional<std::string>& token) {
    Service::Event event("adjustAttribution");
    // A missing value is sent as empty text, so all eight fields are present in every attribution
    // event, and absent and empty values look the same.
    event.AddParam("acquisitionChannel", {channel.value_or("")});
    event.AddParam("adjAttrActivityKind", {activity.value_or("")});
    event.AddParam("adjAttrAdgroup", {adgroup.value_or("")});
    event.AddParam("adjAttrCampaign", {campaign.value_or("")});
    event.AddParam("adjAttrCreative", {creative.value_or("")});
    event.AddParam("adjAttrNetwork", {network.value_or("")});
    event.AddParam("adjAttrTrackerName", {tracker.value_or("")});
    event.AddParam("adjAttrTrackerToken", {token.value_or("")});
    Service::RecordEvent(event);
}

}  // namespace town
