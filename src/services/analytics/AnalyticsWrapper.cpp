/*
 * Turns plain facts about a game event into the part objects that two analytics sinks expect and
 * sends them off. Most methods follow one path: helpers in the unnamed namespace build the parts
 * from the caller's structs, then the backend stat event goes out where there is one, then the
 * event-analytics event. Some events reach a single sink, and a task start or a real-money
 * purchase also reaches the attribution service. No state is kept between calls, so whatever an
 * event needs, such as start times or the current time, must arrive as an argument. A missing
 * reward, costume or cost is handled here, not by the callers.
 */
#include "services/analytics/AnalyticsWrapper.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/data/CirrantDictionary.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "platform/services/AttributionService.h"
#include "services/analytics/AnalyticsSubject.h"
#include "services/analytics/KXJTDeltaDNA.h"

namespace town {

namespace {

using Stat = KXJTAnalytics;
using Events = KXJTDeltaDNA;

// The event-analytics reward part of events: "reward" = {"rewardProducts": products}.
Events::RewardObject EventReward(Game& game, const RewardPtr& reward,
                                 const std::string& type = "") {
    // The 0 and the empty text fill the money amount and currency, which the real-money purchase
    // sets and these rewards do not have. A null reward is passed on as it is, so an event can
    // still carry a reward part when nothing was earned.
    return Events::RewardObject("reward", "rewardProducts", reward, game, 0, "", type);
}

// The backend reward part, or none without a reward.
std::optional<Stat::RewardObject> StatReward(const RewardPtr& reward) {
    // No reward gives no object at all, which Ptr then turns into a null pointer. With a reward,
    // its resource amounts alone are passed on; buildings, costumes or land in it do not reach the
    // backend event.
    if (!reward) return std::nullopt;
    return Stat::RewardObject("reward", *reward->ResourceAmounts());
}

// Bridges the optional parts built here to the log calls, which take a pointer and get null for a
// part that is absent.
template <class T>
const T* Ptr(const std::optional<T>& object) {
    // The pointer aims into the optional itself. Ptr(StatReward(reward)) works as a call argument
    // because the temporary lives until the whole call statement ends; storing that pointer in a
    // variable and using it in a later statement would leave it dangling.
    return object ? &*object : nullptr;
}

// The backend character description: the wish when it has one, else the whole seconds until
// it gets hungry (0 once that time has passed).
Stat::CharacterObject CharacterPart(const AnalyticsWrapper::Character& character, uint64_t utcNow) {
    std::optional<int32_t> fullness;
    // Both times are unsigned, so they are compared before subtracting. With hungryAt 1000 and
    // utcNow 940 the result is 60; with hungryAt 900 it is 0, where a bare subtraction would wrap
    // round to a huge number. With a wish set, fullness stays unset, so the part carries one of
    // the two, not both.
    if (!character.wishId)
        fullness = static_cast<int32_t>(character.hungryAt > utcNow ? character.hungryAt - utcNow
                                                                    : uint64_t{0});
    return Stat::CharacterObject("character", character.name, character.did, character.wishId,
                                 fullness);
}

// Needs the whole character, not just its costume, because the part also names the wearer by did.
// Without a costume the result is empty and Ptr passes null.
std::optional<Stat::CostumeObject> CostumePart(const AnalyticsWrapper::Character& character,
                                               const char* key = "costume") {
    if (!character.costume) return std::nullopt;
    return Stat::CostumeObject(key, character.costume->name, character.costume->did, character.did);
}

// Shared by the start and the completion of an auto quest, so both events describe it in the same
// form. A quest without a name is sent with an empty one.
Stat::AutoQuestObject AutoQuestPart(const AnalyticsWrapper::QuestFacts& quest,
                                    const DictPtr& items) {
    // Stays null for null or empty goods, so the part gets no food dictionary rather than an empty
    // one. Otherwise the goods are written to JSON text and a new dictionary is built from that
    // text, independent of the caller's.
    std::shared_ptr<CirrantDictionary> food;
    if (items && items->Count() > 0) food = std::make_shared<CirrantDictionary>(Json::Write(items));
    return Stat::AutoQuestObject("autoquest", quest.name.value_or(""), quest.autoQuestId,
                                 quest.autoQuestCharacterId, food);
}

// Carries no duration, as it serves the start of a quest; LogQuestMissionCompleted builds its own
// mission part with one.
Events::MissionObject QuestMission(const AnalyticsWrapper::QuestFacts& quest) {
    return Events::MissionObject("mission", quest.tag, quest.did, "quest");
}

// A reward holding only these resource amounts.
RewardPtr AmountsReward(const AmountMap& amounts) {
    // The amounts are copied one by one into a fresh reward, so the map passed in, which may
    // belong to a catalog cost, is not shared with the event. An empty map gives an empty reward,
    // not null.
    auto reward = std::make_shared<Reward>();
    for (const auto& [did, amount] : amounts) (*reward->ResourceAmounts())[did] = amount;
    return reward;
}

// Revenue is an amount with its currency code, set together or not at all. A task start passes
// none and sends the bare token.
void TrackAttribution(const std::string& token,
                      std::optional<std::pair<double, std::string>> revenue) {
    platform::AttributionService::Event event{token, std::nullopt, ""};
    if (revenue) event.SetRevenue(revenue->first, revenue->second);
    platform::AttributionService::TrackEvent(event);
}

// What a premium spend bought, by item type: the received item's name and type; none for the
// types the event analytics do not count (such as "characters" or "shops").
std::optional<std::pair<std::string, std::string>> PremiumPurchase(const std::string& itemName,
                                                                   const std::string& itemType) {
    // The singular and the plural spelling both count as a building. The names matter beyond this
    // function: LogJellyConfirmation uses the first text both as the received item and as the
    // transaction's name.
    if (itemType == "building" || itemType == "buildings") return {{itemName, "building"}};
    if (itemType == "costumes") return {{itemName, "costume"}};
    if (itemType == "debris") return {{itemName, "debris"}};
    if (itemType == "craft") return {{itemName, "resource"}};
    // A production slot is recognised by the building's name key standing in as the item type, so
    // a further building with paid slots has to be added to PRODUCTION_SLOT_KEYS or its spend
    // gives no transaction. The search compares text, not addresses, since itemType is a
    // std::string.
    const auto& slots = AnalyticsWrapper::PRODUCTION_SLOT_KEYS;
    if (std::find(slots.begin(), slots.end(), itemType) != slots.end())
        return {{"Production_Slot_" + itemName, "production slot"}};
    // Speeding up a task named "Bake" is reported as the item "Accelerate_Bake" of type "task".
    if (itemType == "task") return {{"Accelerate_" + itemName, "task"}};
    return std::nullopt;
}

}  // namespace

void AnalyticsWrapper::LogQuestStarted(Game& pGame, const QuestFacts& questDef) {
    Events::LogMissionStart(pGame, QuestMission(questDef));
}

// An auto quest is also a mission to the event analytics, so the second half is the ordinary quest
// start; a change to LogQuestStarted changes both kinds.
void AnalyticsWrapper::LogAutoQuestStarted(Game& pGame, const QuestFacts& questDef,
                                           const DictPtr& items) {
    Stat::LogAutoQuestStarted(pGame, AutoQuestPart(questDef, items));
    LogQuestStarted(pGame, questDef);
}

void AnalyticsWrapper::LogQuestCompleted(Game& pGame, const QuestFacts& questDef,
                                         const RewardPtr& reward) {
    const Stat::QuestObject quest("quest", questDef.name.value_or(""), questDef.tag,
                                  static_cast<int32_t>(questDef.did), questDef.branch);
    // The backend gets a null reward when there is none, whereas the mission event that follows
    // still gets a reward object.
    Stat::LogQuestCompleted(pGame, quest, Ptr(StatReward(reward)));
    LogQuestMissionCompleted(pGame, questDef, reward);
}

void AnalyticsWrapper::LogAutoQuestCompleted(Game& pGame, const QuestFacts& questDef,
                                             const DictPtr& items, const RewardPtr& reward) {
    Stat::LogAutoQuestCompleted(pGame, AutoQuestPart(questDef, items), Ptr(StatReward(reward)));
    LogQuestMissionCompleted(pGame, questDef, reward);
}

void AnalyticsWrapper::LogQuestMissionCompleted(Game& pGame, const QuestFacts& questDef,
                                                const RewardPtr& reward) {
    // The zeros are placeholders that keep the subtraction below well defined; the timed flag
    // decides whether it is used. A record with a completion time but no start would otherwise
    // report the entire timestamp as its duration.
    const uint64_t start = questDef.startTime.value_or(0);
    const uint64_t end = questDef.completionTime.value_or(0);
    // Start 500 and completion 560 give a duration of 60. Start 500 and completion 490 give 0,
    // because the unsigned difference would wrap.
    const bool timed = questDef.startTime && questDef.completionTime && end >= start;
    const Events::MissionObject mission("mission", questDef.tag, questDef.did, "quest",
                                        timed ? end - start : 0);
    const Events::RewardObject rewardPart = EventReward(pGame, reward);
    Events::LogMissionComplete(pGame, mission, &rewardPart);
}

void AnalyticsWrapper::LogCostumeUnlocked(Game& pGame, const CostumeFacts& costume) {
    const Stat::CostumeObject part("costume", costume.name, costume.did, costume.unitDid);
    Stat::LogCostumeUnlocked(pGame, &part);
}

void AnalyticsWrapper::LogLevelUp(Game& pGame, const std::vector<RewardPtr>& pRewards,
                                  int32_t nLevel) {
    Stat::LogLevelUp(pGame);
    // Starts as null, so the first Reward::Sum call receives a null left side, and an empty list
    // leaves it null for EventReward. Reward::Sum therefore has to keep accepting null there.
    RewardPtr sum;
    for (const RewardPtr& reward : pRewards) sum = Reward::Sum(sum, reward);
    const Events::RewardObject rewardPart = EventReward(pGame, sum);
    Events::LogLevelUp(pGame, &rewardPart, nLevel);
}

void AnalyticsWrapper::LogSessionBegin(Game& pGame, uint64_t pauseSeconds) {
    Stat::LogSessionBegin(pGame);
    // The limit is exclusive: a pause of 119 seconds continues the event-analytics session and one
    // of 120 starts a new one. The backend event above goes out in both cases.
    if (pauseSeconds > 119) platform::EventAnalyticsService::NewSession();
}

void AnalyticsWrapper::LogEventButtonClick(Game& pGame) { Stat::LogEventButtonClick(pGame); }

void AnalyticsWrapper::LogVisitPark(Game& pGame, const std::string& lastAction) {
    Stat::LogVisitPark(pGame);
    // The last action serves as both the name and the action of the interaction; the middle
    // argument is its type.
    Events::LogUIInteraction(pGame, lastAction, "Game", lastAction);
}

void AnalyticsWrapper::LogExpansion(Game& pGame, int32_t nExpansionID, const CostPtr& pCost) {
    // Without a cost the spent part is built from a null reward, but the transaction is still sent
    // with the land as received.
    const RewardPtr spentReward = pCost ? AmountsReward(*pCost->ResourceAmounts()) : nullptr;
    const Events::RewardObject spent("productsSpent", "productsSpent", spentReward, pGame);
    // The land travels as a reward with one cleared-land entry, so the received side uses the same
    // reward object as any other purchase. Expansion 14 is sent under the name "expansion_14".
    auto land = std::make_shared<Reward>();
    land->ClearedLands()->push_back(nExpansionID);
    const Events::RewardObject received("productsReceived", "productsReceived", land, pGame);
    Events::LogTransaction(pGame, &spent, &received, nullptr, "PURCHASE",
                           "expansion_" + std::to_string(nExpansionID));
}

void AnalyticsWrapper::LogFeatureUnlocked(Game& pGame,
                                          const std::optional<std::string>& sFeatureName,
                                          const std::optional<std::string>& sFeatureType) {
    // Missing texts are handed on as empty strings, so an absent name and an empty one look the
    // same from here on.
    Events::LogFeatureUnlocked(pGame, sFeatureName.value_or(""), sFeatureType.value_or(""));
}

void AnalyticsWrapper::LogUIInteraction(Game& pGame, const std::string& sUIName,
                                        const std::string& sType, const std::string& sAction) {
    Events::LogUIInteraction(pGame, sUIName, sType, sAction);
}

void AnalyticsWrapper::LogJellyConfirmation(Game& pGame, int32_t nItemDID, int32_t nJellyCost,
                                            const std::string& sItemName,
                                            const std::string& sItemType,
                                            const std::string& sTriggerEventType,
                                            const std::string& sSpeedupType,
                                            const std::string& sAction) {
    // The two trailing numbers are the soft and the premium cost, in the order LogItemPlacement
    // also uses: 0 coins and the jelly cost.
    const Stat::ItemObject item("item", sItemName, nItemDID, sItemType, 0, nJellyCost);
    Stat::LogJellyConfirmation(pGame, &item, sTriggerEventType, sSpeedupType, sAction);
    const auto purchase = PremiumPurchase(sItemName, sItemType);
    // The backend event has already gone out at this point, so an item type without a mapping
    // loses the transaction but not the confirmation.
    if (!purchase) return;
    Events::LogTransaction(pGame, nJellyCost, nItemDID, purchase->first, purchase->second,
                           "PURCHASE", purchase->first);
}

void AnalyticsWrapper::LogRentCollected(Game& pGame, const std::string& sBuildingName,
                                        const RewardPtr& pReward) {
    LogItemCollected(pGame, "rent_collected_" + sBuildingName, pReward);
}

void AnalyticsWrapper::LogBonusChest(Game& pGame, const std::string& sResidentName,
                                     const RewardPtr& pReward) {
    LogItemCollected(pGame, "bonus_chest_" + sResidentName, pReward);
}

void AnalyticsWrapper::LogChestPickup(Game& pGame, int32_t nChestDID, const RewardPtr& pReward) {
    // The two sinks get different facts: the backend learns which chest it was and that it lay in
    // the "home" location, while the event analytics see just the reward under a fixed type.
    Stat::LogChestPickup(pGame, Stat::ChestObject("chest", "home", nChestDID),
                         Ptr(StatReward(pReward)));
    LogItemCollected(pGame, "treasure_chest", pReward);
}

void AnalyticsWrapper::LogWendleChestPickup(Game& pGame, int32_t /*nChestDID*/,
                                            const RewardPtr& pReward) {
    LogItemCollected(pGame, "wendle_treasure_chest", pReward);
}

// The common last step of the rent, chest, craft and daily reward events. The type text ends up
// inside the reward object, not as a separate argument of the log call, so the reward has to be
// built here per type.
void AnalyticsWrapper::LogItemCollected(Game& pGame, const std::string& sItemType,
                                        const RewardPtr& pReward) {
    const Events::RewardObject reward = EventReward(pGame, pReward, sItemType);
    Events::LogItemCollected(pGame, &reward);
}

void AnalyticsWrapper::LogCraftCollected(Game& pGame, const std::string& sBuildingName,
                                         int32_t nBuildingDID, int32_t nCraftDID, int32_t nCount,
                                         const std::string& sCraftName, int32_t nProductDID) {
    const Stat::ItemObject parent("item_parent", sBuildingName, nBuildingDID, "buildings");
    const Stat::ItemObject child("item_child", sCraftName, nCraftDID, "recipes");
    Stat::LogCraftCollected(pGame, &parent, &child, nCount);
    // Two different dids are in play. The backend items above name the building and the recipe,
    // while this reward is keyed by what the recipe makes: three of product 7 from recipe 12
    // become the single entry 7 = 3.
    auto goods = std::make_shared<Reward>();
    (*goods->ResourceAmounts())[nProductDID] = nCount;
    LogItemCollected(pGame, "craft", goods);
}

void AnalyticsWrapper::LogCharacterFeed(Game& pGame, const Character& character, int32_t nFoodDid,
                                        const std::string& sFoodName, const RewardPtr& pReward,
                                        uint64_t /*utcNow*/) {
    // Built by hand and not with CharacterPart, because the wish to report is the food just eaten,
    // whatever the character's wishId and hungryAt now hold. With the wish given, no fullness is
    // set, so the time argument is not needed.
    const Stat::CharacterObject who("character", character.name, character.did, nFoodDid,
                                    std::nullopt);
    const Stat::ItemObject item("item", sFoodName, nFoodDid, "recipes");
    Stat::LogCharacterFeed(pGame, who, Ptr(CostumePart(character)), item, Ptr(StatReward(pReward)));
    const Events::RewardObject reward = EventReward(pGame, pReward);
    Events::LogWishGranted(pGame, sFoodName, &reward);
}

void AnalyticsWrapper::LogBuildingUpgrade(Game& pGame, const std::string& sBuildingName,
                                          const std::string& sInitiator,
                                          const std::string& sUpgradeName) {
    Events::LogBuildingUpgrade(pGame, sBuildingName, sInitiator, sUpgradeName);
}

void AnalyticsWrapper::LogTaskStarted(Game& pGame, const TaskFacts& task,
                                      const Character& character, uint64_t utcNow) {
    // The attribution event is tied to the task with did 1 and goes out on each start of it;
    // nothing here remembers an earlier one.
    if (task.did == 1) TrackAttribution(TaskStartedToken, std::nullopt);
    const Stat::TaskObject part("task", task.name, task.did, task.sourceDid, task.durationSeconds);
    Stat::LogTaskStarted(pGame, part, CharacterPart(character, utcNow),
                         Ptr(CostumePart(character)));
    Events::LogMissionStart(pGame, Events::MissionObject("mission", task.name,
                                                         static_cast<uint32_t>(task.did), "task"));
}

void AnalyticsWrapper::LogTaskCompleted(Game& pGame, const TaskFacts& task,
                                        const Character& character, uint64_t utcNow) {
    const Stat::TaskObject part("task", task.name, task.did, task.sourceDid, task.durationSeconds);
    // Unlike the quest events, a task without a reward sends the backend a reward part with an
    // empty map instead of a null pointer.
    const Stat::RewardObject reward("reward",
                                    task.reward ? *task.reward->ResourceAmounts() : AmountMap());
    Stat::LogTaskCompleted(pGame, part, CharacterPart(character, utcNow),
                           Ptr(CostumePart(character)), &reward);
    // The times are unsigned, hence the check: 100 to 160 gives 60, while a completion at 90 gives
    // 0. This measured time goes to the mission event; the backend's task part carries the
    // definition's durationSeconds.
    const uint64_t duration =
        task.completeTime >= task.startTime ? task.completeTime - task.startTime : 0;
    const Events::RewardObject rewardPart = EventReward(pGame, task.reward);
    Events::LogMissionComplete(
        pGame,
        Events::MissionObject("mission", task.name, static_cast<uint32_t>(task.did), "task",
                              duration),
        &rewardPart);
}

void AnalyticsWrapper::LogCostumeChanged(Game& pGame, const Character& character,
                                         const std::optional<Character::Costume>& oldCostume,
                                         const std::optional<Character::Costume>& newCostume,
                                         uint64_t utcNow) {
    // The old costume is always sent: a did of -1 with an empty name stands for none, so the
    // character's did still arrives. A missing new costume is handled differently and becomes a
    // null pointer.
    const Stat::CostumeObject before =
        oldCostume
            ? Stat::CostumeObject("costume_old", oldCostume->name, oldCostume->did, character.did)
            : Stat::CostumeObject("costume_old", "", -1, character.did);
    std::optional<Stat::CostumeObject> after;
    if (newCostume) after.emplace("costume_new", newCostume->name, newCostume->did, character.did);
    Stat::LogCostumeChanged(pGame, CharacterPart(character, utcNow), &before, Ptr(after));
}

void AnalyticsWrapper::LogDailyReward(Game& pGame, int32_t day, const RewardPtr& reward) {
    Stat::LogDailyReward(pGame, day, Ptr(StatReward(reward)));
    LogItemCollected(pGame, "daily_bonus", reward);
}

// The money amount is worked out once and used for both the transaction and the attribution
// revenue. A store price of 19.99 becomes 1999; rounding matters because 19.99 * 100 falls just
// below 1999 in binary and a plain cast would give 1998. Without a store product, a usdPrice of 5
// becomes 500.
void AnalyticsWrapper::LogPurchaseComplete(Game& pGame, const Purchasable& purchasable,
                                           const std::string& receipt,
                                           const std::string& transactionId,
                                           const std::optional<StoreProduct>& product) {
    const bool soft = purchasable.resourceType == 3;
    // The same soft flag picks the "coin" or "jelly" text for the backend and the resource did for
    // the received goods, so the two sinks agree on what was bought. Each resourceType other than
    // 3 counts as premium.
    const int32_t bought = soft ? ResourceManager::SOFT_CURRENCY : ResourceManager::HARD_CURRENCY;
    const Stat::IAPObject iap("iap", purchasable.productId, purchasable.alias,
                              soft ? "coin" : "jelly", purchasable.amount, purchasable.usdPrice);
    Stat::LogPurchaseComplete(pGame, &iap);

    // Any platform that is neither Amazon nor Android is reported as "APPLE".
    const CirrantPlatformType platform = CirrantPlatform::Platform();
    const char* server = platform == CirrantPlatformType::Amazon    ? "AMAZON"
                         : platform == CirrantPlatformType::Android ? "GOOGLE"
                                                                    : "APPLE";
    // Hundredths of the currency; a store price rounds halves to the even number.
    const int32_t amount = product ? static_cast<int32_t>(std::nearbyint(product->price * 100))
                                   : purchasable.usdPrice * 100;
    // Chosen by the same test as the amount, since a store price is in the store's currency and
    // the fallback price is in US dollars; mixing the two would misstate the sum.
    const std::string currency = product ? product->currencyCode : "USD";

    // Real money is not a game resource, so the reward is null and the amount and currency carry
    // the spend.
    const Events::RewardObject spent("productsSpent", "productsSpent", nullptr, pGame, amount,
                                     currency);
    auto goods = std::make_shared<Reward>();
    (*goods->ResourceAmounts())[bought] = purchasable.amount;
    const Events::RewardObject received("productsReceived", "productsReceived", goods, pGame);
    const Events::TransactionObject transaction("transaction", "server", server, receipt,
                                                purchasable.productId, transactionId, true);
    Events::LogTransaction(pGame, &spent, &received, &transaction, "PURCHASE",
                           purchasable.displayName);
    TrackAttribution(PurchaseToken, std::make_pair(static_cast<double>(amount), currency));
}

void AnalyticsWrapper::LogItemPlacement(Game& pGame, const std::string& entityName,
                                        int32_t entityDid, const CostPtr& catalogCost,
                                        bool fromInventory, bool accepted) {
    // -1 means that no price is stated. It stays for a cancelled placement, for a missing catalog
    // cost and for a currency the cost does not name, and so differs from a real price of 0.
    int32_t softCost = -1;
    int32_t hardCost = -1;
    if (accepted && catalogCost) {
        const AmountMap& amounts = *catalogCost->ResourceAmounts();
        if (auto it = amounts.find(ResourceManager::SOFT_CURRENCY); it != amounts.end())
            softCost = it->second;
        if (auto it = amounts.find(ResourceManager::HARD_CURRENCY); it != amounts.end())
            hardCost = it->second;
    }
    const Stat::ItemObject item("item", entityName, entityDid, "buildings", softCost, hardCost);
    Stat::LogItemPlacement(pGame, &item, fromInventory, accepted ? "confirm" : "cancel");
    // A building taken from the inventory is not bought again, so it gives the backend event and
    // no transaction.
    if (fromInventory) return;

    AmountMap cost;
    // Both the -1 marker and a price of 0 are kept out of the spent amounts. A building priced at
    // 250 coins alone gives one entry, the soft currency with 250.
    if (softCost > 0) cost[ResourceManager::SOFT_CURRENCY] = softCost;
    if (hardCost > 0) cost[ResourceManager::HARD_CURRENCY] = hardCost;
    const Events::RewardObject spent("productsSpent", "productsSpent", AmountsReward(cost), pGame);
    // The received side is one building under its did, since each call reports a single placement.
    auto building = std::make_shared<Reward>();
    (*building->BuildingAmounts())[entityDid] = 1;
    const Events::RewardObject received("productsReceived", "productsReceived", building, pGame);
    Events::LogTransaction(pGame, &spent, &received, nullptr, "PURCHASE", entityName);
}

void AnalyticsWrapper::LogCostumePurchased(Game& pGame, const CostumeFacts& costume,
                                           int32_t currencyDid, int32_t amount) {
    AmountMap price;
    // The currency's did is used directly as the resource key, so any resource can be the price,
    // not just the two currencies the placement event knows.
    price[currencyDid] = amount;
    const Events::RewardObject spent("productsSpent", "productsSpent", AmountsReward(price), pGame);
    auto unlocked = std::make_shared<Reward>();
    unlocked->CostumeUnlocks()->push_back(costume.did);
    const Events::RewardObject received("productsReceived", "productsReceived", unlocked, pGame);
    Events::LogTransaction(pGame, &spent, &received, nullptr, "PURCHASE", costume.name);
}

void AnalyticsWrapper::LogRecievedEventItem(Game& pGame, int32_t itemDid,
                                            const std::string& itemName) {
    // The category is empty, as the caller gives no item type for an event item.
    const Stat::ItemObject item("item", itemName, itemDid, "");
    Stat::LogRecievedEventItem(pGame, &item);
}

void AnalyticsWrapper::LogStoreImpressions(
    Game& pGame, const std::vector<KXJTAnalytics::StoreImpression>& impressions) {
    Stat::LogStoreImpressions(pGame, impressions);
}

void AnalyticsWrapper::LogMarketplaceUI(Game& pGame, const std::string& action,
                                        const std::string& openType, const std::string& leaveType) {
    Stat::LogMarketplaceUI(pGame, action, openType, leaveType);
}

void AnalyticsWrapper::LogShopTabOpened(Game& pGame, const std::string& tabName) {
    Events::LogShopEntered(pGame, tabName);
}

}  // namespace town
