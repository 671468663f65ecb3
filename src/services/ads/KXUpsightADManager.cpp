#include "services/ads/KXUpsightADManager.h"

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

}  // namespace town
