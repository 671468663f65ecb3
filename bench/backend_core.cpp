// The library core's cost: an enciphered module call up to the queue (envelope, RC4, Base64) at
// 100 KB and 1 MB, IsOnline from its cache against one reachability test, and writing a request's
// credentials with the live token entry of the shared call data against a stored text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantModule.h"
#include "backend/transport/ZCQueueTools.h"
#include "backend/transport/ZCWebQueue.h"
#include "platform/services/InterfaceReachability.h"

namespace {

using namespace town;

class BenchSecretModule : public CirrantModule {
  public:
    BenchSecretModule() { encryptedCall = true; }
    std::string ModuleName() override { return "benchSecret"; }
};

// A session key in use, as after a handshake; the module registered once.
void PrepareCore() {
    static const bool done = [] {
        CirrantInternal& core = *CirrantInternal::instance();
        CirrantInternalProperties::SecureCommunication(true);
        CirrantInternal::WEB_SDK = "http://127.0.0.1:9/api";
        core.CirrantData()->setValue(std::make_shared<CirrantValue>("G1"), "gameId");
        core.RegisterModule(std::make_shared<BenchSecretModule>());
        return true;
    }();
    (void)done;
    auto encryption = std::make_shared<CirrantEncryption>("rc4-128");
    encryption->SetEncryptionKey(CirrantEncryption::Bytes(16, 0x5a));
    encryption->StartUsingEncryption();
    CirrantEncryption::SetSID("S1");
    CirrantInternal::Encryption(encryption);
}

void BM_EncipheredCallModule(benchmark::State& state) {
    PrepareCore();
    CirrantInternal& core = *CirrantInternal::instance();
    auto data = std::make_shared<CirrantDictionary>();
    data->addValue(
        std::make_shared<CirrantValue>(std::string(static_cast<size_t>(state.range(0)), 'q')),
        "payload");
    for (auto _ : state) {
        bool called = core.CallModule("benchSecret", data, std::make_shared<CirrantContext>());
        benchmark::DoNotOptimize(called);
        state.PauseTiming();
        core.WebQueue()->ClearConnections();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncipheredCallModule)
    ->Arg(100 * 1024)
    ->Arg(1024 * 1024)
    ->Unit(benchmark::kMillisecond);

void BM_IsOnlineCached(benchmark::State& state) {
    CirrantInternal::IsOnline();
    for (auto _ : state) benchmark::DoNotOptimize(CirrantInternal::IsOnline());
}
BENCHMARK(BM_IsOnlineCached)->Unit(benchmark::kNanosecond);

void BM_ReachabilityTest(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::InterfaceReachability::HasUsableAddress());
}
BENCHMARK(BM_ReachabilityTest)->Unit(benchmark::kMicrosecond);

// live 1: the shared data's token entry, read from the player's user data at each write; live 0:
// the same token as a stored text.
void BM_WriteRequestWithToken(benchmark::State& state) {
    CirrantInternal& core = *CirrantInternal::instance();
    auto user = std::make_shared<CirrantDictionary>();
    user->addValue(std::make_shared<CirrantValue>("0123456789abcdef0123456789abcdef"), "authToken");
    user->addValue(std::make_shared<CirrantValue>("bench"), "tag");
    core.UpdatePlayerData(user, true);
    std::shared_ptr<CirrantObjectBase> token =
        state.range(0) != 0 ? core.CirrantData()->objectWithKey("authToken")
                            : std::make_shared<CirrantValue>(core.Player()->AuthToken());
    for (auto _ : state) {
        auto credentials = std::make_shared<CirrantDictionary>();
        credentials->addValue(token, "authToken");
        auto text = ZCQueueTools::CreateJsonMessage("action", "retrieveUserProfile", std::nullopt,
                                                    credentials);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteRequestWithToken)->ArgName("live")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
