// Backend JSON parse plus write on generated game-state texts and a 10,000-key object, with
// nlohmann::ordered_json parse plus dump of the same texts as the baseline.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantNullValue.h"
#include "backend/data/CirrantValue.h"

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
// Set only when the header is found, so the file still builds without the library and then simply
// lacks the three baseline benchmarks.
#define TOWN_HAVE_NLOHMANN 1
#endif

namespace {

using namespace town;

// The deduced type selects the CirrantValue constructor, so the caller's argument type matters: a
// plain int, an int64_t, a double, a bool and a text are passed on as they are. A string literal
// arrives as a const char pointer.
template <typename T>
std::shared_ptr<CirrantValue> V(T value) {
    return std::make_shared<CirrantValue>(value);
}

// One placed building of a saved town: ids, coordinates, timers, texts with escapes.
std::shared_ptr<CirrantDictionary> MakeBuilding(std::mt19937_64& random, int index) {
    // Both ends are included, and low must not exceed high. For -60 to 60 the span is 121, so a
    // draw of 125 leaves 4 and gives -56. The standard fixes the engine's output but not that of
    // its distributions, so plain arithmetic keeps the texts equal across standard libraries.
    auto uniform = [&](int64_t low, int64_t high) {
        return low + static_cast<int64_t>(random() % static_cast<uint64_t>(high - low + 1));
    };
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2 to the power
    // -53; the result is at least 0 and always below 1.
    auto real = [&] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };

    // Each draw stands in its own statement, which fixes their order. Adding, removing or moving
    // one changes the later values of the text, and results then no longer compare with earlier
    // runs.
    auto building = std::make_shared<CirrantDictionary>();
    building->addValue(V(index), "id");
    building->addValue(V("building_" + std::to_string(uniform(1, 400))), "type");
    building->addValue(V(uniform(-60, 60)), "x");
    building->addValue(V(uniform(-60, 60)), "y");
    building->addValue(V(uniform(1, 20)), "level");
    building->addValue(V(uniform(1600000000, 1800000000)), "placed_at");
    building->addValue(V(real() * 3600.0), "progress");
    building->addValue(V(uniform(0, 1) == 1), "flipped");
    building->addValue(std::make_shared<CirrantNullValue>(), "owner");
    // The name holds raw UTF-8 bytes, quotes and a line break, so the writer has characters to
    // escape and the parser has escapes to undo.
    building->addValue(V("Caf\xC3\xA9 \"" + std::to_string(index) + "\"\n"), "name");

    auto timers = std::make_shared<CirrantDictionary>();
    timers->addValue(V(uniform(0, 86400)), "produce");
    timers->addValue(V(real() * 100.0), "boost");
    building->addValue(timers, "timers");

    auto stock = std::make_shared<CirrantArray<>>();
    for (int i = 0; i < 6; ++i) stock->addObject(V(uniform(0, 5000)));
    building->addValue(stock, "stock");
    return building;
}

// A game-state text of at least targetBytes: player fields, resources and buildings.
std::string MakeGameState(size_t targetBytes, uint64_t seed) {
    std::mt19937_64 random(seed);
    auto root = std::make_shared<CirrantDictionary>();
    root->addValue(V(int64_t{17}), "protocol_version");
    root->addValue(V("player \xE2\x98\x85 one"), "name");
    auto resources = std::make_shared<CirrantDictionary>();
    for (int i = 0; i < 40; ++i)
        resources->addValue(V(static_cast<int64_t>(random() % 1000000)),
                            "resource_" + std::to_string(i));
    root->addValue(resources, "resources");
    auto buildings = std::make_shared<CirrantArray<>>();
    // The array is attached while empty and filled afterwards through the same shared pointer,
    // which relies on root keeping that pointer and not a copy.
    root->addValue(buildings, "buildings");
    // Keeps a running estimate: the length of the text without buildings, then each building's own
    // length plus 2 for separators. Writing the whole root after each addition would make the cost
    // grow with the square of the size.
    size_t bytes = root->ToJsonString().size();
    for (int i = 0; bytes < targetBytes; ++i) {
        auto building = MakeBuilding(random, i);
        bytes += building->ToJsonString().size() + 2;
        buildings->addObject(building);
    }
    return root->ToJsonString();
}

// One flat object with distinct keys, key_0 to key_9999 for 10,000, which stresses key handling
// instead of nesting.
std::string MakeWideObject(int keys) {
    auto root = std::make_shared<CirrantDictionary>();
    for (int i = 0; i < keys; ++i) root->addValue(V(i * 7), "key_" + std::to_string(i));
    return root->ToJsonString();
}

// The first call builds all three texts, whichever one is asked for, so it must happen before a
// timed loop starts. The returned reference stays valid for the rest of the run.
const std::string& Text(int which) {
    static const std::string small = MakeGameState(100 * 1024, 42);
    static const std::string large = MakeGameState(1024 * 1024, 43);
    static const std::string wide = MakeWideObject(10000);
    return which == 0 ? small : which == 1 ? large : wide;
}

// Indexed by the benchmark argument in the same order as the choice in Text; a new text needs a
// change in both and a wider DenseRange.
const char* const kNames[] = {"game_state_100KB", "game_state_1MB", "object_10000_keys"};

// Counts the text once per iteration, also where it is both parsed and written, so a combined run
// shows a lower rate than its halves.
void SetBytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.SetLabel(kNames[state.range(0)]);
}

void BM_CirrantParseWrite(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::shared_ptr<CirrantDictionary> dict = CirrantJSON::jsonDecode(text, nullptr);
        std::string out = dict->ToJsonString();
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_CirrantParseWrite)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_CirrantParse(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The dictionary goes out of scope within the iteration, so freeing the tree is part of
        // the measured time.
        std::shared_ptr<CirrantDictionary> dict = CirrantJSON::jsonDecode(text, nullptr);
        benchmark::DoNotOptimize(dict);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_CirrantParse)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_CirrantWrite(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    // Parsed once before the loop, so only the writing is timed.
    std::shared_ptr<CirrantDictionary> dict = CirrantJSON::jsonDecode(text, nullptr);
    for (auto _ : state) {
        std::string out = dict->ToJsonString();
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_CirrantWrite)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

#ifdef TOWN_HAVE_NLOHMANN
// The ordered variant keeps keys in insertion order, where the library's default object type sorts
// them; its output therefore follows the key order of the input text.
void BM_NlohmannOrderedParseDump(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto value = nlohmann::ordered_json::parse(text);
        std::string out = value.dump();
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_NlohmannOrderedParseDump)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_NlohmannOrderedParse(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto value = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_NlohmannOrderedParse)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_NlohmannOrderedDump(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    // Parsed ahead of the loop as in BM_CirrantWrite, so the two writers are compared without any
    // parsing cost.
    const auto value = nlohmann::ordered_json::parse(text);
    for (auto _ : state) {
        std::string out = value.dump();
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_NlohmannOrderedDump)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
