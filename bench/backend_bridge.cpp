// The game-side bridge's costs: both conversions of a 1 MB game state between the game's
// dictionaries and the backend's, against one backend JSON write and parse of the same state;
// and one drain of the callback queue over 1,000 ready and 1,000 delayed entries, against a
// bare locked vector swap of as many entries.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/Value.h"
#include "services/sync/CallbackQueue.h"
#include "services/sync/KXJTCirrant.h"

namespace {

using namespace town;

// A game-state text of at least targetBytes: player fields, resources and placed buildings
// with ids, coordinates, timers, fractions, flags and texts with escapes.
std::string MakeGameState(size_t targetBytes) {
    std::mt19937_64 random(17);
    auto number = [&](int64_t low, int64_t high) {
        return std::to_string(low + static_cast<int64_t>(random() % (high - low + 1)));
    };
    std::string text = R"({"protocol_version":17,"name":"player \u2605 one","resources":{)";
    for (int i = 0; i < 40; ++i)
        text += (i ? "," : "") + ("\"resource_" + std::to_string(i) + "\":") + number(0, 999999);
    text += R"(},"buildings":[)";
    for (int i = 0; text.size() < targetBytes; ++i) {
        if (i) text += ",";
        text += "{\"id\":" + std::to_string(i) + ",\"type\":\"building_" + number(1, 400) +
                "\",\"x\":" + number(-60, 60) + ",\"y\":" + number(-60, 60) +
                ",\"level\":" + number(1, 20) + ",\"placed_at\":" + number(1600000000, 1800000000) +
                ",\"progress\":" + number(0, 3599) +
                ".25,\"flipped\":" + (random() % 2 ? "true" : "false") +
                ",\"name\":\"Caf\\u00e9 \\\"" + std::to_string(i) +
                "\\\"\\n\",\"timers\":{\"produce\":" + number(0, 86400) +
                ",\"boost\":" + number(0, 99) + ".5},\"stock\":[" + number(0, 5000) + "," +
                number(0, 5000) + "," + number(0, 5000) + "]}";
    }
    return text + "]}";
}

const std::string& GameStateText() {
    static const std::string text = MakeGameState(1 << 20);
    return text;
}

void BM_ConvertDictionary(benchmark::State& state) {
    const DictPtr game = Json::Parse(GameStateText()).AsDictionary();
    for (auto _ : state) benchmark::DoNotOptimize(KXJTCirrant::ConvertDictionary(game));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * GameStateText().size()));
}
BENCHMARK(BM_ConvertDictionary)->Unit(benchmark::kMillisecond);

void BM_ConvertDictionaryToGeneric(benchmark::State& state) {
    const auto dict = KXJTCirrant::ConvertDictionary(Json::Parse(GameStateText()).AsDictionary());
    for (auto _ : state) benchmark::DoNotOptimize(KXJTCirrant::ConvertDictionaryToGeneric(dict));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * GameStateText().size()));
}
BENCHMARK(BM_ConvertDictionaryToGeneric)->Unit(benchmark::kMillisecond);

// Baseline: the backend's own JSON writer and reader over the same state.
void BM_CirrantJsonWriteParse(benchmark::State& state) {
    const auto dict = CirrantJSON::jsonDecode(GameStateText(), nullptr);
    for (auto _ : state) {
        const std::string text = CirrantJSON::Write(*dict);
        benchmark::DoNotOptimize(CirrantJSON::jsonDecode(text, nullptr));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * GameStateText().size()));
}
BENCHMARK(BM_CirrantJsonWriteParse)->Unit(benchmark::kMillisecond);

constexpr int kEntries = 1000;

void BM_ProcessQueue(benchmark::State& state) {
    float now = 0.0f;
    CallbackQueue queue([&now] { return now; });
    int64_t calls = 0;
    JsonResponseHandler handler = [&calls](const DictPtr&, const Value&) { ++calls; };
    const DictPtr data = Dictionary::Create();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kEntries; ++i) {
            queue.QueueCallback(handler, data, Value());
            queue.QueueCallback(handler, data, 1.0f, Value());
        }
        now += 2.0f;  // every delayed entry is due
        state.ResumeTiming();
        queue.ProcessQueue();
    }
    if (calls != state.iterations() * 2 * kEntries) state.SkipWithError("entries left waiting");
    state.SetItemsProcessed(state.iterations() * 2 * kEntries);
}
BENCHMARK(BM_ProcessQueue)->Unit(benchmark::kMicrosecond);

// Baseline: the same number of handlers taken out of one locked vector by a swap and called.
void BM_LockedVectorSwap(benchmark::State& state) {
    struct Entry {
        JsonResponseHandler handler;
        DictPtr data;
        Value userData;
    };
    std::mutex lock;
    std::vector<Entry> entries;
    std::vector<Entry> taken;
    int64_t calls = 0;
    JsonResponseHandler handler = [&calls](const DictPtr&, const Value&) { ++calls; };
    const DictPtr data = Dictionary::Create();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 2 * kEntries; ++i) entries.push_back({handler, data, Value()});
        state.ResumeTiming();
        {
            std::lock_guard guard(lock);
            taken.swap(entries);
        }
        for (Entry& entry : taken) entry.handler(entry.data, entry.userData);
        taken.clear();
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * 2 * kEntries);
}
BENCHMARK(BM_LockedVectorSwap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
