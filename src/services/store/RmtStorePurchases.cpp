// The purchase road of the real-money store: recording a completed platform purchase, sending
// it to the backend, crediting it and clearing it from the log.
#include <exception>
#include <utility>

#include "backend/calls/CirrantPurchasable.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "services/store/MVBilling.h"
#include "services/store/RmtStore.h"
#include "services/store/RmtStoreHandleProductsDelegate.h"
#include "services/store/RmtTransactionLog.h"
#include "services/store/StoreSessionService.h"
#include "services/sync/KXSettings.h"
#include "services/web/MVServer.h"

namespace town {

namespace {

StoreSessionService* SessionAccess() { return ServiceRegistry<StoreSessionService>::Installed(); }

// A null dictionary reads like one without the key, so callers can pass a record or an event's
// results unchecked.
const Value* Entry(const DictPtr& dict, const char* key) {
    return dict ? dict->Find(key) : nullptr;
}

// A missing key, a value that is not text and an empty text all come back as empty, so callers
// test for empty alone; a number is not converted.
std::string TextOf(const DictPtr& dict, const char* key) {
    const Value* value = Entry(dict, key);
    return value && value->IsString() ? value->AsString() : std::string();
}

bool HasText(const DictPtr& dict, const char* key) {
    const Value* value = Entry(dict, key);
    return value && value->IsString() && !value->AsString().empty();
}

// The record as the log lines show it: receipts and signatures stay out of the log.
std::string Printable(const DictPtr& record) {
    if (!record) return "null";
    // The copy is what gets masked; masking the record itself would put "<hidden>" in place of the
    // receipt still to be sent to the backend.
    DictPtr shown = std::make_shared<Dictionary>(*record);
    for (const char* secret : {"receipt", "pro_signiture", "pro_data"})
        if (shown->ContainsKey(secret)) shown->Set(secret, Value("<hidden>"));
    return Json::Write(Value(shown));
}

std::string PrintableValue(const std::string& key, const Value& value) {
    if (key == "receipt") return "<hidden>";
    return value.IsString() ? value.AsString() : Json::Write(value);
}

// A resource the game does not know has bought nothing yet.
int32_t AmountPurchased(const ResourceManager* resources, int32_t resource) {
    if (!resources) return 0;
    auto it = resources->Resources().find(resource);
    return it != resources->Resources().end() && it->second ? it->second->AmountPurchased() : 0;
}

// Gives the dictionary form that Cost::FromDict reads back in PurchasedTotals. Keys are text, so
// 150 of resource 2 becomes {"2": 150}; a null cost gives an empty dictionary, not null.
DictPtr CostDict(const CostPtr& cost) {
    DictPtr dict = Dictionary::Create();
    if (!cost || !cost->ResourceAmounts()) return dict;
    for (const auto& [resource, amount] : *cost->ResourceAmounts())
        dict->Set(std::to_string(resource), Value(amount));
    return dict;
}

}  // namespace

// Only notes the product; StartRmtPurchase reads it later and ClearTransaction forgets it. The
// raised flag already holds back CheckPendingTransactions, so waiting records are not resent in
// the middle of a new purchase.
void RmtStore::OpenTransaction(const std::string& productId) {
    txProductId = productId;
    IsPurchasing = true;
}

// Needs OpenTransaction first: the product id comes from this store, even when readiness is asked
// of the session's store.
void RmtStore::StartRmtPurchase(Session& session) {
    MVUtils::DebugLog(Value("Purchasing product: " + txProductId.value_or("null")));
    StoreSessionService* access = SessionAccess();
    RmtStore* store = access ? access->StoreOf(session) : nullptr;
    if (!store) store = this;
    if (!store->RmtReady() || !txProductId) {
        MVUtils::DebugLog(Value("Skipping premium purchase, since premium is not supported"));
        return;
    }
    IsPurchasing = true;
    MVBilling::StartRmtPurchase(*txProductId);
}

// Turns the platform's message into a log record in a strict order: find the offer, fix the
// totals, write the line, add it to the pending records, announce it. True means the line is on
// the disk, not that the backend accepted the purchase or that anything was credited.
bool RmtStore::RecordPurchaseCompleted(const DictPtr& purchaseInfo, Session& session) {
    bool recorded = false;
    try {
        const std::string productId = TextOf(purchaseInfo, "productId");
        const std::string receipt = TextOf(purchaseInfo, "receipt");
        // Without an id of its own a purchase takes its receipt's, which is unique per purchase:
        // two purchases of one product under the product id would clear each other's line.
        std::string transactionId = TextOf(purchaseInfo, "transactionId");
        if (transactionId.empty()) transactionId = receipt.empty() ? productId : receipt;
        StoreSessionService* access = SessionAccess();
        const std::string playerId = access ? access->PlayerIdOf(session) : std::string();

        auto offer = cirrantProducts.find(productId);
        if (offer == cirrantProducts.end() || !offer->second) {
            MVUtils::ErrorLog(Value("missing offer " + productId));
            return false;
        }
        const CirrantPurchasable& product = *offer->second;
        // The resource number doubles as a key: an offer of 50 of resource 2 gives type "2" and
        // data {"2": 50}.
        const std::string type = std::to_string(product.ResourceType());
        DictPtr data = Dictionary::Create();
        data->Set(type, Value(product.Amount()));

        DictPtr record = Dictionary::Create();
        record->Set("transactionId", Value(transactionId));
        record->Set("productId", Value(productId));
        record->Set("playerId", Value(playerId));
        record->Set("receipt", Value(receipt));
        record->Set("data", Value(data));
        record->Set("type", Value(type));
        if (HasText(purchaseInfo, "userId"))
            record->Set("userId", Value(TextOf(purchaseInfo, "userId")));
        // The totals this purchase will set, fixed now and kept in the line: a resend after a
        // restart must set the same ones, not totals that already hold the purchase.
        PurchasedTotals(session, record);

        // The line is on the disk before anything is announced: a kill from here on leaves the
        // purchase in the log, sent again at the next start.
        const std::optional<std::string> line = RmtTransactionLog::ToLine(record);
        // ToLine gives none when the receipt cannot be protected, and Append fails when the file
        // cannot be opened, written, flushed or closed. Either way nothing is announced and the
        // record does not join the pending ones.
        if (!line || !RmtTransactionLog::Append(TRANSACTION_LOG(), *line)) {
            MVUtils::ErrorLog(Value("Could not write the transaction log for " + productId));
            return false;
        }
        // Set before the announcements: should a listener throw, the method still returns true,
        // because the line is written and the purchase can be sent again.
        recorded = true;
        pendingTransactions->Set(transactionId, Value(record));
        MVUtils::DebugLog(Value("json for purchase: " + Printable(record)));

        OnPurchaseResponseReceived(record, Value());
        OnPurchaseReceiptReceived(record, Value());
        if (access) access->RestartTransactionMonitor(session);
    } catch (const std::exception& e) {
        CirrantDebug::Log(std::string(e.what()) + "\n", CirrantDebug::LogType::Error);
    }
    return recorded;
}

// Totals are absolute, not increments: with 100 of resource 2 already purchased and a record for
// 50 more, the cost is 150. It is stored in the record under "cost", and a later call returns that
// 150 even when the resources already hold it; adding again would give 200.
CostPtr RmtStore::PurchasedTotals(Session& session, const DictPtr& record) {
    if (const Value* kept = Entry(record, "cost"); kept && kept->IsDictionary())
        return Cost::FromDict(kept->AsDictionary());
    const Value* data = Entry(record, "data");
    CostPtr cost = Cost::FromDict(data && data->IsDictionary() ? data->AsDictionary() : nullptr);
    StoreSessionService* access = SessionAccess();
    ResourceManager* resources = access ? access->ResourcesOf(session) : nullptr;
    auto totals = std::make_shared<AmountMap>();
    if (cost && cost->ResourceAmounts()) {
        for (const auto& [resource, amount] : *cost->ResourceAmounts()) {
            (*totals)[resource] = amount + AmountPurchased(resources, resource);
        }
    }
    CostPtr result = std::make_shared<Cost>(totals);
    record->Set("cost", Value(CostDict(result)));
    return result;
}

// Sends one recorded purchase to the backend for validation and credits nothing itself. No step
// here takes the record out of the pending ones or the log; that is left to ClearTransaction.
void RmtStore::HandlePurchaseResponse(Session& session, const StoreEventArgs& args) {
    IsPurchasing = false;
    const DictPtr& record = args.results;
    if (!record) return;
    if (MVServer::IsNetworkError(record)) {
        MVUtils::ErrorLog(Value("Network access is required to complete RMT"));
        OnPurchaseError(record, Value());
        return;
    }
    for (const auto& entry : *record)
        MVUtils::DebugLog(
            Value("key:" + entry.first + " value:" + PrintableValue(entry.first, entry.second)));

    const std::string productId = TextOf(record, "productId");
    auto offer = cirrantProducts.find(productId);
    if (offer == cirrantProducts.end() || !offer->second) {
        // The backend's product list has not come (yet): the record waits for a later check.
        if (unknownProductsLogged_.insert(productId).second)
            MVUtils::ErrorLog(Value("Pending transaction for unknown product: " + productId));
        return;
    }

    const std::string transactionId = TextOf(record, "transactionId");
    // Must be read before PurchasedTotals, which puts "cost" into the record; afterwards every
    // record would seem to have had it.
    const bool hadTotals = Entry(record, "cost") != nullptr;
    const CostPtr totals = PurchasedTotals(session, record);
    if (!hadTotals) {
        // An older line without its totals: keep the ones computed now for every later resend.
        std::vector<std::string> lines =
            RmtTransactionLog::ReadLines(TRANSACTION_LOG()).value_or(std::vector<std::string>());
        for (std::string& line : lines) {
            // A line whose id cannot be read compares unequal too and is written back with its
            // text unchanged.
            if (RmtTransactionLog::TransactionIdOf(line) != transactionId) continue;
            if (std::optional<std::string> updated = RmtTransactionLog::ToLine(record))
                line = *updated;
        }
        RmtTransactionLog::Rewrite(TRANSACTION_LOG(), lines);
    }

    std::string receipt = TextOf(record, "receipt");
    std::erase_if(receipt, [](char c) { return c == '\r' || c == '\n'; });
    // These values go with the request's context, so the answer can be matched to its transaction
    // and totals without a lookup in this store. "sale_tag" is empty when the record has none.
    auto passthrough = std::make_shared<CirrantDictionary>();
    passthrough->setValue(std::make_shared<CirrantValue>(transactionId), "transaction_id");
    passthrough->setValue(std::make_shared<CirrantValue>(TextOf(record, "sale_tag")), "sale_tag");
    passthrough->setValue(std::make_shared<CirrantValue>(productId), "productId");
    passthrough->setValue(std::make_shared<CirrantValue>(receipt), "receipt");
    auto cost = std::make_shared<CirrantDictionary>();
    for (const auto& [resource, total] : *totals->ResourceAmounts())
        cost->setValue(std::make_shared<CirrantValue>(total), std::to_string(resource));
    passthrough->setValue(cost, "cost");

    Cirrant::ValidatePurchasableReciept(
        receipt, offer->second, GetStoreName(), KXSettings::UseProductionIAP(),
        TextOf(record, "userId"),
        HandleProductsDelegate::CreateDelegate(&session, "ValidatePurchasableReciept", nullptr,
                                               passthrough));
}

// Credits a purchase by setting the given amounts in the live resources and in the saved game
// state, then closes the transaction. False means the store was not ready: nothing was changed and
// the record remains for a later attempt.
bool RmtStore::ApplyRmtPurchase(Session& session, const CostPtr& data, const std::string& sale_tag,
                                const std::string& transactionId) {
    if (!RmtReady()) {
        MVUtils::WarningLog(Value("Failed to apply premium purchase, since premium is not ready"));
        return false;
    }
    StoreSessionService* access = SessionAccess();
    Game* game = access ? access->GameOf(session) : nullptr;
    ResourceManager* resources = access ? access->ResourcesOf(session) : nullptr;
    // No premium currency is spent; the zero spend still reaches the currency's triggers.
    if (game && resources)
        resources->PurchaseResourcesWithHardCurrency(0, std::make_shared<Cost>(), *game);
    if (resources) resources->SetPurchasedResources(data);
    // The writer borrows data and sale_tag by reference, so it has to run before this method
    // returns and must not be kept.
    if (access)
        access->LockedGameStateChange(session, [&data, &sale_tag](const DictPtr& gameState) {
            ResourceManager::ApplyPurchasesToGameState(data, gameState);
            const Value* farm = gameState ? gameState->Find("farm") : nullptr;
            if (farm && farm->IsDictionary())
                farm->AsDictionary()->Set("last_action", Value(sale_tag));
        });
    // Comes last, so that a stop before this point leaves the line in the log and the purchase is
    // sent again. As the amounts are totals, a second pass sets the same values.
    ClearTransaction(transactionId);
    return true;
}

// Closes a transaction in the pending records, the log file and the billing layer. An id missing
// from the first two is only noted and the rest still happens. Lines that share the id all go
// together.
void RmtStore::ClearTransaction(const std::string& transactionId) {
    if (!pendingTransactions->Remove(transactionId))
        MVUtils::DebugLog(
            Value("Did not find transaction for id: " + transactionId + " in in-memory log"));
    const std::string path = TRANSACTION_LOG();
    std::vector<std::string> lines =
        RmtTransactionLog::ReadLines(path).value_or(std::vector<std::string>());
    std::vector<std::string> kept;
    kept.reserve(lines.size());
    // An unreadable line gives no id, which differs from any text, so it is kept rather than
    // dropped with the cleared one.
    for (std::string& line : lines)
        if (RmtTransactionLog::TransactionIdOf(line) != transactionId)
            kept.push_back(std::move(line));
    // Moving strings out of the list does not change its count, so equal sizes mean that no line
    // matched and the file is left alone. A log that cannot be read counts as zero lines and ends
    // here too.
    if (kept.size() == lines.size())
        MVUtils::DebugLog(
            Value("Did not find transaction for id: " + transactionId + " in on-disk log"));
    else if (!RmtTransactionLog::Rewrite(path, kept))
        MVUtils::ErrorLog(Value("Could not rewrite the transaction log for " + transactionId));
    MVBilling::CompleteRmtPurchase(transactionId);
    MVUtils::DebugLog(Value("Closed transaction for " + transactionId));
    txProductId.reset();
}

void RmtStore::CheckPendingTransactions() {
    if (IsPurchasing) return;
    CirrantDebug::Log("Checking pending transactions");
    // A reply may clear records while the check walks them: walk a copy.
    std::vector<DictPtr> records;
    records.reserve(pendingTransactions->Count());
    for (const auto& entry : *pendingTransactions)
        if (entry.second.IsDictionary()) records.push_back(entry.second.AsDictionary());
    for (const DictPtr& record : records) OnPurchaseResponseReceived(record, Value());
}

// Routes a purchase message by its "state", matched letter for letter. Only "completed" is
// recorded; a state that is missing, unknown or not text is announced as an error, and so is a
// null message.
void RmtStore::HandlePurchaseUpdate(Session& session, const StoreEventArgs& args) {
    const DictPtr& message = args.results;
    MVUtils::DebugLog(Value("Got purchase update: " + Printable(message)));
    const std::string state = TextOf(message, "state");
    if (state == "started") return;
    if (state == "completed") {
        RecordPurchaseCompleted(message, session);
    } else if (state == "defered") {
        OnPurchaseDefered(message, Value());
    } else {
        OnPurchaseError(message, Value());
        IsPurchasing = false;
    }
}

}  // namespace town
