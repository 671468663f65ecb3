/*
 * Turns Google billing events into store data and transaction log lines. Once billing is reported
 * as supported, the inventory is queried; its answer settles purchases that are still owned and
 * fills the price list. A fresh purchase goes through the same Record step, then to analytics and
 * a state change. The order that matters is record first, consume second: a consumed purchase is
 * no longer reported as owned, so the log must hold it by then. The store is looked up through the
 * session at each event.
 */
#include "services/store/GoogleIapListener.h"

#include <memory>
#include <string>

#include "content/ResourceManager.h"
#include "foundation/Dictionary.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "services/analytics/KXAnalytics.h"
#include "services/store/MVBilling.h"
#include "services/store/RmtStore.h"
#include "services/store/StoreSessionService.h"

namespace town {

namespace {

// Owns the listener when there is no scene to hang it on.
std::shared_ptr<GoogleIapListener>& Detached() {
    static std::shared_ptr<GoogleIapListener> listener;
    return listener;
}

StoreSessionService* Service() { return ServiceRegistry<StoreSessionService>::Installed(); }

std::string Describe(const platform::GoogleBilling::Purchase& purchase) {
    return "orderId: " + purchase.orderId + ", productId: " + purchase.productId;
}

}  // namespace

GoogleIapListener& GoogleIapListener::getInstance() {
    if (googleIapListener) return *googleIapListener;
    if (platform::SceneGraph::Current()) {
        // The return relies on AddComponent having run Awake, which sets the static pointer.
        if (platform::SceneObject::Create("GoogleIapListener")->AddComponent<GoogleIapListener>())
            return *googleIapListener;
    }
    Detached() = std::make_shared<GoogleIapListener>();
    // No scene object drives this instance, so its callbacks are called by hand: Awake sets the
    // pointer returned below and OnEnable subscribes to billing.
    Detached()->Awake();
    Detached()->OnEnable();
    return *googleIapListener;
}

void GoogleIapListener::Awake() { googleIapListener = this; }

void GoogleIapListener::OnEnable() { platform::GoogleBilling::AddListener(this); }

void GoogleIapListener::OnDisable() { platform::GoogleBilling::RemoveListener(this); }

void GoogleIapListener::OnDestroy() {
    // Removed here as well as in OnDisable, so the billing client is not left with a pointer to a
    // destroyed listener.
    platform::GoogleBilling::RemoveListener(this);
    // Cleared only by the instance it points to, so destroying an older listener does not drop a
    // newer one. The next getInstance then makes a fresh listener.
    if (googleIapListener == this) googleIapListener = nullptr;
}

RmtStore* GoogleIapListener::Store() const {
    StoreSessionService* service = Service();
    return session && service ? service->StoreOf(*session) : nullptr;
}

void GoogleIapListener::BillingSupported() {
    MVUtils::DebugLog("billingSupportedEvent");
    // The query uses _productIds as it stands now, so the ids must be set before this event
    // arrives.
    if (platform::GoogleBilling::AreSubscriptionsSupported())
        platform::GoogleBilling::QueryInventory(_productIds);
}

void GoogleIapListener::BillingNotSupported(const std::string& error) {
    MVUtils::DebugLog("billingNotSupportedEvent: " + error);
}

void GoogleIapListener::QueryInventorySucceeded(
    const std::vector<platform::GoogleBilling::Purchase>& purchases,
    const std::vector<platform::GoogleBilling::Product>& skus) {
    MVUtils::DebugLog(
        "queryInventorySucceededEvent. total purchases: " + std::to_string(purchases.size()) +
        ", total skus: " + std::to_string(skus.size()));
    RmtStore* store = Store();
    // A purchase still owned was paid and never consumed: consumed once the log holds it.
    for (const platform::GoogleBilling::Purchase& purchase : purchases) {
        // For two owned purchases, one already in the log and one new, the first is consumed at
        // once and the second only after its line is written. Without a store both are left owned.
        if (!store || !Record(purchase, *store)) continue;
        MVUtils::DebugLog("--------consume---------------" + purchase.productId);
        platform::GoogleBilling::ConsumeProduct(purchase.productId);
    }
    // Prices are taken once: while receivedProductInfo is true, later answers only settle
    // purchases.
    if (store && !store->receivedProductInfo) BuildProductList(skus, *store);
}

// Builds the map aside and then replaces the store's map as a whole, so products absent from this
// answer disappear from it. The title is filled with the product id, and both price fields get the
// same text from the platform.
void GoogleIapListener::BuildProductList(const std::vector<platform::GoogleBilling::Product>& skus,
                                         RmtStore& store) {
    RmtStore::ProductMap products;
    for (const platform::GoogleBilling::Product& sku : skus) {
        MVUtils::DebugLog("sku.productId " + sku.productId);
        DictPtr entry = Dictionary::Create();
        entry->Set(MVBilling::TITLE, sku.productId);
        entry->Set(MVBilling::PRICE, sku.price);
        entry->Set(MVBilling::LOCALIZED_PRICE, sku.price);
        entry->Set(MVBilling::DESCRIPTION, sku.description);
        entry->Set(MVBilling::PRODUCT_ID, sku.productId);
        RmtProduct product(entry);
        MVUtils::DebugLog("--------" + sku.productId);
        MVUtils::DebugLog("--------" + product.localizedprice);
        products[sku.productId] = std::move(product);
    }
    store.rmtProducts = std::move(products);
    store.receivedProductInfo = true;
}

void GoogleIapListener::QueryInventoryFailed(const std::string& error) {
    MVUtils::DebugLog("queryInventoryFailedEvent: " + error);
}

// Only logged; recording waits for PurchaseSucceeded.
void GoogleIapListener::PurchaseCompleteAwaitingVerification(const std::string& purchaseData,
                                                             const std::string& signature) {
    MVUtils::DebugLog("purchaseCompleteAwaitingVerificationEvent. purchaseData: " + purchaseData +
                      ", signature: " + signature);
}

// The order id is what the log is searched by, so a purchase reported by PurchaseSucceeded and
// again by an inventory query keeps a single line while it is pending. The session is dereferenced
// below, so callers must have got the store from Store(), which is null without a session.
bool GoogleIapListener::Record(const platform::GoogleBilling::Purchase& purchase, RmtStore& store) {
    // Logged before a kill and never consumed: the line is there and will be sent again.
    if (store.PendingTransactions() && store.PendingTransactions()->ContainsKey(purchase.orderId))
        return true;
    DictPtr info = Dictionary::Create();
    info->Set(MVBilling::TRANSACTION_ID, purchase.orderId);
    info->Set(MVBilling::PRODUCT_ID, purchase.productId);
    info->Set(MVBilling::RECEIPT, purchase.purchaseToken);
    info->Set(MVBilling::SIGNITURE, purchase.signature);
    info->Set(MVBilling::DATA, purchase.originalJson);
    if (store.RecordPurchaseCompleted(info, *session)) return true;
    MVUtils::DebugLog("Purchase left unconsumed until it can be recorded: " + purchase.productId);
    return false;
}

void GoogleIapListener::PurchaseSucceeded(const platform::GoogleBilling::Purchase& purchase) {
    MVUtils::DebugLog("purchaseSucceededEvent: " + Describe(purchase));
    RmtStore* store = Store();
    if (!store) {
        // Returning before the consume leaves the purchase owned, for a later inventory query to
        // pick up.
        MVUtils::ErrorLog("GoogleIapListener: Invalid Session");
        return;
    }
    if (Record(purchase, *store)) platform::GoogleBilling::ConsumeProduct(purchase.productId);
    // Not null here, since Store() returns a store only when both the session and the service
    // exist.
    StoreSessionService* service = Service();
    if (KXAnalytics* analytics = service->AnalyticsOf(*session)) {
        const ResourceManager* resources = service->ResourcesOf(*session);
        // A session without resources is reported as level 0.
        analytics->LogCompleteInAppPurchase(purchase.productId,
                                            resources ? resources->PlayerLevelAmount() : 0);
    }
    service->ChangeState(*session, "Playing");
}

void GoogleIapListener::PurchaseFailed(const std::string& error) {
    MVUtils::DebugLog("purchaseFailedEvent: " + error);
    // The flag is static, so this ends the purchasing state for every store at once.
    RmtStore::IsPurchasing = false;
}

void GoogleIapListener::ConsumePurchaseSucceeded(
    const platform::GoogleBilling::Purchase& purchase) {
    MVUtils::DebugLog("consumePurchaseSucceededEvent: " + Describe(purchase));
}

// The log line written before the consume stays. While it is pending, the next inventory query
// finds it, skips the writing and tries the consume again.
void GoogleIapListener::ConsumePurchaseFailed(const std::string& error) {
    MVUtils::DebugLog("consumePurchaseFailedEvent: " + error);
    RmtStore::IsPurchasing = false;
}

}  // namespace town
