/*
 * Carries store messages from the platform to their handlers and restores unsettled purchases when
 * a store is loaded. LoadFromFilesystem builds the store from the transaction log, and Init then
 * subscribes the store's handlers and registers two native messages. Such a message goes through
 * an On method, which raises an event, and comes back into a Handle method of the same store.
 * Platform prices and the backend's products sit in separate maps, filled by separate answers.
 * Init needs a store owned by a shared_ptr, and Reset empties the events that Init filled.
 */
#include "services/store/RmtStore.h"

#include <exception>
#include <utility>

#include "backend/calls/CirrantPurchasable.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "services/store/MVBilling.h"
#include "services/store/RmtStoreHandleProductsDelegate.h"
#include "services/store/RmtTransactionLog.h"
#include "services/store/StoreSessionService.h"
#include "services/sync/KXSettings.h"

namespace town {

namespace {

// Guards logPathSet, which is shared by every store in the process.
std::mutex logPathMutex;
std::string logPathSet;

// Null when no service is installed, so callers test it before use.
StoreSessionService* SessionAccess() { return ServiceRegistry<StoreSessionService>::Installed(); }

bool StartsWithDeveloperPrefix(const std::string& bundle) {
    // An empty prefix is passed over because every text starts with it, which would turn purchases
    // off for all bundles.
    for (const std::string& prefix : KXSettings::DeveloperBundlePrefixes())
        if (!prefix.empty() && bundle.starts_with(prefix)) return true;
    return false;
}

}  // namespace

// ---- events ----

void RmtStore::StoreEvent::add(const StoreEventHandler& handler) {
    // A default-built handler is dropped, since it would do nothing and yet make Raise report that
    // somebody listened.
    if (!handler) return;
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.push_back(handler);
}

void RmtStore::StoreEvent::remove(const StoreEventHandler& handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        // Equality compares the shared function object, so two handlers built separately from the
        // same lambda differ; only a copy of the added one is found.
        if (*it == handler) {
            handlers_.erase(it);
            return;
        }
    }
}

void RmtStore::StoreEvent::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.clear();
}

bool RmtStore::StoreEvent::HasHandlers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !handlers_.empty();
}

// The list is copied under the lock and run without it, because a handler may add, remove or clear
// on this same event and the mutex is not recursive. A handler removed during a raise can
// therefore still be run by that raise.
bool RmtStore::StoreEvent::Raise(RmtStore& sender, const DictPtr& results) const {
    std::vector<StoreEventHandler> handlers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers = handlers_;
    }
    if (handlers.empty()) return false;
    const StoreEventArgs args(results);
    for (const StoreEventHandler& handler : handlers) handler(sender, args);
    return true;
}

// This event and the update, receipt and response events log an error when nobody listens; the
// remaining four are raised silently.
void RmtStore::OnProductInfoReceived(const DictPtr& results, const Value& /*userData*/) {
    if (!ProductInfoReceived.Raise(*this, results))
        MVUtils::ErrorLog(Value("RMTStore Error: No ProductInfoReceived Function"));
}

void RmtStore::OnPurchaseUpdateReceived(const DictPtr& results, const Value& /*userData*/) {
    if (!PurchaseUpdateReceived.Raise(*this, results))
        MVUtils::ErrorLog(Value("RMTStore Error: No OnPurchaseUpdateReceived Function"));
}

void RmtStore::OnPurchaseReceiptReceived(const DictPtr& results, const Value& /*userData*/) {
    if (!PurchaseReceiptReceived.Raise(*this, results))
        MVUtils::ErrorLog(Value("RMTStore Error: No OnPurchaseReceiptReceived Function"));
}

void RmtStore::OnPurchaseResponseReceived(const DictPtr& results, const Value& /*userData*/) {
    if (!PurchaseResponseReceived.Raise(*this, results))
        MVUtils::ErrorLog(Value("RMTStore Error: No OnPurchaseResponseReceived Function"));
}

void RmtStore::OnGetProductInfoResponseReceived(const DictPtr& results, const Value& /*userData*/) {
    GetProductInfoResponseReceived.Raise(*this, results);
}

void RmtStore::OnPurchaseInfoReceived(const DictPtr& results, const Value& /*userData*/) {
    PurchaseInfoReceived.Raise(*this, results);
}

void RmtStore::OnPurchaseError(const DictPtr& results, const Value& /*userData*/) {
    PurchaseError.Raise(*this, results);
}

void RmtStore::OnPurchaseDefered(const DictPtr& results, const Value& /*userData*/) {
    PurchaseDefered.Raise(*this, results);
}

// ---- the log and the store's life ----

std::string RmtStore::TRANSACTION_LOG() {
    {
        // The lock covers only the read of the set path and is released before the file system is
        // asked for the default one.
        std::lock_guard<std::mutex> lock(logPathMutex);
        if (!logPathSet.empty()) return logPathSet;
    }
    return platform::FileSystem::JoinInside(platform::Folders::PersistentDataPath(),
                                            kTransactionLogName)
        .value_or(std::string());
}

void RmtStore::SetTRANSACTION_LOG(std::string path) {
    std::lock_guard<std::mutex> lock(logPathMutex);
    logPathSet = std::move(path);
}

// A null dictionary is replaced by an empty one, so pendingTransactions starts out non-null. The
// parameter hides the member of the same name in this list, which is why the test and the move
// both act on the argument.
RmtStore::RmtStore(bool rmtEnabled, DictPtr pendingTransactions)
    : rmtEnabled(rmtEnabled && !StartsWithDeveloperPrefix(KXSettings::BundleIdentifier())),
      pendingTransactions(pendingTransactions ? std::move(pendingTransactions)
                                              : Dictionary::Create()) {}

// With an empty path no file is touched and the store starts with nothing pending.
std::shared_ptr<RmtStore> RmtStore::LoadFromFilesystem(bool rmtEnabled) {
    DictPtr pending = Dictionary::Create();
    const std::string path = TRANSACTION_LOG();
    if (!path.empty()) {
        if (!platform::FileSystem::FileExists(path)) platform::FileSystem::WriteAllText(path, "");
        // The list keeps unreadable lines too, because the rewrite below writes it back whole and
        // so drops nothing from the file. A log that cannot be read counts as empty.
        std::vector<std::string> lines =
            RmtTransactionLog::ReadLines(path).value_or(std::vector<std::string>());
        for (size_t n = 0; n < lines.size(); ++n) {
            DictPtr record = RmtTransactionLog::FromLine(lines[n]);
            if (!record) {
                MVUtils::WarningLog(
                    Value("Skipping unreadable transaction log line " + std::to_string(n + 1)));
                continue;
            }
            pending->Set(record->Get("transactionId").AsString(), Value(record));
        }
        // A crash in the middle of an append leaves a last line without its separator; the next
        // record must not be glued to it.
        if (!RmtTransactionLog::EndsCleanly(path)) RmtTransactionLog::Rewrite(path, lines);
    }
    return std::make_shared<RmtStore>(rmtEnabled, std::move(pending));
}

void RmtStore::Init(Session& session) {
    MVUtils::DebugLog(Value("Initializing RMT Store"));
    // The handlers keep this plain pointer, so the session must stay alive until Reset has cleared
    // them. The store itself comes in as the sender and is not captured, which avoids a store that
    // owns itself.
    Session* at = &session;
    ProductInfoReceived.add(StoreEventHandler(
        [at](RmtStore& store, const StoreEventArgs& args) { store.HandleProductInfo(*at, args); }));
    PurchaseInfoReceived.add(StoreEventHandler([at](RmtStore& store, const StoreEventArgs& args) {
        store.HandlePurchaseInfo(*at, args);
    }));
    PurchaseUpdateReceived.add(StoreEventHandler([at](RmtStore& store, const StoreEventArgs& args) {
        store.HandlePurchaseUpdate(*at, args);
    }));
    PurchaseResponseReceived.add(
        StoreEventHandler([at](RmtStore& store, const StoreEventArgs& args) {
            store.HandlePurchaseResponse(*at, args);
        }));
    GetProductInfoResponseReceived.add(
        StoreEventHandler([at](RmtStore& store, const StoreEventArgs& args) {
            store.HandleGetProductInfoResponse(*at, args);
        }));
    StoreSessionService* access = SessionAccess();
    // Without the service the handlers above stay subscribed, but no native message is registered.
    if (!access) return;
    // The native side may outlive the store: a message after it is gone reaches nothing.
    std::weak_ptr<RmtStore> self = weak_from_this();
    // The weak pointer locks only if a shared_ptr owns this store; otherwise the message would be
    // dropped. Locking also keeps the store alive until its handlers have returned.
    access->RegisterExternalCallback(session, "productInfo",
                                     [self](const DictPtr& message, const Value& userData) {
                                         if (auto store = self.lock())
                                             store->OnProductInfoReceived(message, userData);
                                     });
    access->RegisterExternalCallback(session, "purchaseUpdate",
                                     [self](const DictPtr& message, const Value& userData) {
                                         if (auto store = self.lock())
                                             store->OnPurchaseUpdateReceived(message, userData);
                                     });
}

void RmtStore::Start() { MVBilling::InitializeStore(); }

void RmtStore::Reset(Session& session) {
    MVBilling::ResetStore();
    // The native callbacks are unregistered before the events are cleared, so that a late message
    // does not find an event without handlers and log an error.
    if (StoreSessionService* access = SessionAccess()) {
        access->UnregisterExternalCallback(session, "productInfo");
        access->UnregisterExternalCallback(session, "purchaseUpdate");
    }
    ProductInfoReceived.Clear();
    PurchaseUpdateReceived.Clear();
    PurchaseResponseReceived.Clear();
    GetProductInfoResponseReceived.Clear();
    PurchaseInfoReceived.Clear();
    txProductId.reset();
    IsPurchasing = false;
    // The records on disk are untouched, and the next LoadFromFilesystem reads them again.
    pendingTransactions = Dictionary::Create();
    unknownProductsLogged_.clear();
    receivedProductInfo = false;
    receivedPurchaseInfo = false;
}

// ---- backend products and history ----

bool RmtStore::PreloadRmtProducts(Session& session) {
    // The answer arrives later in OnRetrieveProducts, which fills cirrantProducts and then asks
    // the platform for prices. The returned true says only that the request was made.
    Cirrant::RequestProducts(
        GetStoreName(), "en",
        HandleProductsDelegate::CreateDelegate(&session, "RequestProducts", nullptr, nullptr));
    return true;
}

std::string RmtStore::GetStoreName() { return KXSettings::StoreName().value_or(std::string()); }

void RmtStore::GetPurchases(Session& session) {
    // OnRetrievePurchases takes the answer and sets the purchased totals from it.
    Cirrant::RequestPurchases(GetStoreName(), HandleProductsDelegate::CreateDelegate(
                                                  &session, "GetPurchases", nullptr, nullptr));
}

bool RmtStore::LoadRmtProductInfo(
    const std::vector<std::shared_ptr<CirrantPurchasable>>* products) {
    // The old products go before the null test, so a missing list leaves the map empty, unlike the
    // price overload, which keeps what it had.
    cirrantProducts.clear();
    if (!products) return false;
    for (const std::shared_ptr<CirrantPurchasable>& product : *products)
        if (product && product->ProductID()) cirrantProducts[*product->ProductID()] = product;
    return true;
}

bool RmtStore::LoadRmtProductInfo(const Catalog* /*catalog*/, const DictPtr& raw) {
    const Value* listed = raw ? raw->Find("products") : nullptr;
    // A missing or wrongly typed "products" becomes a null list and then a count of 0, the same as
    // an empty list.
    const ListPtr products = listed && listed->IsList() ? listed->AsList() : nullptr;
    const size_t count = products ? products->Count() : 0;
    MVUtils::DebugLog(Value("Premium product info: " + std::to_string(count)));
    if (count == 0) return false;
    // Prices are gathered aside and moved in as a whole, so products absent from the new list
    // disappear and rmtProducts gets its value in one step.
    ProductMap prices;
    for (const Value& entry : *products) {
        if (!entry.IsDictionary()) continue;
        RmtProduct product(entry.AsDictionary());
        // When an id is listed twice, the later entry wins.
        prices.insert_or_assign(product.productId, std::move(product));
    }
    rmtProducts = std::move(prices);
    return true;
}

void RmtStore::HandleProductInfo(Session& /*session*/, const StoreEventArgs& args) {
    const bool loaded = LoadRmtProductInfo(nullptr, args.results);
    MVUtils::DebugLog(Value("Got premium product info:"));
    if (!loaded)
        MVUtils::WarningLog(Value("Ignoring invalid response for product info with no products"));
    // The flag follows the latest message: an empty list after a good one sets it to false
    // although the earlier prices remain.
    receivedProductInfo = loaded;
}

void RmtStore::HandleGetProductInfoResponse(Session& /*session*/, const StoreEventArgs& /*args*/) {}

// Nothing is taken from this event; receivedPurchaseInfo is set in OnRetrievePurchases.
void RmtStore::HandlePurchaseInfo(Session& /*session*/, const StoreEventArgs& /*args*/) {}

void RmtStore::ApplyRmtPurchases(Session& session, const CostPtr& purchasedTotals) {
    StoreSessionService* access = SessionAccess();
    ResourceManager* resources = access ? access->ResourcesOf(session) : nullptr;
    // Leaving here changes neither the resources nor the game state, which keeps the two in step.
    if (!resources) return;
    resources->SetPurchasedResources(purchasedTotals);
    // The totals are captured by reference, so the change has to run before this call returns.
    access->LockedGameStateChange(session, [&purchasedTotals](const DictPtr& gameState) {
        ResourceManager::ApplyPurchasesToGameState(purchasedTotals, gameState);
    });
}

}  // namespace town
