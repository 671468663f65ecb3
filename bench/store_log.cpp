// The store's transaction log: recording a purchase and clearing it again with 100 purchases
// pending, against a bare append, sync and atomic rewrite of the same bytes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "LayerHooksAtStart.h"
#include "TempGameFolder.h"
#include "backend/calls/CirrantPurchasable.h"
#include "backend/data/CirrantDictionary.h"
#include "foundation/Json.h"
#include "platform/services/FileSystem.h"
#include "platform/services/FileWriteStream.h"
#include "platform/services/SecureKeyStore.h"
#include "services/store/RmtStore.h"
#include "services/store/RmtTransactionLog.h"
#include "session/Session.h"
#include "session/SessionStartup.h"

namespace {

using namespace town;

constexpr int kPending = 100;

DictPtr PurchaseInfo(int n) {
    return Json::Parse("{\"transactionId\":\"GPA.3372-" + std::to_string(n) +
                       "\",\"productId\":\"gems_small\",\"receipt\":\"token-" + std::to_string(n) +
                       "-abcdefghijklmnopqrstuvwxyz0123456789\"}")
        .AsDictionary();
}

// A store with a log of kPending recorded purchases, whose events have a listener each, so that
// no send to the backend and no missing-handler line is measured.
struct LoggedStore {
    explicit LoggedStore(bench::TempGameFolder& folder) : session(std::make_unique<Session>()) {
        platform::SecureKeyStore::SetKeyPath((folder.Root() / "keys/install.key").string());
        RmtStore::SetTRANSACTION_LOG((folder.Root() / "data/txn.json").string());
        platform::FileSystem::WriteAllText(RmtStore::TRANSACTION_LOG(), "");
        store = RmtStore::LoadFromFilesystem(true);
        store->cirrantProducts["gems_small"] = std::make_shared<CirrantPurchasable>(
            std::make_shared<CirrantDictionary>(std::string_view(
                R"({"productId":"gems_small","amount":100,"resourceType":"2","usdPrice":5})")));
        auto quiet = RmtStore::StoreEventHandler([](RmtStore&, const RmtStore::StoreEventArgs&) {});
        store->PurchaseResponseReceived.add(quiet);
        store->PurchaseReceiptReceived.add(quiet);
        for (int n = 0; n < kPending; ++n)
            store->RecordPurchaseCompleted(PurchaseInfo(n), *session);
    }
    ~LoggedStore() {
        RmtStore::SetTRANSACTION_LOG("");
        platform::SecureKeyStore::SetKeyPath("");
    }
    std::unique_ptr<Session> session;
    std::shared_ptr<RmtStore> store;
};

void BM_RecordAndClear(benchmark::State& state) {
    bench::TempGameFolder folder("town-store-log");
    LoggedStore logged(folder);
    int n = kPending;
    for (auto _ : state) {
        const DictPtr info = PurchaseInfo(n++);
        logged.store->RecordPurchaseCompleted(info, *logged.session);
        logged.store->ClearTransaction(info->Get("transactionId").AsString());
    }
    state.counters["log_bytes"] = static_cast<double>(
        platform::FileSystem::ReadAllText(RmtStore::TRANSACTION_LOG()).value_or("").size());
}
BENCHMARK(BM_RecordAndClear)->Unit(benchmark::kMicrosecond);

// The same file work with nothing around it: the line appended and synced, then the other
// lines written to a temporary file, synced and renamed over the log.
void BM_BareAppendSyncRename(benchmark::State& state) {
    bench::TempGameFolder folder("town-store-bare");
    LoggedStore logged(folder);
    const std::string path = RmtStore::TRANSACTION_LOG();
    const std::vector<std::string> kept = *RmtTransactionLog::ReadLines(path);
    std::string keptText;
    for (const std::string& line : kept) keptText += line + "\n";
    const std::string line = kept.front() + "\n";
    for (auto _ : state) {
        auto file = platform::FileWriteStream::Open(path, platform::FileWriteStream::Mode::Append);
        file->Write({reinterpret_cast<const uint8_t*>(line.data()), line.size()});
        file->Flush();
        file->Close();
        platform::FileSystem::WriteFileAtomic(path, std::string_view(keptText));
    }
}
BENCHMARK(BM_BareAppendSyncRename)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The session the store is handed is made with the prepared start-up: no scene, no content.
    town::SessionStartup::SetCurrent(town::SessionStartup::Prepared());
    return town::bench::RunWithLayerHooks(argc, argv);
}
