// The route search on a 174 x 174-tile terrain (29 x 29 sectors, 30976 padded cells) of seeded
// move costs 1-10 with 30% obstacle cells, against Boost Graph's astar_search on a grid_graph of
// the same costs (a step costs the entered cell, Manhattan heuristic). Cases: corner to corner,
// and a goal walled in by obstacles. Both route costs are checked equal before timing; the
// summary prints both times and their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/GridAStarReference.h"
#include "../tests/support/GroundTerrain.h"
#include "TempGameFolder.h"
#include "TimesReporter.h"
#include "content/DatabaseManager.h"
#include "world/grid/PathFinder2.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainTextureLibrary.h"

namespace {

using namespace town;

constexpr int32_t kSectors = 29;
constexpr int32_t kTiles = kSectors * 6;

struct Case {
    const char* name;
    GridPosition start;
    GridPosition goal;
    // Filled by the set-up.
    int64_t cost = 0;
    int64_t expansions = 0;
    int64_t slices200 = 0;
    int64_t boostExamined = 0;
};

Case cases[] = {
    {"CornerToCorner", GridPosition(0, 0), GridPosition(kTiles - 1, kTiles - 1)},
    {"WalledGoal", GridPosition(10, 10), GridPosition(120, 150)},
};

// One bought terrain from sheets in a temp folder, its path grid overwritten with the seeded
// costs, and the same costs for the reference.
struct World {
    bench::TempGameFolder folder{"town-path"};
    DatabaseManager database;
    std::unique_ptr<Terrain> terrain;
    std::vector<uint8_t> costs;
    std::unique_ptr<test::GridAStarReference> reference;

    World() {
        // Mud (type 3) of move cost 1 everywhere; the costs below replace it.
        test::ShipGroundTerrain(folder, kSectors, 3, 1);
        TerrainTextureLibrary::ResetTerrainAtlasFile();
        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
        terrain = std::make_unique<Terrain>(0, &database);
        terrain->Initialize();
        test::BuyAllSectors(*terrain, kSectors, kSectors);

        PathFinder2 builder(*terrain);  // builds the shared grid
        std::mt19937 random(20240611);
        costs.resize(static_cast<size_t>(kTiles * kTiles));
        for (int32_t r = 0; r < kTiles; ++r) {
            for (int32_t c = 0; c < kTiles; ++c) {
                const bool obstacle = random() % 100 < 30;
                costs[r * kTiles + c] = static_cast<uint8_t>(obstacle ? 120 : 1 + random() % 10);
            }
        }
        // Keep the cases' ends open; wall the second goal in with two rings of obstacles.
        for (const Case& c : cases) {
            costs[c.start.row * kTiles + c.start.col] = 1;
            costs[c.goal.row * kTiles + c.goal.col] = 1;
        }
        const GridPosition walled = cases[1].goal;
        for (int32_t dr = -2; dr <= 2; ++dr) {
            for (int32_t dc = -2; dc <= 2; ++dc) {
                if (dr == 0 && dc == 0) continue;
                costs[(walled.row + dr) * kTiles + walled.col + dc] = 120;
            }
        }
        for (int32_t r = 0; r < kTiles; ++r) {
            for (int32_t c = 0; c < kTiles; ++c)
                PathFinder2::UpdateCost(r, c, costs[r * kTiles + c]);
        }
        reference = std::make_unique<test::GridAStarReference>(costs, kTiles, kTiles);
    }

    // Our route's cost, cells expanded and Seek(200) slices; false when the search fails.
    bool Measure(Case& c) const {
        PathFinder2 counted(*terrain);
        counted.Start(c.start, c.goal);
        c.expansions = 0;
        while (counted.Seek(1) == PathFinder2::PROGRESS::SEEKING) ++c.expansions;
        PathFinder2 sliced(*terrain);
        sliced.Start(c.start, c.goal);
        c.slices200 = 1;
        PathFinder2::PROGRESS progress;
        while ((progress = sliced.Seek(200)) == PathFinder2::PROGRESS::SEEKING) ++c.slices200;
        if (progress != PathFinder2::PROGRESS::DONE) return false;
        std::shared_ptr<Path<GridPosition>> path;
        sliced.BuildPath(path);
        c.cost = 0;
        bool first = true;
        for (const GridPosition& p : *path) {
            if (!first) c.cost += costs[p.row * kTiles + p.col];
            first = false;
        }
        return true;
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_TerrainPathing(benchmark::State& state, Case* c) {
    World& world = TheWorld();
    if (!world.Measure(*c)) {
        state.SkipWithError("our search failed");
        return;
    }
    const int64_t boost =
        world.reference->Cost(c->start.row, c->start.col, c->goal.row, c->goal.col);
    if (boost != c->cost) {
        state.SkipWithError(("route costs differ: ours " + std::to_string(c->cost) + ", Boost " +
                             std::to_string(boost))
                                .c_str());
        return;
    }
    for (auto _ : state) {
        PathFinder2 finder(*world.terrain);
        finder.Start(c->start, c->goal);
        benchmark::DoNotOptimize(finder.Seek(PathFinder2::NOBUDGET));
    }
    state.counters["route_cost"] = static_cast<double>(c->cost);
    state.counters["expanded"] = static_cast<double>(c->expansions);
    state.counters["seek200_slices"] = static_cast<double>(c->slices200);
}

void BM_BoostAStar(benchmark::State& state, Case* c) {
    World& world = TheWorld();
    int64_t cost = 0;
    for (auto _ : state) {
        cost = world.reference->Cost(c->start.row, c->start.col, c->goal.row, c->goal.col);
        benchmark::DoNotOptimize(cost);
    }
    c->boostExamined = world.reference->Examined();
    state.counters["route_cost"] = static_cast<double>(cost);
    state.counters["expanded"] = static_cast<double>(c->boostExamined);
}

// The console output plus a closing line per case: both times, Boost's time over ours and the
// cells each expands per millisecond.
class RatioReporter : public bench::TimesReporter {
  public:
    RatioReporter() : TimesReporter(OO_Tabular) {}

    void Finalize() override {
        TimesReporter::Finalize();
        for (const Case& c : cases) {
            const std::optional<double> ours = Time(std::string("BM_TerrainPathing/") + c.name);
            const std::optional<double> boost = Time(std::string("BM_BoostAStar/") + c.name);
            if (!ours || !boost) continue;
            // Times are in microseconds (the benchmarks' unit).
            std::printf(
                "%s: ours %.1f us, Boost %.1f us, Boost / ours = %.2f; cells per ms: ours %.0f, "
                "Boost %.0f; Seek(200) slices %lld\n",
                c.name, *ours, *boost, *boost / *ours,
                static_cast<double>(c.expansions) * 1000.0 / *ours,
                static_cast<double>(c.boostExamined) * 1000.0 / *boost,
                static_cast<long long>(c.slices200));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    for (Case& c : cases) {
        benchmark::RegisterBenchmark((std::string("BM_TerrainPathing/") + c.name).c_str(),
                                     BM_TerrainPathing, &c)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_BoostAStar/") + c.name).c_str(),
                                     BM_BoostAStar, &c)
            ->Unit(benchmark::kMicrosecond);
    }
    RatioReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
