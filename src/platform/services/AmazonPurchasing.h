// Stand-in for the Amazon store's in-app purchasing service: the requests the store bridge makes
// and the four responses it answers with, scripted by tests (catalog, user, purchase statuses).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace town::platform {

// Answers are delivered on the caller's thread as the request runs, unless held; held answers
// wait for DeliverHeld. Listeners are plain pointers owned by their subscribers.
class AmazonPurchasing {
  public:
    struct Product {
        std::string sku;
        std::string title;
        std::string price;
        std::string description;
    };
    struct Receipt {
        std::string sku;
        std::string receiptId;
    };
    struct UserData {
        std::string requestId;
        std::string userId;
        std::string marketplace;
        std::string status;
    };
    struct PurchaseResponse {
        std::string requestId;
        std::string status;
        std::string userId;
        Receipt receipt;
    };
    struct PurchaseUpdates {
        std::string requestId;
        std::string status;
        std::vector<Receipt> receipts;
    };
    struct ProductData {
        std::string requestId;
        std::string status;
        std::map<std::string, Product> products;
    };

    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnUserData(const UserData& response) = 0;
        virtual void OnPurchase(const PurchaseResponse& response) = 0;
        virtual void OnPurchaseUpdates(const PurchaseUpdates& response) = 0;
        virtual void OnProductData(const ProductData& response) = 0;
    };

    static void AddListener(Listener* listener);
    static void RemoveListener(Listener* listener);

    // Each returns its request id.
    static std::string GetUserData();
    // The catalog's products among skus; status "SUCCESSFUL" unless scripted otherwise.
    static std::string GetProductData(const std::vector<std::string>& skus);
    // Runs the purchase with the next scripted status ("SUCCESSFUL" when none); each successful
    // purchase has a receipt id of its own.
    static std::string Purchase(const std::string& sku);
    static std::string GetPurchaseUpdates(bool reset);
    static void NotifyFulfillment(const std::string& receiptId, const std::string& result);

    // --- For tests ------------------------------------------------------------------------------
    static void SetCatalog(std::vector<Product> products);
    static void SetUser(const std::string& userId, const std::string& marketplace);
    static void ScriptPurchaseStatus(const std::string& status);
    static void ScriptProductDataStatus(const std::string& status);
    // The next product-data request throws with this message, as a broken client does.
    static void ThrowOnProductData(const std::string& message);
    static void HoldAnswers(bool hold);
    static void DeliverHeld();
    // "userData", "productData <ids>", "purchase <sku>", "updates", "fulfil <receipt> <result>".
    static std::vector<std::string> Calls();
    // Forgets everything but the catalog.
    static void Reset();
};

}  // namespace town::platform
