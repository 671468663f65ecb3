// Stand-in for the phone's Google Play billing client: the operations the store bridge calls and
// the nine events it answers with, scripted by tests (catalog, owned purchases, outcomes).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace town::platform {

// Answers are delivered on the caller's thread as the operation runs, unless held; held answers
// wait for DeliverHeld. Listeners are plain pointers owned by their subscribers.
class GoogleBilling {
  public:
    // A product as the store lists it.
    struct Product {
        std::string productId;
        std::string title;
        std::string price;
        std::string description;
    };
    // A completed purchase the store keeps owned until it is consumed.
    struct Purchase {
        std::string orderId;
        std::string productId;
        std::string purchaseToken;
        std::string signature;
        std::string originalJson;
    };
    enum class Outcome { Succeeded, Failed, Cancelled, Deferred };

    // The nine events of the billing client.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void BillingSupported() = 0;
        virtual void BillingNotSupported(const std::string& error) = 0;
        virtual void QueryInventorySucceeded(const std::vector<Purchase>& purchases,
                                             const std::vector<Product>& skus) = 0;
        virtual void QueryInventoryFailed(const std::string& error) = 0;
        virtual void PurchaseCompleteAwaitingVerification(const std::string& purchaseData,
                                                          const std::string& signature) = 0;
        virtual void PurchaseSucceeded(const Purchase& purchase) = 0;
        virtual void PurchaseFailed(const std::string& error) = 0;
        virtual void ConsumePurchaseSucceeded(const Purchase& purchase) = 0;
        virtual void ConsumePurchaseFailed(const std::string& error) = 0;
    };

    static void AddListener(Listener* listener);
    static void RemoveListener(Listener* listener);

    // Starts billing with the app's public key: billing supported, or not when scripted so.
    static void Init(const std::string& publicKey);
    // True once billing started supported.
    static bool AreSubscriptionsSupported();
    // The owned purchases and the catalog's details of the asked ids that it lists.
    static void QueryInventory(const std::vector<std::string>& skus);
    // Runs the purchase with the next scripted outcome (Succeeded when none); a success stays
    // owned until consumed.
    static void PurchaseProduct(const std::string& sku);
    // Consumes the owned purchase of sku; fails when none is owned.
    static void ConsumeProduct(const std::string& sku);
    // Turns the client's detailed logging on.
    static void EnableDetailedLogging();

    // --- For tests ------------------------------------------------------------------------------
    static void SetCatalog(std::vector<Product> products);
    static std::vector<Product> Catalog();
    static void SetSupported(bool supported);
    static void ScriptOutcome(Outcome outcome);
    static void AddOwned(Purchase purchase);
    static std::vector<Purchase> Owned();
    static void HoldAnswers(bool hold);
    static void DeliverHeld();
    // What the client was asked, one line a call: "init <key>", "query <ids>", "purchase <id>",
    // "consume <id>", "detailed logging".
    static std::vector<std::string> Calls();
    // Forgets everything but the catalog.
    static void Reset();
};

}  // namespace town::platform
