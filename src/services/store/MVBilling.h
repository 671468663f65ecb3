// The bridge from the real-money store to the platform stores: Google Play billing, or Amazon
// in-app purchasing on Amazon devices.
#pragma once

#include <string>
#include <vector>

namespace town {

class Session;

class MVBilling {
  public:
    static void InitializeStore();
    static void ResetStore();
    // Asks the platform for the products' prices; the answer reaches the store's listener.
    static void FetchProductBillingInfo(Session& session,
                                        const std::vector<std::string>& productIds);
    static void StartRmtPurchase(const std::string& productId);
    static void CompleteRmtPurchase(const std::string& transactionId);
    // Amazon only: tells the purchasing service the receipt is fulfilled.
    static void NotifyFulfillment(const std::string& receiptId);
};

}  // namespace town
