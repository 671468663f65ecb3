// A new identity and its text.
#include "gamestate/Identity.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_IdentityDescribe(benchmark::State& state) {
    for (auto _ : state) {
        town::Identity id;
        std::string text = id.Describe();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_IdentityDescribe);

}  // namespace

BENCHMARK_MAIN();
