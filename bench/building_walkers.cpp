// The building and worker behaviours on a 174 x 174-tile town: Simulated::Building::Load of 300
// saved buildings in one go, in one path-reset batch and without (half still under construction,
// so each of those also spawns its worker), and the simulation steps of 100 construction workers
// searching their routes to far sites, and of 100 walled in, each the first step (the search
// slices) and the steady steps after it (p50 and p99 as counters).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildingTown.h"
#include "LayerHooksAtStart.h"
#include "world/behaviours/SimulatedBuilding.h"

namespace {

using namespace town;
using namespace town::bench;
using platform::Vector2;

constexpr int kBuildings = 300;
constexpr int kWalkers = 100;
constexpr int kSteadySteps = 50;

bench::BuildingTown& TheTown() {
    static bench::BuildingTown town("building-walkers", true);
    return town;
}

void BM_BuildingLoad(benchmark::State& state) {
    bench::BuildingTown& town = TheTown();
    std::vector<double> millis;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<EntityPtr> saved;
        std::vector<Vector2> at;
        for (int i = 0; i < kBuildings; ++i) {
            EntityPtr entity =
                test::WorldBlueprints::Entity(town.building, "b" + std::to_string(town.next++));
            const bool built = i % 2 == 0;
            entity->Variable().SetItem("activatedTime", uint64_t{built ? 1'600'000'000u : 0u});
            entity->Variable().SetItem("buildCompleteTime", uint64_t{1'600'000'000u});
            saved.push_back(entity);
            at.emplace_back(town.Where(), town.Where());
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            // As a town's load does: the walkers' routes are looked at once, at the end.
            std::optional<Simulation::PathResetBatch> batch;
            if (state.range(0) != 0) batch.emplace(*town.world);
            for (int i = 0; i < kBuildings; ++i)
                benchmark::DoNotOptimize(
                    Simulated::Building::Load(saved[i], *town.world, at[i], false, 1'700'000'000));
        }
        millis.push_back(Micros(start) / 1000.0);
        state.PauseTiming();
        town.RemoveAll();
        state.ResumeTiming();
    }
    std::sort(millis.begin(), millis.end());
    state.counters["p50_ms"] = millis[millis.size() / 2];
    state.counters["max_ms"] = millis.back();
}

void Walkers(benchmark::State& state, bool walled) {
    bench::BuildingTown& town = TheTown();
    std::vector<double> first, steady;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kWalkers; ++i) town.AddWalker(walled);
        town.world->Simulate(town.session);  // the MOVEs are taken
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        town.world->Simulate(town.session);  // the first slices of the searches
        first.push_back(Micros(start));
        for (int i = 0; i < kSteadySteps; ++i) {
            start = std::chrono::steady_clock::now();
            town.world->Simulate(town.session);
            steady.push_back(Micros(start));
        }
        state.PauseTiming();
        town.RemoveAll();
        if (walled) town.terrain->SetOrClearObstacle(AlignedBox(0, kWorld, 0, kWorld), false);
        state.ResumeTiming();
    }
    std::sort(first.begin(), first.end());
    std::sort(steady.begin(), steady.end());
    state.counters["first_p50_us"] = bench::At(first, 0.5);
    state.counters["first_p99_us"] = bench::At(first, 0.99);
    state.counters["steady_p50_us"] = bench::At(steady, 0.5);
    state.counters["steady_p99_us"] = bench::At(steady, 0.99);
}

void BM_WalkersSearching(benchmark::State& state) { Walkers(state, false); }
void BM_WalkersWalledIn(benchmark::State& state) { Walkers(state, true); }

// 1: in one path-reset batch, as a town's load; 0: each footprint restarts the paths at once.
BENCHMARK(BM_BuildingLoad)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_WalkersSearching)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WalkersWalledIn)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
