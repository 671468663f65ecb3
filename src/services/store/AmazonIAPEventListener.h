// The one listener of the Amazon store's in-app purchasing: the user, the platform prices and
// every completed purchase, handed to the store's transaction log.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/services/AmazonPurchasing.h"

namespace town {

class RmtStore;
class Session;

class AmazonIAPEventListener : public platform::Component,
                               public platform::AmazonPurchasing::Listener {
  public:
    // The plug-in class that the listener hears from; asked to create its instance at start-up.
    static constexpr const char* kPluginClass = "com.kesto.purchasing.AmazonPurchasePlugin";
    // The purchasing service's response statuses.
    static constexpr const char* kSuccessKey = "SUCCESSFUL";
    static constexpr const char* kNotSupportedKey = "NOT_SUCCESSFUL";
    static constexpr const char* kFailedKey = "FAILED";
    // The user a purchase is recorded for while the user data has not arrived.
    static constexpr const char* kDefaultUser = "DefaultTestUser";

    // The single instance, made on first use on a scene object named "AmazonIAPEventListener".
    static AmazonIAPEventListener& getInstance();
    static inline AmazonIAPEventListener* amazonIapListener = nullptr;

    // The session whose store hears the answers, set by each Amazon price fetch.
    Session* session = nullptr;
    // The Amazon user, once the user data arrived.
    std::string userId;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnUserData(const platform::AmazonPurchasing::UserData& response) override;
    void OnPurchase(const platform::AmazonPurchasing::PurchaseResponse& response) override;
    void OnPurchaseUpdates(const platform::AmazonPurchasing::PurchaseUpdates& response) override;
    void OnProductData(const platform::AmazonPurchasing::ProductData& response) override;

  private:
    RmtStore* Store() const;
    void PurchaseSucceeded(const platform::AmazonPurchasing::Receipt& receipt);
};

}  // namespace town
