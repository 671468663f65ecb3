// The real-money store of one game: whether purchases are on, what the platform and the backend
// have told it so far, and the one purchase that may be under way.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"

namespace town {

class Session;

// So far what the session asks of it when the app resumes and when the user state is cleared,
// and what the loading steps call; the purchases themselves and the billing bridge come with
// the store.
class RmtStore : public std::enable_shared_from_this<RmtStore> {
  public:
    // A purchase is under way; one flag for the process. The purchase monitor reads it on its
    // worker thread.
    static inline std::atomic<bool> IsPurchasing = false;

    // The transaction log's file name under the persistent data folder: one JSON object a line.
    static constexpr const char* TRANSACTION_LOG = "txn.json";

    explicit RmtStore(bool rmtEnabled, DictPtr pendingTransactions = nullptr)
        : rmtEnabled(rmtEnabled), pendingTransactions(std::move(pendingTransactions)) {}

    // A store whose pending transactions are the log's lines, keyed by "transactionId"; the log
    // is made empty when missing. A line that is no JSON object is skipped.
    static std::shared_ptr<RmtStore> LoadFromFilesystem(bool rmtEnabled);
    // Logs "Initializing RMT Store"; the store's own purchase handlers come with the purchases.
    void Init(Session& session);
    // Starts the platform billing; the demo has no billing service.
    void Start();
    // Asks the backend for the player's purchase history; a successful reply sets
    // receivedPurchaseInfo.
    void GetPurchases(Session& session);

    // The store name the backend's product lists are kept under.
    static std::string GetStoreName();
    // Asks the backend for the products again; true.
    static bool PreloadRmtProducts(Session& session);
    // Forgets the run-time state: the open transaction, the purchasing flag, the pending
    // purchases in memory and what the platform and the backend had sent.
    void Reset(Session& session);
    // Starts a purchase of the product: it becomes the open transaction and a purchase is under
    // way.
    void OpenTransaction(const std::string& productId) {
        txProductId = productId;
        IsPurchasing = true;
    }
    // Sends the pending purchases to the backend again; nothing while a purchase is under way.
    // The purchase monitor calls it on its worker thread.
    void CheckPendingTransactions();

    bool rmtEnabled = false;
    bool receivedProductInfo = false;
    bool receivedPurchaseInfo = false;
    std::optional<std::string> txProductId;
    // The logged transactions not yet credited, by transaction id.
    DictPtr pendingTransactions;
};

}  // namespace town
