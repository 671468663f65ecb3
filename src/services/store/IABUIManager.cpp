/*
 * Fills the panel with buttons that call the billing client directly, without going through the
 * store. Apart from the subscription check, which logs its answer at once, the calls' results are
 * not looked at here; outcomes reach the billing client's listeners as events.
 */
#include "services/store/IABUIManager.h"

#include "foundation/MVUtils.h"
#include "platform/services/GoogleBilling.h"
#include "services/sync/KXSettings.h"

namespace town {

using platform::GoogleBilling;

IABUIManager::IABUIManager(SceneLoader loadScene) : DeveloperPanel(std::move(loadScene)) {
    // clang-format off
    AddButton("Initialize IAB", [] {
        // Read at each tap rather than when the panel is built, so a key set later is still picked
        // up. A missing key and an empty one are treated alike, and neither reaches Init.
        const std::string key = KXSettings::BillingKey().value_or("");
        if (key.empty()) {
            MVUtils::ErrorLog("IABUIManager: no billing key is set");
            return;
        }
        GoogleBilling::Init(key);
    });
    AddButton("Query Inventory", [] { GoogleBilling::QueryInventory({kTestProduct, kTestProduct2}); });
    AddButton("Are subscriptions supported?", [] {
        MVUtils::DebugLog(std::string("subscriptions supported: ") +
                          (GoogleBilling::AreSubscriptionsSupported() ? "true" : "false"));
    });
    AddButton("Purchase Test Product", [] { GoogleBilling::PurchaseProduct(kTestProduct); });
    AddButton("Purchase Test Product2", [] { GoogleBilling::PurchaseProduct(kTestProduct2); });
    // The android.test ids are reserved by Google Play for fixed test answers.
    AddButton("Consume Test Purchase", [] { GoogleBilling::ConsumeProduct(kStaticTestPurchase); });
    AddButton("Test Unavailable Item", [] { GoogleBilling::PurchaseProduct(kUnavailableItem); });
    AddButton("Purchase Real Product", [] { GoogleBilling::PurchaseProduct(kRealTestProduct); });
    AddButton("Purchase Real Subscription", [] { GoogleBilling::PurchaseProduct(kRealTestSubscription); });
    AddButton("Consume Real Purchase", [] { GoogleBilling::ConsumeProduct(kRealTestProduct); });
    AddButton("Consume Multiple Purchases", [] {
        // The second consume is sent without waiting for the outcome of the first.
        GoogleBilling::ConsumeProduct(kRealTestProduct);
        GoogleBilling::ConsumeProduct(kRealTestSubscription);
    });
    AddButton("Enable High Details Logs", [] { GoogleBilling::EnableDetailedLogging(); });
    // Does nothing when the panel was made with the default null loader.
    AddButton("Load Scene0", [this] { LoadScene("Scene0"); });
    // clang-format on
}

}  // namespace town
