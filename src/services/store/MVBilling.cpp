/*
 * Routes each store request to Amazon in-app purchasing or Google Play billing, choosing by
 * MVUtils::isAmazon() at every call that reaches a platform. The public statics only forward to
 * their Internal counterparts. A price fetch leaves the session's address in the listener of the
 * chosen platform, and answers arrive there later. ForgetSession takes that address out again, so
 * it has to run before the session is destroyed.
 */
#include "services/store/MVBilling.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "platform/services/AmazonPurchasing.h"
#include "platform/services/GoogleBilling.h"
#include "services/store/AmazonIAPEventListener.h"
#include "services/store/BillingCatalog.h"
#include "services/store/GoogleIapListener.h"
#include "services/store/RmtStore.h"
#include "services/store/StoreSessionService.h"
#include "services/sync/KXSettings.h"

namespace town {

void MVBilling::InitializeStore() { InternalInitializeStore(); }
void MVBilling::ResetStore() { InternalResetStore(); }
void MVBilling::FetchProductBillingInfo(Session& session,
                                        const std::vector<std::string>& productIds) {
    InternalFetchProductBillingInfo(session, productIds);
}
void MVBilling::StartRmtPurchase(const std::string& productId) {
    InternalStartRmtPurchase(productId);
}
void MVBilling::CompleteRmtPurchase(const std::string& transactionId) {
    InternalCompleteRmtPurchase(transactionId);
}
void MVBilling::NotifyFulfillment(const std::string& receiptId) {
    InternalNotifyFulfillment(receiptId);
}

// Compares addresses, so a listener that a later fetch has pointed at another session keeps that
// one. Both listeners are checked, whatever the platform.
void MVBilling::ForgetSession(const Session& session) {
    // Asked of existing listeners only: a session going makes none.
    if (GoogleIapListener* google = GoogleIapListener::googleIapListener)
        if (google->session == &session) google->session = nullptr;
    if (AmazonIAPEventListener* amazon = AmazonIAPEventListener::amazonIapListener)
        if (amazon->session == &session) amazon->session = nullptr;
}

void MVBilling::InternalInitializeStore() {
    // This machine has no platform store: the stand-ins sell the content's product table.
    BillingCatalog::InstallUnlessListed();
    // Each device gets one listener only; the Google Play path below is not reached on Amazon.
    if (MVUtils::isAmazon()) {
        AmazonIAPEventListener::getInstance();
        return;
    }
    // The listener first, so that it hears whether billing is supported.
    GoogleIapListener::getInstance();
    // Without a configured key Init still runs, with an empty string.
    platform::GoogleBilling::Init(KXSettings::BillingKey().value_or(std::string()));
}

void MVBilling::InternalResetStore() {}

void MVBilling::InternalFetchProductBillingInfo(Session& session,
                                                const std::vector<std::string>& productIds) {
    if (MVUtils::isAmazon()) {
        AmazonIAPEventListener& listener = AmazonIAPEventListener::getInstance();
        // Set before the request goes out, so that the answer finds its session.
        listener.session = &session;
        // A failure to ask counts as an answer that never comes: it is logged and the store's
        // waiting state is undone. Only std::exception types are caught, and the Google Play path
        // has no such guard.
        try {
            for (const std::string& id : productIds) MVUtils::DebugLog("fetched: " + id);
            platform::AmazonPurchasing::GetProductData(productIds);
        } catch (const std::exception& e) {
            // No stack trace to add in this build: the message and its kind.
            MVUtils::ErrorLog(std::string(e.what()) + " : " + typeid(e).name());
            // Service and store may both be absent. IsPurchasing is static, so it is cleared even
            // then.
            StoreSessionService* service = ServiceRegistry<StoreSessionService>::Installed();
            if (RmtStore* store = service ? service->StoreOf(session) : nullptr)
                store->receivedProductInfo = false;
            RmtStore::IsPurchasing = false;
        }
        return;
    }
    for (const std::string& id : productIds) MVUtils::DebugLog("fetched: " + id);
    GoogleIapListener& listener = GoogleIapListener::getInstance();
    // Ids and session are stored before the support check, because the query may run later. The
    // list is replaced, not extended: a second fetch made meanwhile drops the first one's ids.
    listener._productIds = productIds;
    listener.session = &session;
    MVUtils::DebugLog("product ids to fetch: " + std::to_string(productIds.size()));
    // Otherwise the listener queries once billing reports itself supported.
    if (platform::GoogleBilling::AreSubscriptionsSupported()) {
        MVUtils::DebugLog("InternalBillingIsAvailable: True");
        platform::GoogleBilling::QueryInventory(productIds);
    }
}

// Names no session to the listener; in this class only the price fetch does that.
void MVBilling::InternalStartRmtPurchase(const std::string& productId) {
    if (MVUtils::isAmazon())
        platform::AmazonPurchasing::Purchase(productId);
    else
        platform::GoogleBilling::PurchaseProduct(productId);
}

void MVBilling::InternalCompleteRmtPurchase(const std::string& /*transactionId*/) {
    MVUtils::DebugLog("InternalCompleteRmtPurchase----------------------");
}

void MVBilling::InternalNotifyFulfillment(const std::string& receiptId) {
    if (MVUtils::isAmazon()) platform::AmazonPurchasing::NotifyFulfillment(receiptId, FULFILLED);
}

}  // namespace town
