#include "services/analytics/AnalyticsWrapper.h"

#include <string>

#include "foundation/Json.h"
#include "foundation/List.h"
#include "platform/services/AnalyticsService.h"

namespace town {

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

}  // namespace town
