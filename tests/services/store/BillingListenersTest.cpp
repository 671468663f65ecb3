// The billing bridge and the two store listeners over the billing stand-ins: what reaches the
// store's transaction log, what is consumed, the platform prices and the failures' flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/calls/CirrantPurchasable.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "gamestate/GameFixture.h"
#include "platform/services/AmazonPurchasing.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/FileSystem.h"
#include "platform/services/GoogleBilling.h"
#include "services/store/AmazonIAPEventListener.h"
#include "services/store/BillingCatalog.h"
#include "services/store/GoogleIapListener.h"
#include "services/store/MVBilling.h"
#include "services/store/RmtStore.h"
#include "session/Session.h"
#include "support/RecordingStoreSession.h"
#include "support/ScopedService.h"

namespace town::test {
namespace {

using platform::AmazonPurchasing;
using platform::GoogleBilling;

constexpr const char* kPouch = "town.premium.pouch";
constexpr const char* kChest = "town.premium.chest";

class BillingListenersTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        GoogleBilling::Reset();
        AmazonPurchasing::Reset();
        temp_.Write("content/Billing/products.json",
                    R"({"products": [
                        {"productId": "town.premium.pouch", "title": "Pouch", "price": "4.99",
                         "description": "50 gems"},
                        {"productId": "town.premium.chest", "title": "Chest", "price": "19.99",
                         "description": "250 gems"}]})");
        ASSERT_TRUE(BillingCatalog::Install(temp_.Join("content")));
        RmtStore::SetTRANSACTION_LOG(temp_.Join("txn.json"));
        store_ = RmtStore::LoadFromFilesystem(true);
        sessionAnswer_->store = store_.get();
        Sell(kPouch);
        RmtStore::IsPurchasing = false;
    }
    void TearDown() override {
        if (GoogleIapListener* listener = GoogleIapListener::googleIapListener)
            listener->session = nullptr;
        if (AmazonIAPEventListener* listener = AmazonIAPEventListener::amazonIapListener)
            listener->session = nullptr;
        platform::DeviceFacts::SetOverrides({});
        RmtStore::SetTRANSACTION_LOG("");
        RmtStore::IsPurchasing = false;
        GameFixture::TearDown();
    }

    // The backend sells the product: 50 of the premium resource.
    void Sell(const std::string& productId) {
        auto product = std::make_shared<CirrantDictionary>();
        product->addValue(std::make_shared<CirrantValue>(productId), "productId");
        product->addValue(std::make_shared<CirrantValue>(std::string("2")), "resourceType");
        product->addValue(std::make_shared<CirrantValue>(int32_t{50}), "amount");
        store_->cirrantProducts[productId] = std::make_shared<CirrantPurchasable>(product);
    }
    static void PlayAmazon() {
        platform::DeviceFacts::Overrides amazon;
        amazon.model = "Amazon Tablet";
        platform::DeviceFacts::SetOverrides(amazon);
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        const std::string text =
            platform::FileSystem::ReadAllText(temp_.Join("txn.json")).value_or("");
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }
    size_t Pending() const { return store_->PendingTransactions()->Count(); }
    static int Count(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    RecordingStoreSession* sessionAnswer_ = new RecordingStoreSession();
    ScopedService<StoreSessionService> installed_{
        std::unique_ptr<StoreSessionService>(sessionAnswer_)};
    Session session_;
    std::shared_ptr<RmtStore> store_;
};

// A fresh Google Play purchase is consumed only once its line is in the log; one whose product
// the backend does not sell stays owned for a later inventory. The session plays on after both.
TEST_F(BillingListenersTest, AGooglePurchaseIsConsumedOnlyOnceRecorded) {
    MVBilling::InitializeStore();
    MVBilling::FetchProductBillingInfo(session_, {kPouch, kChest});
    MVBilling::StartRmtPurchase(kPouch);
    MVBilling::StartRmtPurchase(kChest);

    EXPECT_EQ(LogLines().size(), 1u);
    ASSERT_EQ(Pending(), 1u);
    const DictPtr record = store_->PendingTransactions()->begin().value().AsDictionary();
    EXPECT_EQ(record->Get("productId").AsString(), kPouch);
    EXPECT_EQ(Count(GoogleBilling::Calls(), std::string("consume ") + kPouch), 1);
    EXPECT_EQ(Count(GoogleBilling::Calls(), std::string("consume ") + kChest), 0);
    ASSERT_EQ(GoogleBilling::Owned().size(), 1u);
    EXPECT_EQ(GoogleBilling::Owned()[0].productId, kChest);
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, std::string("missing offer ") + kChest));
    EXPECT_EQ(sessionAnswer_->states, (std::vector<std::string>{"Playing", "Playing"}));
}

// Purchases the inventory finds still owned: recorded and then consumed, left owned when the
// backend does not sell them, and consumed without a second line when a kill left them logged.
TEST_F(BillingListenersTest, OwnedPurchasesAreRecordedBeforeTheyAreConsumed) {
    GoogleBilling::AddOwned({"GPA.owned-1", kPouch, "token-a", "sig-a", "{}"});
    GoogleBilling::AddOwned({"GPA.owned-2", kChest, "token-b", "sig-b", "{}"});
    MVBilling::InitializeStore();
    MVBilling::FetchProductBillingInfo(session_, {kPouch, kChest});
    EXPECT_EQ(LogLines().size(), 1u);
    EXPECT_TRUE(store_->PendingTransactions()->ContainsKey("GPA.owned-1"));
    ASSERT_EQ(GoogleBilling::Owned().size(), 1u);
    EXPECT_EQ(GoogleBilling::Owned()[0].orderId, "GPA.owned-2");
    EXPECT_TRUE(sessionAnswer_->states.empty());

    // Restarted with the line still there and the purchase owned again.
    GoogleBilling::AddOwned({"GPA.owned-1", kPouch, "token-a", "sig-a", "{}"});
    store_->receivedProductInfo = false;
    platform::GoogleBilling::QueryInventory({kPouch});
    EXPECT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(Count(GoogleBilling::Calls(), std::string("consume ") + kPouch), 2);
}

// The first inventory answer prices the products; a later one changes no price.
TEST_F(BillingListenersTest, OnlyTheFirstInventoryAnswerSetsThePrices) {
    MVBilling::InitializeStore();
    MVBilling::FetchProductBillingInfo(session_, {kPouch});
    ASSERT_TRUE(store_->rmtProducts.has_value());
    ASSERT_EQ(store_->rmtProducts->size(), 1u);
    EXPECT_EQ(store_->rmtProducts->at(kPouch).localizedprice, "4.99");
    EXPECT_TRUE(store_->receivedProductInfo);

    GoogleBilling::SetCatalog({{kPouch, "Pouch", "0.99", "cheaper"}});
    MVBilling::FetchProductBillingInfo(session_, {kPouch, kChest});
    EXPECT_EQ(store_->rmtProducts->size(), 1u);
    EXPECT_EQ(store_->rmtProducts->at(kPouch).localizedprice, "4.99");
}

// Billing that is not supported queries nothing, until it reports itself supported.
TEST_F(BillingListenersTest, NoInventoryQueryUntilBillingIsSupported) {
    GoogleBilling::SetSupported(false);
    MVBilling::InitializeStore();
    MVBilling::FetchProductBillingInfo(session_, {kPouch});
    EXPECT_EQ(Count(GoogleBilling::Calls(), std::string("query ") + kPouch), 0);
    EXPECT_FALSE(store_->receivedProductInfo);

    GoogleBilling::SetSupported(true);
    MVBilling::InitializeStore();
    EXPECT_EQ(Count(GoogleBilling::Calls(), std::string("query ") + kPouch), 1);
    EXPECT_TRUE(store_->receivedProductInfo);
}

// A failed or cancelled purchase and a failed consume clear the purchasing flag and record
// nothing; a deferred one only waits.
TEST_F(BillingListenersTest, GoogleFailuresClearThePurchasingFlag) {
    MVBilling::InitializeStore();
    MVBilling::FetchProductBillingInfo(session_, {kPouch});
    struct Case {
        GoogleBilling::Outcome outcome;
        bool purchasing;
    } cases[] = {{GoogleBilling::Outcome::Failed, false},
                 {GoogleBilling::Outcome::Cancelled, false},
                 {GoogleBilling::Outcome::Deferred, true}};
    for (const Case& c : cases) {
        RmtStore::IsPurchasing = true;
        GoogleBilling::ScriptOutcome(c.outcome);
        MVBilling::StartRmtPurchase(kPouch);
        EXPECT_EQ(RmtStore::IsPurchasing, c.purchasing) << static_cast<int>(c.outcome);
    }
    EXPECT_EQ(Pending(), 0u);
    RmtStore::IsPurchasing = true;
    GoogleBilling::ConsumeProduct(kChest);
    EXPECT_FALSE(RmtStore::IsPurchasing);
}

// A disabled listener hears none of the nine events.
TEST_F(BillingListenersTest, ADisabledGoogleListenerHearsNothing) {
    GoogleIapListener& listener = GoogleIapListener::getInstance();
    listener.session = &session_;
    listener.OnDisable();
    log_.ClearLines();
    const std::vector<GoogleBilling::Purchase> none;
    GoogleBilling::AddOwned({"GPA.owned-1", kPouch, "token-a", "sig-a", "{}"});
    GoogleBilling::SetSupported(false);
    GoogleBilling::Init("key");
    GoogleBilling::QueryInventory({kPouch});
    GoogleBilling::SetSupported(true);
    GoogleBilling::Init("key");
    GoogleBilling::QueryInventory({kPouch});
    for (GoogleBilling::Outcome outcome :
         {GoogleBilling::Outcome::Succeeded, GoogleBilling::Outcome::Failed,
          GoogleBilling::Outcome::Deferred}) {
        GoogleBilling::ScriptOutcome(outcome);
        GoogleBilling::PurchaseProduct(kPouch);
    }
    GoogleBilling::ConsumeProduct(kPouch);
    GoogleBilling::ConsumeProduct(kChest);
    listener.OnEnable();
    EXPECT_TRUE(log_.ConsoleLog().find("Event") == std::string::npos) << log_.ConsoleLog();
    EXPECT_EQ(Pending(), 0u);
    EXPECT_FALSE(store_->receivedProductInfo);
}

// An Amazon purchase before the user data arrived is recorded for "DefaultTestUser", a later one
// for the user; two purchases of one product keep a line each, keyed by their receipts.
TEST_F(BillingListenersTest, AmazonPurchasesAreRecordedForTheirUserAndReceipt) {
    PlayAmazon();
    AmazonPurchasing::SetUser("amzn-user-7", "DE");
    AmazonPurchasing::HoldAnswers(true);
    MVBilling::InitializeStore();
    // Enabled afresh, as at start-up: it asks for the user data, which is held.
    AmazonIAPEventListener& listener = AmazonIAPEventListener::getInstance();
    listener.userId.clear();
    listener.OnEnable();
    MVBilling::FetchProductBillingInfo(session_, {kPouch});
    AmazonPurchasing::HoldAnswers(false);
    MVBilling::StartRmtPurchase(kPouch);
    AmazonPurchasing::DeliverHeld();
    MVBilling::StartRmtPurchase(kPouch);

    ASSERT_EQ(Pending(), 2u);
    const DictPtr& pending = store_->PendingTransactions();
    ASSERT_TRUE(pending->ContainsKey("receipt-1") && pending->ContainsKey("receipt-2"));
    EXPECT_EQ(pending->Get("receipt-1").AsDictionary()->Get("userId").AsString(),
              "DefaultTestUser");
    EXPECT_EQ(pending->Get("receipt-2").AsDictionary()->Get("userId").AsString(), "amzn-user-7");
    EXPECT_EQ(LogLines().size(), 2u);
    EXPECT_EQ(sessionAnswer_->states, (std::vector<std::string>{"Playing", "Playing"}));
    EXPECT_EQ(store_->rmtProducts->at(kPouch).localizedprice, "4.99");
}

// Amazon answers that are not successful clear the purchasing flag; an empty product map keeps
// the product flag; a broken request clears both flags; without a session nothing is recorded.
TEST_F(BillingListenersTest, AmazonFailuresAndMissingSessions) {
    PlayAmazon();
    MVBilling::InitializeStore();
    AmazonIAPEventListener& listener = AmazonIAPEventListener::getInstance();

    RmtStore::IsPurchasing = true;
    AmazonPurchasing::ScriptPurchaseStatus(AmazonIAPEventListener::kFailedKey);
    MVBilling::FetchProductBillingInfo(session_, {});
    MVBilling::StartRmtPurchase(kPouch);
    EXPECT_FALSE(RmtStore::IsPurchasing);
    EXPECT_FALSE(store_->receivedProductInfo) << "an empty map leaves the flag";

    RmtStore::IsPurchasing = true;
    AmazonPurchasing::ScriptProductDataStatus(AmazonIAPEventListener::kNotSupportedKey);
    MVBilling::FetchProductBillingInfo(session_, {kPouch});
    EXPECT_FALSE(RmtStore::IsPurchasing);
    listener.OnPurchaseUpdates({"r", "FAILED", {}});

    store_->receivedProductInfo = true;
    RmtStore::IsPurchasing = true;
    AmazonPurchasing::ThrowOnProductData("client gone");
    MVBilling::FetchProductBillingInfo(session_, {kPouch});
    EXPECT_FALSE(store_->receivedProductInfo);
    EXPECT_FALSE(RmtStore::IsPurchasing);
    EXPECT_TRUE(log_.ErrorLog().find("client gone : ") != std::string::npos);

    listener.OnPurchaseUpdates({"r", "SUCCESSFUL", {{kPouch, "receipt-9"}}});
    EXPECT_TRUE(store_->receivedProductInfo);

    listener.session = nullptr;
    MVBilling::StartRmtPurchase(kPouch);
    EXPECT_EQ(Pending(), 0u);
    EXPECT_TRUE(log_.ErrorLog().find("AmazonIapEventListener: Invalid Session") !=
                std::string::npos);
}

// The generated table lists the two premium bundles with plain prices.
TEST_F(BillingListenersTest, TheShippedTableListsTwoBundles) {
    EXPECT_TRUE(BillingCatalog::Install(TOWN_SOURCE_DIR "/content"));
    const std::vector<GoogleBilling::Product> catalog = GoogleBilling::Catalog();
    ASSERT_EQ(catalog.size(), 2u);
    EXPECT_EQ(catalog[0].price, "4.99");
    EXPECT_FALSE(BillingCatalog::Install(temp_.Join("nowhere")));
    EXPECT_EQ(GoogleBilling::Catalog().size(), 2u);
}

}  // namespace
}  // namespace town::test
