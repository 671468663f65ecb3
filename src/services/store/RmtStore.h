// The real-money store of one game: the premium products of the backend and their platform
// prices, the purchase under way, and the transaction log that keeps every completed platform
// purchase until the backend has judged its receipt.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "foundation/Dictionary.h"
#include "services/store/RmtProduct.h"

namespace town {

class Catalog;
class CirrantPurchasable;
class Session;

class RmtStore : public std::enable_shared_from_this<RmtStore> {
  public:
    // What an event hands its handlers.
    class StoreEventArgs {
      public:
        explicit StoreEventArgs(DictPtr results) : results(std::move(results)) {}
        DictPtr results;
    };

    // A handler of a store event; copies are the same handler, so the copy kept by a subscriber
    // removes the one it added.
    class StoreEventHandler {
      public:
        using Function = std::function<void(RmtStore& sender, const StoreEventArgs& args)>;
        StoreEventHandler() = default;
        explicit StoreEventHandler(Function function)
            : function_(std::make_shared<const Function>(std::move(function))) {}
        void operator()(RmtStore& sender, const StoreEventArgs& args) const {
            if (function_ && *function_) (*function_)(sender, args);
        }
        bool operator==(const StoreEventHandler& other) const {
            return function_ == other.function_;
        }
        explicit operator bool() const { return function_ != nullptr; }

      private:
        std::shared_ptr<const Function> function_;
    };

    // One store event: handlers run in the order they were added. Adding and removing are safe
    // from any thread; a raise runs the handlers that were added when it began.
    class StoreEvent {
      public:
        void add(const StoreEventHandler& handler);
        // Removes the handler's first occurrence; nothing when it was not added.
        void remove(const StoreEventHandler& handler);
        void Clear();
        bool HasHandlers() const;
        // Runs every handler with the results; false when there was none.
        bool Raise(RmtStore& sender, const DictPtr& results) const;

      private:
        mutable std::mutex mutex_;
        std::vector<StoreEventHandler> handlers_;
    };

    class HandleProductsDelegate;

    using ProductMap = std::map<std::string, RmtProduct>;
    using PurchasableMap = std::map<std::string, std::shared_ptr<CirrantPurchasable>>;

    StoreEvent ProductInfoReceived;
    StoreEvent PurchaseUpdateReceived;
    StoreEvent PurchaseResponseReceived;
    StoreEvent GetProductInfoResponseReceived;
    StoreEvent PurchaseReceiptReceived;
    StoreEvent PurchaseInfoReceived;
    StoreEvent PurchaseError;
    StoreEvent PurchaseDefered;

    // The log's path: the persistent data folder's "txn.json" unless one was set; empty when the
    // folder gives no path inside it.
    static std::string TRANSACTION_LOG();
    // Sets the log's path; an empty path goes back to the persistent data folder's.
    static void SetTRANSACTION_LOG(std::string path);
    static constexpr const char* kTransactionLogName = "txn.json";
    // Seconds the loading steps and the purchase mode wait for the store.
    static constexpr float STORE_TIMEOUT = 15.0f;

    // A purchase is under way; one flag for the process.
    static inline std::atomic<bool> IsPurchasing = false;

    // Purchases are forced off for a developer build (a bundle id under a developer prefix).
    explicit RmtStore(bool rmtEnabled, DictPtr pendingTransactions = nullptr);

    // A store whose pending transactions are the log's records, keyed by "transactionId"; the
    // log is made empty when missing. An unreadable line is logged and skipped.
    static std::shared_ptr<RmtStore> LoadFromFilesystem(bool rmtEnabled);
    // Subscribes the store's own handlers and registers the native "productInfo" and
    // "purchaseUpdate" messages.
    void Init(Session& session);
    // Starts the platform billing.
    void Start();
    // Undoes Init and forgets the run-time state; the log file stays as it is.
    void Reset(Session& session);

    // Asks the backend for its premium products; true.
    static bool PreloadRmtProducts(Session& session);
    // The store name the backend's product lists are kept under.
    static std::string GetStoreName();
    // Asks the backend for the player's purchase history.
    void GetPurchases(Session& session);

    // The product becomes the open transaction and a purchase is under way.
    void OpenTransaction(const std::string& productId);
    // Starts the platform purchase of the open transaction, when purchases are on and priced.
    void StartRmtPurchase(Session& session);
    bool RmtReady() const { return rmtEnabled && rmtProducts.has_value(); }

    // Writes a completed platform purchase to the log (synced before anything is announced) and
    // sends it to the backend. False when nothing was recorded (an unknown product, a log that
    // cannot be written): the platform must not consume such a purchase.
    bool RecordPurchaseCompleted(const DictPtr& purchaseInfo, Session& session);
    const DictPtr& PendingTransactions() const { return pendingTransactions; }

    // Sets the purchased totals of the history's resources, in the resources and the game state.
    void ApplyRmtPurchases(Session& session, const CostPtr& purchasedTotals);
    // Credits a validated purchase by setting its purchased totals, and clears it. False, with
    // the transaction left pending, while the store is not ready.
    bool ApplyRmtPurchase(Session& session, const CostPtr& data, const std::string& sale_tag,
                          const std::string& transactionId);
    // Removes the transaction from memory and from the log (an atomic rewrite).
    void ClearTransaction(const std::string& transactionId);
    // Sends every pending transaction again; nothing while a purchase is under way. Main thread
    // only: the purchase monitor queues it there.
    void CheckPendingTransactions();

    // Fills rmtProducts from a native product list; false for an empty one, which keeps them.
    bool LoadRmtProductInfo(const Catalog* catalog, const DictPtr& raw);
    // Fills cirrantProducts from the backend's list; false without one.
    bool LoadRmtProductInfo(const std::vector<std::shared_ptr<CirrantPurchasable>>* products);

    // The raise operations; the user data is ignored.
    void OnProductInfoReceived(const DictPtr& results, const Value& userData);
    void OnPurchaseUpdateReceived(const DictPtr& results, const Value& userData);
    void OnPurchaseReceiptReceived(const DictPtr& results, const Value& userData);
    void OnPurchaseResponseReceived(const DictPtr& results, const Value& userData);
    void OnGetProductInfoResponseReceived(const DictPtr& results, const Value& userData);
    void OnPurchaseInfoReceived(const DictPtr& results, const Value& userData);
    void OnPurchaseError(const DictPtr& results, const Value& userData);
    void OnPurchaseDefered(const DictPtr& results, const Value& userData);

    // The store's own handlers.
    void HandleProductInfo(Session& session, const StoreEventArgs& args);
    void HandlePurchaseUpdate(Session& session, const StoreEventArgs& args);
    void HandlePurchaseResponse(Session& session, const StoreEventArgs& args);
    void HandleGetProductInfoResponse(Session& session, const StoreEventArgs& args);
    void HandlePurchaseInfo(Session& session, const StoreEventArgs& args);

    bool rmtEnabled = false;
    // What the platform charges; none until its first product list.
    std::optional<ProductMap> rmtProducts;
    // What the backend sells, by product id.
    PurchasableMap cirrantProducts;
    bool receivedProductInfo = false;
    bool receivedPurchaseInfo = false;
    std::optional<std::string> txProductId;
    // The logged transactions not yet judged, by transaction id, in the order they came.
    DictPtr pendingTransactions;

  private:
    // The cost totals a record carries from its first send, so every resend sets the same ones.
    CostPtr PurchasedTotals(Session& session, const DictPtr& record);

    // Pending records whose product the backend has not listed, logged once each.
    std::set<std::string> unknownProductsLogged_;
};

}  // namespace town
