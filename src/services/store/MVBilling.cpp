#include "services/store/MVBilling.h"

#include "foundation/MVUtils.h"

namespace town {

void MVBilling::InitializeStore() {}

void MVBilling::ResetStore() {}

void MVBilling::FetchProductBillingInfo(Session& /*session*/,
                                        const std::vector<std::string>& /*productIds*/) {}

void MVBilling::StartRmtPurchase(const std::string& /*productId*/) {}

void MVBilling::CompleteRmtPurchase(const std::string& /*transactionId*/) {
    MVUtils::DebugLog("InternalCompleteRmtPurchase----------------------");
}

void MVBilling::NotifyFulfillment(const std::string& /*receiptId*/) {}

}  // namespace town
