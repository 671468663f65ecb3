/*
 * Acts as the billing client out of one process-wide record. Each store operation notes its call
 * and settles its result under the record's mutex, then releases it before handing the answer on
 * to the listeners. A purchase takes the next scripted outcome, and a success joins the owned
 * list, which inventory queries report and consuming shortens. Only the inventory query and the
 * subscription check depend on whether Init found billing supported.
 */
#include "platform/services/GoogleBilling.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/services/StandInAnswers.h"

namespace town::platform {

namespace {

struct Record {
    // Recursive, so a thread that already holds it can enter another method that locks it; with a
    // plain mutex that would be undefined behaviour.
    std::recursive_mutex mutex;
    StandInAnswers<GoogleBilling::Listener> answers;
    std::vector<GoogleBilling::Product> catalog;
    std::vector<GoogleBilling::Purchase> owned;
    // Used in the order scripted, one for each purchase.
    std::deque<GoogleBilling::Outcome> outcomes;
    std::vector<std::string> calls;
    bool supported = true;
    // Copied from supported by Init, so a later SetSupported changes nothing here until Init runs
    // again.
    bool started = false;
    // Numbers the purchase attempts, whatever their outcome.
    int32_t purchases = 0;
};

Record& State() {
    static Record record;
    return record;
}

// The comma is added only once there is text before it: "a" and "b" give "a,b", and an empty list
// gives an empty string.
std::string Joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
    return text;
}

// An answer may be held and run long after the operation has returned, so the calls passed in must
// capture their data by value, never by reference to a local.
void Answer(std::function<void(GoogleBilling::Listener&)> call) {
    State().answers.Answer(std::move(call));
}

}  // namespace

void GoogleBilling::AddListener(Listener* listener) { State().answers.Add(listener); }

void GoogleBilling::RemoveListener(Listener* listener) { State().answers.Remove(listener); }

void GoogleBilling::EnableDetailedLogging() {
    std::lock_guard lock(State().mutex);
    State().calls.push_back("detailed logging");
}

void GoogleBilling::Init(const std::string& publicKey) {
    // Kept in a local so that the answer matches what was stored in started, even if SetSupported
    // is called once the lock is released.
    bool supported = false;
    {
        std::lock_guard lock(State().mutex);
        State().calls.push_back("init " + publicKey);
        supported = State().supported;
        State().started = supported;
    }
    if (supported)
        Answer([](Listener& listener) { listener.BillingSupported(); });
    else
        Answer([](Listener& listener) { listener.BillingNotSupported("Billing not supported"); });
}

bool GoogleBilling::AreSubscriptionsSupported() {
    std::lock_guard lock(State().mutex);
    return State().started;
}

void GoogleBilling::QueryInventory(const std::vector<std::string>& skus) {
    std::vector<Purchase> owned;
    std::vector<Product> details;
    bool started = false;
    {
        std::lock_guard lock(State().mutex);
        State().calls.push_back("query " + Joined(skus));
        started = State().started;
        owned = State().owned;
        // Walks the catalog rather than the asked ids, so the details come in catalog order, an id
        // asked for twice does not repeat its product, and ids the catalog lacks are left out
        // without an error.
        for (const Product& product : State().catalog)
            if (std::find(skus.begin(), skus.end(), product.productId) != skus.end())
                details.push_back(product);
    }
    if (!started) {
        Answer([](Listener& listener) { listener.QueryInventoryFailed("Billing not started"); });
        return;
    }
    // Reports the whole owned list, not just the purchases of the asked ids; both lists are
    // copies, so a held answer shows the state at the time of the query.
    Answer(
        [owned, details](Listener& listener) { listener.QueryInventorySucceeded(owned, details); });
}

void GoogleBilling::PurchaseProduct(const std::string& sku) {
    Outcome outcome = Outcome::Succeeded;
    Purchase purchase;
    {
        std::lock_guard lock(State().mutex);
        State().calls.push_back("purchase " + sku);
        // Each purchase uses up one scripted outcome; with the queue empty, the default set above
        // stands.
        if (!State().outcomes.empty()) {
            outcome = State().outcomes.front();
            State().outcomes.pop_front();
        }
        // Failed and cancelled attempts take a number too: if the first purchase fails, the next
        // one gets "GPA.0000-2" and "token-2".
        const int32_t n = ++State().purchases;
        purchase.orderId = "GPA.0000-" + std::to_string(n);
        purchase.productId = sku;
        purchase.purchaseToken = "token-" + std::to_string(n);
        purchase.signature = "signature-" + std::to_string(n);
        purchase.originalJson = "{\"orderId\":\"" + purchase.orderId + "\",\"productId\":\"" + sku +
                                "\",\"purchaseToken\":\"" + purchase.purchaseToken + "\"}";
        // A deferred purchase is reported with its data but does not become owned, so a query will
        // not list it. Buying the same product again adds a second entry.
        if (outcome == Outcome::Succeeded) State().owned.push_back(purchase);
    }
    switch (outcome) {
        case Outcome::Succeeded:
            Answer([purchase](Listener& listener) { listener.PurchaseSucceeded(purchase); });
            break;
        case Outcome::Failed:
            Answer([](Listener& listener) { listener.PurchaseFailed("Purchase failed"); });
            break;
        // Cancelling arrives through the same event as a failure, so a listener can tell them
        // apart only by the text.
        case Outcome::Cancelled:
            Answer([](Listener& listener) { listener.PurchaseFailed("User cancelled"); });
            break;
        case Outcome::Deferred:
            Answer([purchase](Listener& listener) {
                listener.PurchaseCompleteAwaitingVerification(purchase.originalJson,
                                                              purchase.signature);
            });
            break;
    }
}

void GoogleBilling::ConsumeProduct(const std::string& sku) {
    std::optional<Purchase> consumed;
    {
        std::lock_guard lock(State().mutex);
        State().calls.push_back("consume " + sku);
        auto& owned = State().owned;
        // Finds the earliest entry for the product; with two owned purchases of it, one call
        // removes the first and leaves the second.
        auto it = std::find_if(owned.begin(), owned.end(),
                               [&](const Purchase& p) { return p.productId == sku; });
        if (it != owned.end()) {
            // Copied before the erase, which destroys the element or overwrites it with the next
            // one.
            consumed = *it;
            owned.erase(it);
        }
    }
    if (consumed)
        Answer([purchase = *consumed](Listener& listener) {
            listener.ConsumePurchaseSucceeded(purchase);
        });
    else
        Answer([sku](Listener& listener) { listener.ConsumePurchaseFailed("Not owned: " + sku); });
}

void GoogleBilling::SetCatalog(std::vector<Product> products) {
    std::lock_guard lock(State().mutex);
    State().catalog = std::move(products);
}

std::vector<GoogleBilling::Product> GoogleBilling::Catalog() {
    std::lock_guard lock(State().mutex);
    return State().catalog;
}

void GoogleBilling::SetSupported(bool supported) {
    std::lock_guard lock(State().mutex);
    State().supported = supported;
}

void GoogleBilling::ScriptOutcome(Outcome outcome) {
    std::lock_guard lock(State().mutex);
    State().outcomes.push_back(outcome);
}

void GoogleBilling::AddOwned(Purchase purchase) {
    std::lock_guard lock(State().mutex);
    State().owned.push_back(std::move(purchase));
}

std::vector<GoogleBilling::Purchase> GoogleBilling::Owned() {
    std::lock_guard lock(State().mutex);
    return State().owned;
}

void GoogleBilling::HoldAnswers(bool hold) { State().answers.Hold(hold); }

void GoogleBilling::DeliverHeld() { State().answers.DeliverHeld(); }

std::vector<std::string> GoogleBilling::Calls() {
    std::lock_guard lock(State().mutex);
    return State().calls;
}

// The catalog is left out on purpose of the contract: tests can set it once and reset between
// cases.
void GoogleBilling::Reset() {
    std::lock_guard lock(State().mutex);
    Record& record = State();
    record.owned.clear();
    record.outcomes.clear();
    record.answers.Reset();
    record.calls.clear();
    record.supported = true;
    record.started = false;
    // Numbering starts over, so the first purchase after a reset is "GPA.0000-1" again.
    record.purchases = 0;
}

}  // namespace town::platform
