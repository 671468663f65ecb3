// JSON read and write speed on a generated blueprint-like document, with nlohmann::ordered_json
// on the same text as the baseline.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
#define TOWN_HAVE_NLOHMANN 1
#endif

namespace {

using namespace town;

constexpr size_t kTargetBytes = 2 * 1024 * 1024;

// One blueprint: nested dictionaries, every number kind, texts that need escaping.
Value MakeBlueprint(std::mt19937_64& random, int index) {
    auto uniform = [&](int64_t low, int64_t high) {
        return low + static_cast<int64_t>(random() % static_cast<uint64_t>(high - low + 1));
    };
    auto real = [&] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };

    auto blueprint = Dictionary::Create();
    blueprint->Set("id", "building_" + std::to_string(index));
    blueprint->Set("name", "Caf\xC3\xA9 \"No. " + std::to_string(index) + "\"\tC:\\town\\" +
                               std::to_string(uniform(0, 999)) + "\n\x01");
    blueprint->Set("level", uniform(1, 60));
    blueprint->Set("serial", uint64_t{9223372036854775808ULL} + random() % 1000000);
    blueprint->Set("offset", uniform(-5000000000LL, -1));
    blueprint->Set("ratio", real() * 100.0);
    blueprint->Set("scale", static_cast<double>(uniform(1, 8)));
    blueprint->Set("tiny", real() * 1e-300);
    blueprint->Set("speed", static_cast<float>(real() * 10.0));
    blueprint->Set("parent", Value());
    blueprint->Set("enabled", uniform(0, 1) == 1);

    auto cost = Dictionary::Create();
    cost->Set("coins", uniform(0, 100000));
    cost->Set("gems", uniform(0, 500));
    cost->Set("time", real() * 3600.0);
    blueprint->Set("cost", cost);

    auto size = Dictionary::Create();
    size->Set("w", uniform(1, 6));
    size->Set("h", uniform(1, 6));
    auto placement = Dictionary::Create();
    placement->Set("size", size);
    placement->Set("layer", "ground");
    blueprint->Set("placement", placement);

    auto tiles = List::Create();
    for (int i = 0; i < 12; ++i) tiles->Add(uniform(-100, 100));
    blueprint->Set("tiles", tiles);

    auto frames = List::Create();
    for (int i = 0; i < 4; ++i) {
        auto frame = Dictionary::Create();
        frame->Set("frame", "anim/idle_" + std::to_string(i) + ".png");
        frame->Set("duration", real());
        frame->Set("loop", i == 3);
        frames->Add(frame);
    }
    blueprint->Set("frames", frames);

    auto tags = List::Create();
    tags->Add("shop");
    tags->Add("tier\\" + std::to_string(uniform(1, 5)));
    tags->Add("\xE2\x98\x85 special");
    blueprint->Set("tags", tags);
    return Value(blueprint);
}

// The document text; the generating tree is freed so each benchmark builds its own.
const std::string& TheText() {
    static const std::string text = [] {
        std::mt19937_64 random(42);
        auto blueprints = Dictionary::Create();
        size_t bytes = 0;
        for (int i = 0; bytes < kTargetBytes; ++i) {
            Value blueprint = MakeBlueprint(random, i);
            bytes += Json::Write(blueprint).size();
            blueprints->Set("building_" + std::to_string(i), blueprint);
        }
        auto root = Dictionary::Create();
        root->Set("version", 3);
        root->Set("blueprints", blueprints);
        return Json::Write(Value(root));
    }();
    return text;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(TheText().size()));
    state.counters["doc_bytes"] = static_cast<double>(TheText().size());
}

void BM_JsonParse(benchmark::State& state) {
    const std::string& text = TheText();
    for (auto _ : state) {
        Value value = Json::Parse(text);
        benchmark::DoNotOptimize(value);
    }
    SetBytes(state);
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

void BM_JsonWrite(benchmark::State& state) {
    const Value value = Json::Parse(TheText());
    for (auto _ : state) {
        std::string text = Json::Write(value);
        benchmark::DoNotOptimize(text);
    }
    SetBytes(state);
}
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMillisecond);

#ifdef TOWN_HAVE_NLOHMANN
void BM_NlohmannOrderedParse(benchmark::State& state) {
    const std::string& text = TheText();
    for (auto _ : state) {
        auto value = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    SetBytes(state);
}
BENCHMARK(BM_NlohmannOrderedParse)->Unit(benchmark::kMillisecond);

void BM_NlohmannOrderedDump(benchmark::State& state) {
    const auto value = nlohmann::ordered_json::parse(TheText());
    for (auto _ : state) {
        std::string text = value.dump();
        benchmark::DoNotOptimize(text);
    }
    SetBytes(state);
}
BENCHMARK(BM_NlohmannOrderedDump)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
