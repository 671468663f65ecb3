#include "services/store/RmtStore.h"

#include <memory>

#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantContext.h"
#include "services/sync/KXSettings.h"

namespace town {

std::string RmtStore::GetStoreName() { return KXSettings::StoreName().value_or(std::string()); }

bool RmtStore::PreloadRmtProducts(Session& /*session*/) {
    Cirrant::RequestProducts(GetStoreName(), "en",
                             std::make_shared<CirrantContext>("RequestProducts"));
    return true;
}

void RmtStore::Reset(Session& /*session*/) {
    txProductId.reset();
    IsPurchasing = false;
    receivedProductInfo = false;
    receivedPurchaseInfo = false;
}

void RmtStore::CheckPendingTransactions() {
    if (IsPurchasing) return;
    CirrantDebug::Log("Checking pending transactions");
}

}  // namespace town
