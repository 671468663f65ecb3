/*
 * Receives the backend's answers for products, purchase history and receipts and passes them on to
 * the store. CreateDelegate ties a responder and optional passthrough data to a context, and the
 * passthrough comes back with the receipt answer to say which transaction and totals it concerns.
 * Product answers lead on to a platform price request, while history answers become purchased
 * totals. A receipt answer ends in one of three ways: the transaction is credited, dropped as
 * refused, or left pending. The store is looked up anew for each answer and may be absent.
 */
#include "services/store/RmtStoreHandleProductsDelegate.h"

#include <map>
#include <utility>

#include "backend/calls/CirrantPurchasable.h"
#include "backend/calls/CirrantPurchase.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantErrorCodes.h"
#include "backend/data/CirrantValue.h"
#include "content/AmountDictionary.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/store/MVBilling.h"
#include "services/store/StoreSessionService.h"

namespace town {

namespace {

// Failures where the backend never judged the receipt: the web queue's transport failures, and
// a call the library refused before sending because no player was signed in.
bool IsUnjudged(const std::shared_ptr<CirrantError>& error) {
    // A failure without an error object does not count as unjudged, so while online it is treated
    // as a refusal.
    if (!error) return false;
    const int32_t code = error->ErrorCode();
    // Both ends are included: -6 and -10 leave the purchase pending, while -5 and -11 fall outside
    // the range and depend on the second test alone.
    return (code >= -10 && code <= -6) || code == CirrantErrorCodes::InvalidAuthCode;
}

// A missing dictionary, key or text gives an empty string, so callers need no null tests.
std::string TextIn(const std::shared_ptr<CirrantDictionary>& dict, const char* key) {
    std::shared_ptr<CirrantValue> value = dict ? dict->cirrantValue(key) : nullptr;
    return value && value->StringVal() ? *value->StringVal() : std::string();
}

RmtStore* StoreOf(Session* session) {
    StoreSessionService* access = ServiceRegistry<StoreSessionService>::Installed();
    return session && access ? access->StoreOf(*session) : nullptr;
}

}  // namespace

// The session is handed on as a plain pointer and used when the answer arrives, so it must outlive
// the request.
std::shared_ptr<CirrantContext> RmtStore::HandleProductsDelegate::CreateDelegate(
    Session* session, const std::string& name, CirrantContextDelegate contextResponder,
    const std::shared_ptr<CirrantDictionary>& passthrough) {
    auto context = std::make_shared<CirrantContext>(name);
    context->SetResponder(std::make_shared<HandleProductsDelegate>(session));
    context->SetContextResponder(std::move(contextResponder));
    // OnRecieptValidated reads this same key back; without a passthrough it has no totals and only
    // empty texts.
    if (passthrough) context->setValue(passthrough, "passthrough");
    return context;
}

void RmtStore::HandleProductsDelegate::OnRetrieveProducts(
    bool /*success*/, const ErrorPtr& /*error*/,
    const std::vector<std::shared_ptr<CirrantPurchasable>>& purchasables,
    const ContextPtr& /*context*/) {
    // A failed call hands over the library's cached list, so the flag is not looked at.
    RmtStore* store = StoreOf(session);
    if (!store) return;
    // The backend's products are stored before prices are requested, so they are in place when the
    // platform answers.
    store->LoadRmtProductInfo(&purchasables);
    std::vector<std::string> ids;
    ids.reserve(purchasables.size());
    for (const std::shared_ptr<CirrantPurchasable>& product : purchasables)
        if (product && product->ProductID()) ids.push_back(*product->ProductID());
    MVBilling::FetchProductBillingInfo(*session, ids);
}

void RmtStore::HandleProductsDelegate::OnRetrievePurchases(
    bool success, const ErrorPtr& /*error*/,
    const std::vector<std::shared_ptr<CirrantPurchase>>& purchases, const ContextPtr& /*context*/) {
    RmtStore* store = StoreOf(session);
    if (!store) return;
    // A successful but empty history also counts as received, which is why the flag is set before
    // the empty test.
    if (success) store->receivedPurchaseInfo = true;
    // An empty list leaves the present totals alone instead of replacing them with nothing.
    if (purchases.empty()) return;
    auto totals = std::make_shared<AmountMap>();
    // Amounts are summed by resource type, so purchases of 100 and 250 of one type give a total of
    // 350. The sum covers the whole list because the store sets totals and does not add to them.
    for (const std::shared_ptr<CirrantPurchase>& purchase : purchases)
        if (purchase) (*totals)[purchase->ResourceType()] += purchase->Amount();
    store->ApplyRmtPurchases(*session, std::make_shared<Cost>(totals));
}

// A refusal clears the transaction, a transport failure or being offline keeps it for a later
// send, and an acceptance goes on to crediting. Only the last reaches the fulfilment notice and
// the analytics.
void RmtStore::HandleProductsDelegate::OnRecieptValidated(bool success, const ErrorPtr& error,
                                                          const ContextPtr& context) {
    // Without a context there is nothing to tell which transaction was meant, so no record is
    // changed.
    if (!context) return;
    auto passthrough =
        std::dynamic_pointer_cast<CirrantDictionary>(context->objectWithKey("passthrough"));
    auto totals = std::make_shared<AmountMap>();
    auto costs =
        passthrough
            ? std::dynamic_pointer_cast<CirrantDictionary>(passthrough->objectWithKey("cost"))
            : nullptr;
    if (costs) {
        for (int32_t i = 0; i < costs->count(); ++i) {
            const std::string& key = costs->allKeys()[static_cast<size_t>(i)];
            // std::stoi throws on an empty text, so such a key is skipped and the other totals
            // still count. A key "3" with the value 500 becomes an entry of 500 for resource type
            // 3.
            if (key.empty()) {
                MVUtils::DebugLog(Value("Invalid CostKey: " + std::to_string(i)));
                continue;
            }
            (*totals)[std::stoi(key)] =
                static_cast<int32_t>(CirrantValue::ToInt(costs->cirrantValue(key)));
        }
    }
    const std::string transactionId = TextIn(passthrough, "transaction_id");
    const std::string receipt = TextIn(passthrough, "receipt");
    RmtStore* store = StoreOf(session);

    // An error object marks the call as failed even if the success flag is set.
    const bool failed = error != nullptr || !success;
    // All three conditions are needed before a record is dropped, because clearing it ends the
    // resends of a purchase the player has paid for.
    if (failed && Cirrant::IsOnline() && !IsUnjudged(error)) {
        // The backend judged the receipt and refused it: it is never sent again.
        const std::string text = error ? error->Error().value_or(std::string()) : std::string();
        MVUtils::ErrorLog(Value(error ? "OnRecieptValidated: " + text
                                      : std::string("OnRecieptValidated: Unknown Error")));
        if (store) store->ClearTransaction(transactionId);
        return;
    }
    if (failed) {
        // The record is deliberately not cleared here, so CheckPendingTransactions can send it
        // again.
        MVUtils::ErrorLog(
            Value("OnRecieptValidated: Critical Error: Reciept Valied To Validated, Offline Mode"));
        return;
    }
    if (!store) return;
    // While the store is not ready the purchase stays pending and is judged again later; it is
    // reported once, when it is credited.
    if (!store->ApplyRmtPurchase(*session, std::make_shared<Cost>(totals),
                                 TextIn(passthrough, "sale_tag"), transactionId))
        return;

    const std::string productId = TextIn(passthrough, "productId");
    auto offer = store->cirrantProducts.find(productId);
    const std::shared_ptr<CirrantPurchasable> product =
        offer != store->cirrantProducts.end() ? offer->second : nullptr;
    std::optional<AnalyticsWrapper::StoreProduct> platformProduct;
    // When the backend does not list the product, the id sent with the receipt is used to look up
    // the price.
    const std::string platformId =
        product && product->ProductID() ? *product->ProductID() : productId;
    // rmtProducts is known to hold a value here, because ApplyRmtPurchase returns false while the
    // store is not ready and being ready requires prices.
    auto priced = store->rmtProducts->find(platformId);
    if (priced != store->rmtProducts->end())
        platformProduct =
            AnalyticsWrapper::StoreProduct{priced->second.price, priced->second.currencyCode};
    else
        MVUtils::ErrorLog(Value("No Remote Product Found For Analytics: " + platformId));
    // This follows the crediting, so a purchase left pending is not reported as fulfilled, and it
    // precedes the test below, so an unlisted product does not hold it back.
    if (MVUtils::isAmazon()) MVBilling::NotifyFulfillment(receipt);

    StoreSessionService* access = ServiceRegistry<StoreSessionService>::Installed();
    Game* game = access ? access->GameOf(*session) : nullptr;
    // Only the analytics entry is lost here; the purchase has already been credited.
    if (!game || !product) return;
    AnalyticsWrapper::Purchasable bought{product->ProductID().value_or(std::string()),
                                         product->Alias().value_or(std::string()),
                                         product->DisplayName().value_or(std::string()),
                                         product->Amount(),
                                         product->ResourceType(),
                                         product->USDPrice()};
    AnalyticsWrapper::LogPurchaseComplete(*game, bought, receipt, transactionId, platformProduct);
}

}  // namespace town
