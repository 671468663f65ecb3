#include "platform/services/AmazonPurchasing.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "platform/services/StandInAnswers.h"

namespace town::platform {

namespace {

struct Record {
    std::recursive_mutex mutex;
    StandInAnswers<AmazonPurchasing::Listener> answers;
    std::vector<AmazonPurchasing::Product> catalog;
    std::deque<std::string> purchaseStatuses;
    std::deque<std::string> productDataStatuses;
    std::optional<std::string> throwMessage;
    std::vector<std::string> calls;
    std::string userId = "amzn1.account.test";
    std::string marketplace = "US";
    int32_t requests = 0;
    int32_t receipts = 0;
};

Record& State() {
    static Record record;
    return record;
}

std::string NextRequestId() { return "request-" + std::to_string(++State().requests); }

std::string Next(std::deque<std::string>& scripted) {
    if (scripted.empty()) return "SUCCESSFUL";
    std::string status = scripted.front();
    scripted.pop_front();
    return status;
}

void Answer(std::function<void(AmazonPurchasing::Listener&)> call) {
    State().answers.Answer(std::move(call));
}

}  // namespace

void AmazonPurchasing::AddListener(Listener* listener) { State().answers.Add(listener); }

void AmazonPurchasing::RemoveListener(Listener* listener) { State().answers.Remove(listener); }

std::string AmazonPurchasing::GetUserData() {
    UserData data;
    {
        std::lock_guard lock(State().mutex);
        State().calls.push_back("userData");
        data = {NextRequestId(), State().userId, State().marketplace, "SUCCESSFUL"};
    }
    Answer([data](Listener& listener) { listener.OnUserData(data); });
    return data.requestId;
}

std::string AmazonPurchasing::GetProductData(const std::vector<std::string>& skus) {
    ProductData data;
    {
        std::lock_guard lock(State().mutex);
        std::string ids;
        for (const std::string& sku : skus) ids += (ids.empty() ? "" : ",") + sku;
        State().calls.push_back("productData " + ids);
        if (State().throwMessage) {
            const std::string message = *State().throwMessage;
            State().throwMessage.reset();
            throw std::runtime_error(message);
        }
        data.requestId = NextRequestId();
        data.status = Next(State().productDataStatuses);
        for (const Product& product : State().catalog)
            if (std::find(skus.begin(), skus.end(), product.sku) != skus.end())
                data.products[product.sku] = product;
    }
    Answer([data](Listener& listener) { listener.OnProductData(data); });
    return data.requestId;
}

std::string AmazonPurchasing::Purchase(const std::string& sku) {
    PurchaseResponse response;
    {
        std::lock_guard lock(State().mutex);
        State().calls.push_back("purchase " + sku);
        response.requestId = NextRequestId();
        response.status = Next(State().purchaseStatuses);
        response.userId = State().userId;
        if (response.status == "SUCCESSFUL")
            response.receipt = {sku, "receipt-" + std::to_string(++State().receipts)};
    }
    Answer([response](Listener& listener) { listener.OnPurchase(response); });
    return response.requestId;
}

std::string AmazonPurchasing::GetPurchaseUpdates(bool /*reset*/) {
    PurchaseUpdates updates;
    {
        std::lock_guard lock(State().mutex);
        State().calls.push_back("updates");
        updates = {NextRequestId(), "SUCCESSFUL", {}};
    }
    Answer([updates](Listener& listener) { listener.OnPurchaseUpdates(updates); });
    return updates.requestId;
}

void AmazonPurchasing::NotifyFulfillment(const std::string& receiptId, const std::string& result) {
    std::lock_guard lock(State().mutex);
    State().calls.push_back("fulfil " + receiptId + " " + result);
}

void AmazonPurchasing::SetCatalog(std::vector<Product> products) {
    std::lock_guard lock(State().mutex);
    State().catalog = std::move(products);
}

void AmazonPurchasing::SetUser(const std::string& userId, const std::string& marketplace) {
    std::lock_guard lock(State().mutex);
    State().userId = userId;
    State().marketplace = marketplace;
}

void AmazonPurchasing::ScriptPurchaseStatus(const std::string& status) {
    std::lock_guard lock(State().mutex);
    State().purchaseStatuses.push_back(status);
}

void AmazonPurchasing::ScriptProductDataStatus(const std::string& status) {
    std::lock_guard lock(State().mutex);
    State().productDataStatuses.push_back(status);
}

void AmazonPurchasing::ThrowOnProductData(const std::string& message) {
    std::lock_guard lock(State().mutex);
    State().throwMessage = message;
}

void AmazonPurchasing::HoldAnswers(bool hold) { State().answers.Hold(hold); }

void AmazonPurchasing::DeliverHeld() { State().answers.DeliverHeld(); }

std::vector<std::string> AmazonPurchasing::Calls() {
    std::lock_guard lock(State().mutex);
    return State().calls;
}

void AmazonPurchasing::Reset() {
    std::lock_guard lock(State().mutex);
    Record& record = State();
    record.purchaseStatuses.clear();
    record.productDataStatuses.clear();
    record.throwMessage.reset();
    record.answers.Reset();
    record.calls.clear();
    record.userId = "amzn1.account.test";
    record.marketplace = "US";
    record.requests = 0;
    record.receipts = 0;
}

}  // namespace town::platform
