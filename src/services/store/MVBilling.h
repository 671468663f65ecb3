// The bridge from the real-money store to the platform stores: Google Play billing, or Amazon
// in-app purchasing on Amazon devices.
#pragma once

#include <string>
#include <vector>

namespace town {

class Session;

// No state; the answers come back through GoogleIapListener and AmazonIAPEventListener.
class MVBilling {
  public:
    // The vocabulary of product lists and purchase messages.
    static constexpr const char* PRODUCT_INFO_REQUEST = "productInfo";
    static constexpr const char* PURCHASE_UPDATE = "purchaseUpdate";
    static constexpr const char* PURCHASE_COMPLETED = "completed";
    static constexpr const char* PURCHASE_FAILED = "failed";
    static constexpr const char* PURCHASE_STARTED = "started";
    static constexpr const char* PURCHASE_DEFERED = "defered";
    static constexpr const char* TECHNICAL_FAILURE = "technicalFailure";
    static constexpr const char* USER_CANCEL = "userCancelled";
    static constexpr const char* STATE = "state";
    static constexpr const char* REASON = "reason";
    static constexpr const char* DESCRIPTION = "description";
    static constexpr const char* PRODUCT_ID = "productId";
    static constexpr const char* TOKEN = "token";
    static constexpr const char* ORDER_ID = "orderId";
    static constexpr const char* USER_ID = "userId";
    static constexpr const char* TRANSACTION_ID = "transactionId";
    static constexpr const char* RECEIPT = "receipt";
    static constexpr const char* PRODUCTS = "products";
    static constexpr const char* INVALID_PRODUCTS = "invalidProductIdentifiers";
    static constexpr const char* LOCALIZED_PRICE = "localizedprice";
    static constexpr const char* CURRENCY_CODE = "currencyCode";
    static constexpr const char* PRICE = "price";
    static constexpr const char* TITLE = "title";
    static constexpr const char* SIGNITURE = "pro_signiture";
    static constexpr const char* DATA = "pro_data";
    static constexpr const char* RESPONSE = "pro_response";

    // The stores' answer to a fulfilled Amazon receipt.
    static constexpr const char* FULFILLED = "FULFILLED";

    // Google Play: starts billing with the app's public key. Amazon: makes sure the listener
    // and the purchasing service exist.
    static void InitializeStore();
    // Nothing: the platform stores keep no state of ours to reset.
    static void ResetStore();
    // Asks the platform for the products' prices; the answer reaches the store's listener.
    static void FetchProductBillingInfo(Session& session,
                                        const std::vector<std::string>& productIds);
    static void StartRmtPurchase(const std::string& productId);
    // Only logs: the listener consumes Google Play purchases and the store confirms Amazon ones.
    static void CompleteRmtPurchase(const std::string& transactionId);
    // Amazon only: tells the purchasing service the receipt is fulfilled.
    static void NotifyFulfillment(const std::string& receiptId);
    // The session is going: the listeners that answer to it stop doing so until the next price
    // fetch names a session.
    static void ForgetSession(const Session& session);

  private:
    static void InternalInitializeStore();
    static void InternalResetStore();
    static void InternalFetchProductBillingInfo(Session& session,
                                                const std::vector<std::string>& productIds);
    static void InternalStartRmtPurchase(const std::string& productId);
    static void InternalCompleteRmtPurchase(const std::string& transactionId);
    static void InternalNotifyFulfillment(const std::string& receiptId);
};

}  // namespace town
