// A developer test screen for the Google Play billing client.
#pragma once

#include "services/store/DeveloperPanel.h"

namespace town {

// Starts billing with the public key of the setting KXSettings.BillingKey, queries, buys and
// consumes the test products, and loads "Scene0".
class IABUIManager : public DeveloperPanel {
  public:
    static constexpr const char* kTestProduct = "com.qrsl.kxjt.jellybundle1";
    static constexpr const char* kTestProduct2 = "com.qrsl.kxjt.jellybundle2";
    static constexpr const char* kStaticTestPurchase = "android.test.purchased";
    static constexpr const char* kUnavailableItem = "android.test.item_unavailable";
    static constexpr const char* kRealTestProduct = "billing.test.product";
    static constexpr const char* kRealTestSubscription = "billing.test.subscription";

    explicit IABUIManager(SceneLoader loadScene = nullptr);
};

}  // namespace town
