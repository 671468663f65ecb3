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
    const std::optional<std::string> path =
        platform::FileSystem::JoinInside(platform::Folders::PersistentDataPath(), TRANSACTION_LOG);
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
