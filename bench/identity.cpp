// A new identity and its text, against libuuid's random UUID and its lower-case text.
#include "gamestate/Identity.h"

#include <benchmark/benchmark.h>

#include <string>

#ifdef TOWN_HAVE_LIBUUID
#include <uuid/uuid.h>
#endif

namespace {

void BM_IdentityDescribe(benchmark::State& state) {
    for (auto _ : state) {
        town::Identity id;
        std::string text = id.Describe();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_IdentityDescribe);

#ifdef TOWN_HAVE_LIBUUID
void BM_LibUuidUnparse(benchmark::State& state) {
    for (auto _ : state) {
        uuid_t uuid;
        uuid_generate_random(uuid);
        char text[37];
        uuid_unparse_lower(uuid, text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_LibUuidUnparse);
#endif

}  // namespace

BENCHMARK_MAIN();
