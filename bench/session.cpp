// The session's own share of a frame and its mailbox under contention. An empty frame
// (ProcessStateChanges plus OnUpdate with a game loaded and running and nothing due) beside the
// engine's bare frame (no scene objects), with the allocations of each; and four threads each
// posting and taking 10,000 mailbox values beside a bare mutex-guarded map doing the same.
#include "session/Session.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "CountedAllocations.h"
#include "LayerHooksAtStart.h"
#include "TempGameFolder.h"
#include "backend/core/CirrantInternal.h"
#include "content/StaticContentLoader.h"
#include "foundation/Dictionary.h"
#include "foundation/Value.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"

namespace {

using namespace town;

constexpr int kMailboxValues = 10'000;
// The keys a thread posts under: few enough that values replace one another.
constexpr int kKeysPerThread = 64;

// The smallest game state a game loads from.
DictPtr SmallState() {
    auto farm = Dictionary::Create();
    farm->Set("resources", List::Create());
    farm->Set("buildings", List::Create());
    auto playtime = Dictionary::Create();
    playtime->Set("level", 1);
    playtime->Set("wts_start", 0);
    playtime->Set("last", 0);
    playtime->Set("time_at", 0);
    auto state = Dictionary::Create();
    state->Set("farm", farm);
    state->Set("playtime", playtime);
    return state;
}

void ReportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_SessionEmptyFrame(benchmark::State& state) {
    bench::TempGameFolder folder("town-session");
    // Online, without asking the network interfaces.
    CirrantInternal::SetReachabilitySource([] { return true; });
    platform::Engine engine(std::make_shared<platform::FixedStepClock>(1.0 / 60.0));
    StaticContentLoader loader;
    auto player = std::make_shared<Player>("bench");
    Session session;
    session.SetTheGame(std::make_shared<Game>(
        nullptr, SmallState(), player, loader,
        std::make_unique<PersistedActionBuffer>(*player, std::vector<DictPtr>{}), nullptr));
    session.gameInitialized = true;
    // Warm: the first frames fill what the frame keeps.
    for (int i = 0; i < 10; ++i) {
        engine.RunFrame();
        session.ProcessStateChanges();
        session.OnUpdate();
    }
    const uint64_t before = bench::Allocations();
    for (auto _ : state) {
        session.ProcessStateChanges();
        session.OnUpdate();
    }
    ReportAllocations(state, before);
    CirrantInternal::SetReachabilitySource(nullptr);
}
BENCHMARK(BM_SessionEmptyFrame)->Unit(benchmark::kNanosecond);

void BM_EngineBareFrame(benchmark::State& state) {
    platform::Engine engine(std::make_shared<platform::FixedStepClock>(1.0 / 60.0));
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    const uint64_t before = bench::Allocations();
    for (auto _ : state) engine.RunFrame();
    ReportAllocations(state, before);
}
BENCHMARK(BM_EngineBareFrame)->Unit(benchmark::kNanosecond);

// The keys of the running thread, made before the timing.
std::vector<std::string> ThreadKeys(int thread) {
    std::vector<std::string> keys;
    for (int k = 0; k < kKeysPerThread; ++k)
        keys.push_back("reply_" + std::to_string(thread) + "_" + std::to_string(k));
    return keys;
}

void BM_SessionMailbox(benchmark::State& state) {
    static Session* session = nullptr;
    if (state.thread_index() == 0) session = new Session();
    const std::vector<std::string> keys = ThreadKeys(state.thread_index());
    int64_t taken = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMailboxValues; ++i) {
            const std::string& key = keys[static_cast<size_t>(i % kKeysPerThread)];
            session->AddAsyncResponse(key, Value(i), false);
            taken += session->CheckAsyncRequest(key).IsNull() ? 0 : 1;
        }
    }
    benchmark::DoNotOptimize(taken);
    state.SetItemsProcessed(state.iterations() * kMailboxValues);
    if (state.thread_index() == 0) {
        delete session;
        session = nullptr;
    }
}
BENCHMARK(BM_SessionMailbox)->Threads(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor: one lock and one map, nothing else.
struct BareMailbox {
    std::mutex lock;
    std::unordered_map<std::string, Value> values;

    void Post(const std::string& key, Value value) {
        std::lock_guard<std::mutex> guard(lock);
        values[key] = std::move(value);
    }
    Value Take(const std::string& key) {
        std::lock_guard<std::mutex> guard(lock);
        auto found = values.find(key);
        if (found == values.end()) return Value();
        Value taken = std::move(found->second);
        values.erase(found);
        return taken;
    }
};

void BM_BareMutexMap(benchmark::State& state) {
    static BareMailbox* mailbox = nullptr;
    if (state.thread_index() == 0) mailbox = new BareMailbox();
    const std::vector<std::string> keys = ThreadKeys(state.thread_index());
    int64_t taken = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMailboxValues; ++i) {
            const std::string& key = keys[static_cast<size_t>(i % kKeysPerThread)];
            mailbox->Post(key, Value(i));
            taken += mailbox->Take(key).IsNull() ? 0 : 1;
        }
    }
    benchmark::DoNotOptimize(taken);
    state.SetItemsProcessed(state.iterations() * kMailboxValues);
    if (state.thread_index() == 0) {
        delete mailbox;
        mailbox = nullptr;
    }
}
BENCHMARK(BM_BareMutexMap)->Threads(4)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
