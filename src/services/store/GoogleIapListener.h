// The one listener of Google Play billing: fills the store's platform prices and hands every
// completed purchase to the store's transaction log before the purchase is consumed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/services/GoogleBilling.h"

namespace town {

class RmtStore;
class Session;

// Subscribed to the billing client's nine events while enabled. A paid purchase is consumed
// only once its line is in the transaction log; one the store cannot record stays owned, and
// the next inventory query offers it again.
class GoogleIapListener : public platform::Component, public platform::GoogleBilling::Listener {
  public:
    // The single instance, made on first use on a scene object of its own.
    static GoogleIapListener& getInstance();
    static inline GoogleIapListener* googleIapListener = nullptr;

    // The product ids to query and the session whose store hears the answers; both set by
    // each price fetch.
    std::vector<std::string> _productIds;
    Session* session = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void BillingSupported() override;
    void BillingNotSupported(const std::string& error) override;
    void QueryInventorySucceeded(
        const std::vector<platform::GoogleBilling::Purchase>& purchases,
        const std::vector<platform::GoogleBilling::Product>& skus) override;
    void QueryInventoryFailed(const std::string& error) override;
    void PurchaseCompleteAwaitingVerification(const std::string& purchaseData,
                                              const std::string& signature) override;
    void PurchaseSucceeded(const platform::GoogleBilling::Purchase& purchase) override;
    void PurchaseFailed(const std::string& error) override;
    void ConsumePurchaseSucceeded(const platform::GoogleBilling::Purchase& purchase) override;
    void ConsumePurchaseFailed(const std::string& error) override;

  private:
    // The store of the listener's session; null without one.
    RmtStore* Store() const;
    // Writes the purchase to the log unless it is there already; true when it has a line.
    bool Record(const platform::GoogleBilling::Purchase& purchase, RmtStore& store);
    void BuildProductList(const std::vector<platform::GoogleBilling::Product>& skus,
                          RmtStore& store);
};

}  // namespace town
