#include "services/ads/KXUpsightADManager.h"

#include <utility>

namespace town {

KXUpsightADManager::KXUpsightADManager(Session* session) : session(session) { _instance = this; }

KXUpsightADManager::~KXUpsightADManager() {
    if (_instance == this) _instance = nullptr;
}

void KXUpsightADManager::SignatureValidated(bool isValid) {
    const std::string name = pendingReward.productIdentifier;
    int32_t amount = 0;
    if (isValid && callData) {
        amount = pendingReward.quantity;
        (*callData)["rewardName"] = name;
        (*callData)["rewardAmount"] = std::to_string(amount);
    }
    if (watchADDelegate) watchADDelegate(name, amount);
    if (callData) callData->clear();
}

bool KXUpsightADManager::IsAdAvailable(const std::string& scope,
                                       const std::string& /*calledFrom*/) const {
    return readyScopes.count(scope) > 0;
}

void KXUpsightADManager::ShowUpsightAd(const std::string& scope,
                                       std::map<std::string, std::string> data,
                                       WatchADDelegate callback) {
    currentContentScope = scope;
    callData = std::move(data);
    watchADDelegate = std::move(callback);
}

}  // namespace town
