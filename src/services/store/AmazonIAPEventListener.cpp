/*
 * Receives the Amazon store's replies and passes them on to the RmtStore of the current session. A
 * successful purchase becomes an info dictionary for the store to record, after which the
 * session's state changes to "Playing"; a product reply replaces the store's product table. The
 * user id comes in a reply of its own, requested when the listener is enabled, and is kept for
 * later purchases. Reaching the store takes both a session and an installed StoreSessionService;
 * without them the reply is logged as an invalid session.
 */
#include "services/store/AmazonIAPEventListener.h"

#include <exception>
#include <memory>
#include <string>

#include "backend/core/CirrantDebug.h"
#include "foundation/Dictionary.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "services/store/MVBilling.h"
#include "services/store/RmtStore.h"
#include "services/store/StoreSessionService.h"

namespace town {

namespace {

constexpr const char* kInvalidSession = "AmazonIapEventListener: Invalid Session";

// Owns the listener made without a scene object, which would otherwise have nothing to keep it
// alive.
std::shared_ptr<AmazonIAPEventListener>& Detached() {
    static std::shared_ptr<AmazonIAPEventListener> listener;
    return listener;
}

StoreSessionService* Service() { return ServiceRegistry<StoreSessionService>::Installed(); }

std::string Describe(const platform::AmazonPurchasing::Receipt& receipt) {
    return "sku: " + receipt.sku + ", receiptId: " + receipt.receiptId;
}

}  // namespace

AmazonIAPEventListener& AmazonIAPEventListener::getInstance() {
    if (amazonIapListener) return *amazonIapListener;
    if (platform::SceneGraph::Current()) {
        // AddComponent is relied on to have run Awake before it returns, since Awake sets the
        // pointer that is dereferenced next.
        if (platform::SceneObject::Create("AmazonIAPEventListener")
                ->AddComponent<AmazonIAPEventListener>())
            return *amazonIapListener;
    }
    Detached() = std::make_shared<AmazonIAPEventListener>();
    // No scene object drives this listener, so its start-up is called by hand: Awake first, for
    // the pointer returned below, then OnEnable to register for replies.
    Detached()->Awake();
    Detached()->OnEnable();
    return *amazonIapListener;
}

void AmazonIAPEventListener::Awake() { amazonIapListener = this; }

void AmazonIAPEventListener::OnEnable() {
    CirrantDebug::Log("AmazonIAPEventListener enabled");
    // Registered before the user data is requested, so that the reply finds a receiver.
    platform::AmazonPurchasing::AddListener(this);
    platform::AmazonPurchasing::GetUserData();
}

void AmazonIAPEventListener::OnDisable() {
    CirrantDebug::Log("AmazonIAPEventListener disabled");
    platform::AmazonPurchasing::RemoveListener(this);
}

void AmazonIAPEventListener::OnDestroy() {
    // Repeats the removal in OnDisable, so that the purchasing service keeps no pointer to a
    // listener destroyed while still enabled.
    platform::AmazonPurchasing::RemoveListener(this);
    // A listener that is no longer the current one must leave the pointer to its successor alone.
    if (amazonIapListener == this) amazonIapListener = nullptr;
}

// Looked up afresh on each call rather than cached, so callers have to handle null each time.
RmtStore* AmazonIAPEventListener::Store() const {
    StoreSessionService* service = Service();
    return session && service ? service->StoreOf(*session) : nullptr;
}

void AmazonIAPEventListener::OnUserData(const platform::AmazonPurchasing::UserData& response) {
    userId = response.userId;
    MVUtils::DebugLog("onGetUserDataResponse: " + response.userId + " : " + response.requestId +
                      " : " + response.marketplace + " : " + response.status);
}

void AmazonIAPEventListener::OnPurchase(
    const platform::AmazonPurchasing::PurchaseResponse& response) {
    MVUtils::DebugLog("onPurchaseResponse: " + response.status + " : " + response.userId);
    if (response.status == kSuccessKey) {
        PurchaseSucceeded(response.receipt);
        return;
    }
    MVUtils::DebugLog("onPurchaseFailedEventv2: " + response.status);
    // The flag is static, so a failed purchase can clear it even when there is no session or
    // store.
    RmtStore::IsPurchasing = false;
}

void AmazonIAPEventListener::PurchaseSucceeded(const platform::AmazonPurchasing::Receipt& receipt) {
    RmtStore* store = Store();
    if (!store) {
        MVUtils::ErrorLog(kInvalidSession);
        return;
    }
    // Keeps an exception from the record or the state change from passing into the purchasing
    // service that delivered the reply.
    try {
        MVUtils::DebugLog("Purchase receipt: " + Describe(receipt));
        MVUtils::DebugLog("userId:" + userId);
        DictPtr info = Dictionary::Create();
        // The default user stands in when no user data reply has brought an id yet, or when the id
        // it brought was empty.
        info->Set(MVBilling::USER_ID, userId.empty() ? std::string(kDefaultUser) : userId);
        info->Set(MVBilling::PRODUCT_ID, receipt.sku);
        // No transaction id of its own: the store keys the record by the receipt id.
        info->Set(MVBilling::RECEIPT, receipt.receiptId);
        store->RecordPurchaseCompleted(info, *session);
        // Comes after the record, so a throw while recording leaves the session's state unchanged.
        // Store() has already found both the service and the session, which is why neither is
        // tested again.
        Service()->ChangeState(*session, "Playing");
    } catch (const std::exception& e) {
        CirrantDebug::Log(std::string("AmazonIAPListener: ") + e.what(),
                          CirrantDebug::LogType::Error);
    }
}

void AmazonIAPEventListener::OnPurchaseUpdates(
    const platform::AmazonPurchasing::PurchaseUpdates& response) {
    if (response.status != kSuccessKey) {
        MVUtils::DebugLog("onPurchaseUpdateResponse Failed");
        RmtStore::IsPurchasing = false;
        return;
    }
    try {
        MVUtils::DebugLog("onPurchaseUpdateResponse Success. revoked skus: " +
                          std::to_string(response.receipts.size()));
        for (const platform::AmazonPurchasing::Receipt& receipt : response.receipts)
            MVUtils::DebugLog(Describe(receipt));
    } catch (const std::exception& e) {
        MVUtils::DebugLog(std::string("AmazonIapEventListener: ") + e.what());
    }
    // The receipts go no further than the log; the store only learns that a reply has come.
    if (RmtStore* store = Store())
        store->receivedProductInfo = true;
    else
        MVUtils::ErrorLog(kInvalidSession);
}

void AmazonIAPEventListener::OnProductData(
    const platform::AmazonPurchasing::ProductData& response) {
    if (response.status != kSuccessKey) {
        MVUtils::DebugLog("onProductDataResponse: failed");
        RmtStore::IsPurchasing = false;
        return;
    }
    MVUtils::DebugLog("onProductDataResponse: success");
    // An empty success changes nothing: the store keeps its earlier products, and its flag stays
    // as it was.
    if (response.products.empty()) return;
    RmtStore* store = Store();
    if (!store) {
        CirrantDebug::Log("AmazonIAPEventListener: Invalid Session", CirrantDebug::LogType::Error);
        return;
    }
    // Filled apart from the store and moved in whole, so a sku absent from this reply drops out of
    // the table, and an exception midway leaves the old table in place.
    RmtStore::ProductMap products;
    for (const auto& [sku, item] : response.products) {
        MVUtils::DebugLog("sku.title " + item.title);
        MVUtils::DebugLog("productId " + sku);
        DictPtr entry = Dictionary::Create();
        entry->Set(MVBilling::TITLE, sku);
        entry->Set(MVBilling::PRICE, item.price);
        entry->Set(MVBilling::LOCALIZED_PRICE, item.price);
        entry->Set(MVBilling::DESCRIPTION, item.description);
        entry->Set(MVBilling::PRODUCT_ID, sku);
        RmtProduct product(entry);
        MVUtils::DebugLog("--------" + sku);
        MVUtils::DebugLog("--------" + product.localizedprice);
        products[sku] = std::move(product);
    }
    store->rmtProducts = std::move(products);
    // Raised after the table is in place, so that code seeing the flag set by this reply finds the
    // new products.
    store->receivedProductInfo = true;
}

}  // namespace town
