// The real-money store of one game: whether purchases are on, what the platform and the backend
// have told it so far, and the one purchase that may be under way.
#pragma once

#include <atomic>
#include <optional>
#include <string>

namespace town {

class Session;

// So far what the session asks of it when the app resumes and when the user state is cleared;
// the purchases themselves, the transaction log and the billing bridge come with the store.
class RmtStore {
  public:
    // A purchase is under way; one flag for the process. The purchase monitor reads it on its
    // worker thread.
    static inline std::atomic<bool> IsPurchasing = false;

    explicit RmtStore(bool rmtEnabled) : rmtEnabled(rmtEnabled) {}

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
};

}  // namespace town
