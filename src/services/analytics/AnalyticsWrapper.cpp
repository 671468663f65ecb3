#include "services/analytics/AnalyticsWrapper.h"

#include <optional>
#include <string>
#include <utility>

#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "platform/services/AnalyticsService.h"

namespace town {

namespace {

// The backend costume object: the name when not empty, the ids when 0 or more.
DictPtr CostumeObject(const std::string& name, int32_t did, int32_t characterId) {
    DictPtr costume = Dictionary::Create();
    if (!name.empty()) costume->Set("name", name);
    if (did >= 0) costume->Set("id", did);
    if (characterId >= 0) costume->Set("character_id", characterId);
    return costume;
}

// The event-analytics mission parameters of a quest: its tag, its did as text and "quest".
DictPtr QuestMission(const AnalyticsWrapper::QuestFacts& quest) {
    DictPtr mission = Dictionary::Create();
    mission->Set("missionName", quest.tag);
    mission->Set("missionID", std::to_string(quest.did));
    mission->Set("missionType", "quest");
    return mission;
}

// The backend "autoquest" object; the counted goods only when there are any.
DictPtr AutoQuestObject(const AnalyticsWrapper::QuestFacts& quest, const DictPtr& items) {
    DictPtr autoquest = Dictionary::Create();
    autoquest->Set("name", quest.name);
    autoquest->Set("id", quest.autoQuestId);
    autoquest->Set("character_id", quest.autoQuestCharacterId);
    if (items && items->Count() > 0) autoquest->Set("food_tasks", items);
    return autoquest;
}

}  // namespace

void AnalyticsWrapper::LogQuestStarted(Game& /*pGame*/, const QuestFacts& questDef) {
    platform::AnalyticsService::Send("events", "missionStarted",
                                     Json::Write(QuestMission(questDef)));
}

void AnalyticsWrapper::LogAutoQuestStarted(Game& pGame, const QuestFacts& questDef,
                                           const DictPtr& items) {
    DictPtr backend = Dictionary::Create();
    backend->Set("autoquest", AutoQuestObject(questDef, items));
    platform::AnalyticsService::Send("backend", "autoquest_started", Json::Write(backend));
    LogQuestStarted(pGame, questDef);
}

void AnalyticsWrapper::LogQuestCompleted(Game& /*pGame*/, const QuestFacts& questDef,
                                         const RewardPtr& reward) {
    DictPtr quest = Dictionary::Create();
    quest->Set("name", questDef.name);
    quest->Set("tag", questDef.tag);
    quest->Set("id", questDef.did);
    quest->Set("branch", questDef.branch);
    DictPtr backend = Dictionary::Create();
    backend->Set("quest", quest);
    if (reward) backend->Set("reward", RewardAmounts(reward));
    platform::AnalyticsService::Send("backend", "quest_completed", Json::Write(backend));
    LogQuestMissionCompleted(questDef, reward);
}

void AnalyticsWrapper::LogAutoQuestCompleted(Game& /*pGame*/, const QuestFacts& questDef,
                                             const DictPtr& items, const RewardPtr& reward) {
    DictPtr backend = Dictionary::Create();
    backend->Set("autoquest", AutoQuestObject(questDef, items));
    if (reward) backend->Set("reward", RewardAmounts(reward));
    platform::AnalyticsService::Send("backend", "autoquest_completed", Json::Write(backend));
    LogQuestMissionCompleted(questDef, reward);
}

void AnalyticsWrapper::LogQuestMissionCompleted(const QuestFacts& questDef,
                                                const RewardPtr& reward) {
    const uint64_t start = questDef.startTime.value_or(0);
    const uint64_t end = questDef.completionTime.value_or(0);
    const bool timed = questDef.startTime && questDef.completionTime && end >= start;
    DictPtr parameters = QuestMission(questDef);
    parameters->Set("missionDuration", timed ? end - start : uint64_t{0});
    parameters->Set("reward", reward ? Reward::RewardToDict(reward) : Dictionary::Create());
    platform::AnalyticsService::Send("events", "missionCompleted", Json::Write(parameters));
}

void AnalyticsWrapper::LogCostumeUnlocked(Game& /*pGame*/, const CostumeFacts& costume) {
    DictPtr backend = Dictionary::Create();
    backend->Set("costume", CostumeObject(costume.name, costume.did, costume.unitDid));
    platform::AnalyticsService::Send("backend", "costume_unlock", Json::Write(backend));
}

void AnalyticsWrapper::LogLevelUp(Game& /*pGame*/, const std::vector<RewardPtr>& pRewards,
                                  int32_t nLevel) {
    platform::AnalyticsService::Send("backend", "level_up", "{}");

    RewardPtr sum;
    for (const RewardPtr& reward : pRewards) sum = Reward::Sum(sum, reward);
    DictPtr parameters = Dictionary::Create();
    parameters->Set("levelUpName", std::to_string(nLevel));
    parameters->Set("reward", sum ? Reward::RewardToDict(sum) : Dictionary::Create());
    platform::AnalyticsService::Send("events", "levelUp", Json::Write(parameters));
}

void AnalyticsWrapper::LogSessionBegin(Game& /*pGame*/, uint64_t /*pauseSeconds*/) {
    platform::AnalyticsService::Send("backend", "session_begin", "{}");
}

void AnalyticsWrapper::LogEventButtonClick(Game& /*pGame*/) {
    platform::AnalyticsService::Send("backend", "event_button_click", "{}");
}

void AnalyticsWrapper::LogVisitPark(Game& pGame, const std::string& lastAction) {
    platform::AnalyticsService::Send("backend", "visit_park", "{}");
    LogUIInteraction(pGame, lastAction, "Game", lastAction);
}

void AnalyticsWrapper::LogExpansion(Game& /*pGame*/, int32_t nExpansionID, const CostPtr& pCost) {
    ListPtr spent = List::Create();
    if (pCost) {
        for (const auto& [did, amount] : *pCost->ResourceAmounts()) {
            DictPtr item = Dictionary::Create();
            item->Set("name", std::to_string(did));
            item->Set("type", "resource");
            item->Set("amount", amount);
            spent->Add(Value(item));
        }
    }
    ListPtr received = List::Create();
    DictPtr land = Dictionary::Create();
    land->Set("name", std::to_string(nExpansionID));
    land->Set("type", "expansion");
    land->Set("amount", 1);
    received->Add(Value(land));

    DictPtr parameters = Dictionary::Create();
    parameters->Set("transactionType", "PURCHASE");
    parameters->Set("transactionName", "expansion_" + std::to_string(nExpansionID));
    parameters->Set("productsSpent", spent);
    parameters->Set("productsReceived", received);
    platform::AnalyticsService::Send("events", "transaction", Json::Write(parameters));
}

void AnalyticsWrapper::LogFeatureUnlocked(Game& /*pGame*/,
                                          const std::optional<std::string>& sFeatureName,
                                          const std::optional<std::string>& sFeatureType) {
    DictPtr parameters = Dictionary::Create();
    parameters->Set("featureName", sFeatureName);
    parameters->Set("featureType", sFeatureType);
    platform::AnalyticsService::Send("events", "featureUnlocked", Json::Write(parameters));
}

void AnalyticsWrapper::LogUIInteraction(Game& /*pGame*/, const std::string& sUIName,
                                        const std::string& sType, const std::string& sAction) {
    DictPtr parameters = Dictionary::Create();
    parameters->Set("UIName", sUIName);
    parameters->Set("UIAction", sAction);
    parameters->Set("UIType", sType);
    platform::AnalyticsService::Send("events", "uiInteraction", Json::Write(parameters));
}

namespace {

// One amount of a named product, as the event-analytics transactions list them.
DictPtr Product(const std::string& name, const std::string& type, int32_t amount) {
    DictPtr product = Dictionary::Create();
    product->Set("name", name);
    product->Set("type", type);
    product->Set("amount", amount);
    return product;
}

// What a premium spend bought, by item type: the received item's name and type; none for the
// types the event analytics do not count (such as "characters" or "shops").
std::optional<std::pair<std::string, std::string>> PremiumPurchase(const std::string& itemName,
                                                                   const std::string& itemType) {
    if (itemType == "building" || itemType == "buildings") return {{itemName, "building"}};
    if (itemType == "costumes") return {{itemName, "costume"}};
    if (itemType == "debris") return {{itemName, "debris"}};
    if (itemType == "craft") return {{itemName, "resource"}};
    if (itemType == "task") return {{"Accelerate_" + itemName, "task"}};
    return std::nullopt;
}

}  // namespace

void AnalyticsWrapper::LogJellyConfirmation(Game& /*pGame*/, int32_t nItemDID, int32_t nJellyCost,
                                            const std::string& sItemName,
                                            const std::string& sItemType,
                                            const std::string& sTriggerEventType,
                                            const std::string& sSpeedupType,
                                            const std::string& sAction) {
    DictPtr item = Dictionary::Create();
    item->Set("name", sItemName);
    item->Set("category", sItemType);
    item->Set("did", nItemDID);
    item->Set("jelly_cost", nJellyCost);
    DictPtr backend = Dictionary::Create();
    backend->Set("item", item);
    if (!sTriggerEventType.empty()) backend->Set("trigger_event_type", sTriggerEventType);
    if (!sSpeedupType.empty()) backend->Set("speedup_type", sSpeedupType);
    if (!sAction.empty()) backend->Set("action", sAction);
    platform::AnalyticsService::Send("backend", "jelly_confirmation", Json::Write(backend));

    const auto purchase = PremiumPurchase(sItemName, sItemType);
    if (!purchase) return;
    ListPtr spent = List::Create();
    spent->Add(
        Value(Product(std::to_string(ResourceManager::HARD_CURRENCY), "resource", nJellyCost)));
    ListPtr received = List::Create();
    received->Add(Value(Product(purchase->first, purchase->second, 1)));
    DictPtr parameters = Dictionary::Create();
    parameters->Set("transactionType", "PURCHASE");
    parameters->Set("transactionName", purchase->first);
    parameters->Set("productsSpent", spent);
    parameters->Set("productsReceived", received);
    platform::AnalyticsService::Send("events", "transaction", Json::Write(parameters));
}

void AnalyticsWrapper::LogRentCollected(Game& /*pGame*/, const std::string& sBuildingName,
                                        const RewardPtr& pReward) {
    LogItemCollected("rent_collected_" + sBuildingName, pReward);
}

void AnalyticsWrapper::LogBonusChest(Game& /*pGame*/, const std::string& sResidentName,
                                     const RewardPtr& pReward) {
    LogItemCollected("bonus_chest_" + sResidentName, pReward);
}

void AnalyticsWrapper::LogChestPickup(Game& /*pGame*/, int32_t nChestDID,
                                      const RewardPtr& pReward) {
    DictPtr chest = Dictionary::Create();
    chest->Set("location", "home");
    chest->Set("id", nChestDID);
    DictPtr backend = Dictionary::Create();
    backend->Set("chest", chest);
    if (pReward) backend->Set("reward", RewardAmounts(pReward));
    platform::AnalyticsService::Send("backend", "chest_pickup", Json::Write(backend));
    LogItemCollected("treasure_chest", pReward);
}

void AnalyticsWrapper::LogWendleChestPickup(Game& /*pGame*/, int32_t /*nChestDID*/,
                                            const RewardPtr& pReward) {
    LogItemCollected("wendle_treasure_chest", pReward);
}

void AnalyticsWrapper::LogRecievedEventItem(Game& /*pGame*/, int32_t nItemDID,
                                            const std::string& sItemName) {
    DictPtr item = Dictionary::Create();
    item->Set("name", sItemName);
    item->Set("did", nItemDID);
    DictPtr backend = Dictionary::Create();
    backend->Set("item", item);
    platform::AnalyticsService::Send("backend", "received_event_item", Json::Write(backend));
}

void AnalyticsWrapper::LogItemCollected(const std::string& sItemType, const RewardPtr& pReward) {
    DictPtr parameters = Dictionary::Create();
    parameters->Set("itemType", sItemType);
    parameters->Set("reward", pReward ? Reward::RewardToDict(pReward) : Dictionary::Create());
    platform::AnalyticsService::Send("events", "itemCollected", Json::Write(parameters));
}

void AnalyticsWrapper::LogCraftCollected(Game& /*pGame*/, const std::string& sBuildingName,
                                         int32_t nBuildingDID, int32_t nCraftDID, int32_t nCount,
                                         const std::string& sCraftName) {
    auto item = [](const std::string& name, const char* category, int32_t did) {
        DictPtr entry = Dictionary::Create();
        entry->Set("name", name);
        entry->Set("category", category);
        entry->Set("did", did);
        return entry;
    };
    DictPtr backend = Dictionary::Create();
    backend->Set("item_parent", item(sBuildingName, "buildings", nBuildingDID));
    backend->Set("item_child", item(sCraftName, "recipes", nCraftDID));
    backend->Set("item_count", nCount);
    platform::AnalyticsService::Send("backend", "item_craf_collected", Json::Write(backend));

    auto goods = std::make_shared<Reward>();
    (*goods->ResourceAmounts())[nCraftDID] = nCount;
    LogItemCollected("craft", goods);
}

void AnalyticsWrapper::LogCharacterFeed(Game& /*pGame*/, const Character& character,
                                        int32_t nFoodDid, const std::string& sFoodName,
                                        const RewardPtr& pReward, uint64_t utcNow) {
    DictPtr who = Dictionary::Create();
    who->Set("name", character.name);
    who->Set("id", character.did);
    if (character.wishId)
        who->Set("wish_id", *character.wishId);
    else
        who->Set(
            "fullness_timer_seconds",
            static_cast<int64_t>(character.hungryAt > utcNow ? character.hungryAt - utcNow : 0));
    DictPtr item = Dictionary::Create();
    if (!sFoodName.empty()) item->Set("name", sFoodName);
    if (nFoodDid >= 1) item->Set("id", nFoodDid);
    item->Set("category", "recipes");
    DictPtr backend = Dictionary::Create();
    backend->Set("character", who);
    backend->Set("item", item);
    if (character.costume)
        backend->Set("costume",
                     CostumeObject(character.costume->name, character.costume->did, character.did));
    if (pReward) backend->Set("reward", RewardAmounts(pReward));
    platform::AnalyticsService::Send("backend", "character_feed", Json::Write(backend));

    DictPtr parameters = Dictionary::Create();
    parameters->Set("wishName", sFoodName);
    parameters->Set("reward", pReward ? Reward::RewardToDict(pReward) : Dictionary::Create());
    platform::AnalyticsService::Send("events", "wishGranted", Json::Write(parameters));
}

DictPtr AnalyticsWrapper::RewardAmounts(const RewardPtr& pReward) {
    DictPtr amounts = Dictionary::Create();
    DictPtr others;
    for (const auto& [did, amount] : *pReward->ResourceAmounts()) {
        if (did == ResourceManager::SOFT_CURRENCY) {
            amounts->Set("gold_amount", amount);
        } else if (did == ResourceManager::HARD_CURRENCY) {
            amounts->Set("jelly_amount", amount);
        } else if (did == ResourceManager::XP) {
            amounts->Set("xp_amount", amount);
        } else {
            if (!others) {
                others = Dictionary::Create();
                amounts->Set("other_rewards", others);
            }
            others->Set(std::to_string(did), amount);
        }
    }
    return amounts;
}

void AnalyticsWrapper::LogBuildingUpgrade(Game& /*pGame*/, const std::string& sBuildingName,
                                          const std::string& sInitiator,
                                          const std::string& sUpgradeName) {
    DictPtr parameters = Dictionary::Create();
    parameters->Set("buildingName", sBuildingName);
    parameters->Set("initiator", sInitiator);
    parameters->Set("upgradeName", sUpgradeName);
    platform::AnalyticsService::Send("events", "buildingUpgrade", Json::Write(parameters));
}

}  // namespace town
