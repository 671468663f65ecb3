#include "services/store/RmtStore.h"

#include <memory>
#include <sstream>
#include <vector>

#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantContext.h"
#include "backend/transport/CirrantDelegate.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "services/store/RmtStoreHandleProductsDelegate.h"
#include "services/sync/KXSettings.h"

namespace town {

namespace {

// The purchase history's answer: it only marks the history as arrived, for the store while it
// lives.
class PurchaseHistoryDelegate : public CirrantDelegate {
  public:
    explicit PurchaseHistoryDelegate(std::weak_ptr<RmtStore> store) : store_(std::move(store)) {}
    void OnRetrievePurchases(bool success, const ErrorPtr& /*error*/,
                             const std::vector<std::shared_ptr<CirrantPurchase>>& /*purchases*/,
                             const ContextPtr& /*context*/) override {
        if (!success) return;
        if (std::shared_ptr<RmtStore> store = store_.lock()) store->receivedPurchaseInfo = true;
    }

  private:
    std::weak_ptr<RmtStore> store_;
};

}  // namespace

std::shared_ptr<RmtStore> RmtStore::LoadFromFilesystem(bool rmtEnabled) {
    DictPtr pending = Dictionary::Create();
    const std::optional<std::string> path = platform::FileSystem::JoinInside(
        platform::Folders::PersistentDataPath(), kTransactionLogName);
    if (path) {
        if (!platform::FileSystem::FileExists(*path)) platform::FileSystem::WriteAllText(*path, "");
        std::istringstream lines(platform::FileSystem::ReadAllText(*path).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            Value parsed;
            if (line.empty() || !Json::TryParse(line, parsed) || !parsed.IsDictionary()) continue;
            const DictPtr record = parsed.AsDictionary();
            const Value& id = record->Get("transactionId");
            if (id.IsString()) pending->Set(id.AsString(), parsed);
        }
    }
    return std::make_shared<RmtStore>(rmtEnabled, std::move(pending));
}

RmtStore::RmtStore(bool rmtEnabled, DictPtr pendingTransactions)
    : rmtEnabled(rmtEnabled), pendingTransactions(std::move(pendingTransactions)) {}

std::string RmtStore::TRANSACTION_LOG() { return {}; }
void RmtStore::SetTRANSACTION_LOG(std::string /*path*/) {}
void RmtStore::OpenTransaction(const std::string& productId) {
    txProductId = productId;
    IsPurchasing = true;
}
void RmtStore::StartRmtPurchase(Session& /*session*/) {}
bool RmtStore::RecordPurchaseCompleted(const DictPtr& /*purchaseInfo*/, Session& /*session*/) {
    return false;
}
void RmtStore::ApplyRmtPurchases(Session& /*session*/, const CostPtr& /*purchasedTotals*/) {}
bool RmtStore::ApplyRmtPurchase(Session& /*session*/, const CostPtr& /*data*/,
                                const std::string& /*sale_tag*/,
                                const std::string& /*transactionId*/) {
    return false;
}
void RmtStore::ClearTransaction(const std::string& /*transactionId*/) {}
bool RmtStore::LoadRmtProductInfo(const Catalog* /*catalog*/, const DictPtr& /*raw*/) {
    return false;
}
bool RmtStore::LoadRmtProductInfo(
    const std::vector<std::shared_ptr<CirrantPurchasable>>* /*products*/) {
    return false;
}
void RmtStore::OnProductInfoReceived(const DictPtr&, const Value&) {}
void RmtStore::OnPurchaseUpdateReceived(const DictPtr&, const Value&) {}
void RmtStore::OnPurchaseReceiptReceived(const DictPtr&, const Value&) {}
void RmtStore::OnPurchaseResponseReceived(const DictPtr&, const Value&) {}
void RmtStore::OnGetProductInfoResponseReceived(const DictPtr&, const Value&) {}
void RmtStore::OnPurchaseInfoReceived(const DictPtr&, const Value&) {}
void RmtStore::OnPurchaseError(const DictPtr&, const Value&) {}
void RmtStore::OnPurchaseDefered(const DictPtr&, const Value&) {}
void RmtStore::HandleProductInfo(Session&, const StoreEventArgs&) {}
void RmtStore::HandlePurchaseUpdate(Session&, const StoreEventArgs&) {}
void RmtStore::HandlePurchaseResponse(Session&, const StoreEventArgs&) {}
void RmtStore::HandleGetProductInfoResponse(Session&, const StoreEventArgs&) {}
void RmtStore::HandlePurchaseInfo(Session&, const StoreEventArgs&) {}

void RmtStore::StoreEvent::add(const StoreEventHandler& handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.push_back(handler);
}
void RmtStore::StoreEvent::remove(const StoreEventHandler&) {}
void RmtStore::StoreEvent::Clear() {}
bool RmtStore::StoreEvent::HasHandlers() const { return false; }
bool RmtStore::StoreEvent::Raise(RmtStore&, const DictPtr&) const { return false; }

void RmtStore::Init(Session& /*session*/) { MVUtils::DebugLog(Value("Initializing RMT Store")); }

void RmtStore::Start() {}

void RmtStore::GetPurchases(Session& /*session*/) {
    auto context = std::make_shared<CirrantContext>("GetPurchases");
    context->SetResponder(std::make_shared<PurchaseHistoryDelegate>(weak_from_this()));
    Cirrant::RequestPurchases(GetStoreName(), context);
}

std::string RmtStore::GetStoreName() { return KXSettings::StoreName().value_or(std::string()); }

bool RmtStore::PreloadRmtProducts(Session& /*session*/) {
    Cirrant::RequestProducts(GetStoreName(), "en",
                             std::make_shared<CirrantContext>("RequestProducts"));
    return true;
}

void RmtStore::Reset(Session& /*session*/) {
    txProductId.reset();
    IsPurchasing = false;
    receivedProductInfo = false;
    receivedPurchaseInfo = false;
}

void RmtStore::CheckPendingTransactions() {
    if (IsPurchasing) return;
    CirrantDebug::Log("Checking pending transactions");
}

}  // namespace town
