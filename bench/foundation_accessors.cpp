// Cost of the typed dictionary reader LoadInt against a bare hash-map lookup of the same keys.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/MVUtils.h"
#include "services/sync/KXSettings.h"

namespace {

constexpr int kKeys = 32;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("property_" + std::to_string(i));
    return keys;
}

// Content dictionaries come from JSON, so their integers are stored as Int64.
void BM_LoadInt(benchmark::State& state) {
    town::KXSettings::AssertDataValidity = false;
    const auto keys = Keys();
    auto d = town::Dictionary::Create();
    for (int i = 0; i < kKeys; ++i) d->Set(keys[i], int64_t{i});
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(town::MVUtils::LoadInt(d, keys[i]));
        i = (i + 1) % kKeys;
    }
}
BENCHMARK(BM_LoadInt);

void BM_BareMapLookup(benchmark::State& state) {
    const auto keys = Keys();
    std::unordered_map<std::string, int64_t> map;
    for (int i = 0; i < kKeys; ++i) map[keys[i]] = i;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.at(keys[i]));
        i = (i + 1) % kKeys;
    }
}
BENCHMARK(BM_BareMapLookup);

}  // namespace

BENCHMARK_MAIN();
