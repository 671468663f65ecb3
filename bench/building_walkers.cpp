// The building and worker behaviours on a 174 x 174-tile town: Simulated::Building::Load of 300
// saved buildings in one go (half still under construction, so each of those also spawns its
// worker), and the simulation steps of 100 construction workers searching their routes to far
// sites, and of 100 walled in, each the first step (the search slices) and the steady steps
// after it (p50 and p99 as counters).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/support/GroundTerrain.h"
#include "../tests/support/WorldBlueprints.h"
#include "LayerHooksAtStart.h"
#include "TempGameFolder.h"
#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "economy/swarm/SwarmManager.h"
#include "foundation/Json.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/services/LogSink.h"
#include "session/Session.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainTextureLibrary.h"
#include "world/simulation/BuildingAction.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/MoveCommand.h"
#include "world/simulation/entities/EntityCtor.h"

namespace {

using namespace town;
using platform::Vector2;

constexpr int32_t kSectors = 29;  // 174 x 174 tiles, 3480 x 3480 world units
constexpr float kWorld = kSectors * 120.0f;
constexpr int kBuildings = 300;
constexpr int kWalkers = 100;
constexpr int kSteadySteps = 50;

Value BoxValue(float w, float h) {
    return Value::FromObject(std::make_shared<AlignedBox>(0.0f, w, 0.0f, h));
}

struct Town {
    // The layer hooks make sprites, which need the engine's scene.
    platform::Engine engine{std::make_shared<platform::FixedStepClock>(0.1)};
    bench::TempGameFolder folder{"building-walkers"};
    DatabaseManager database;
    std::unique_ptr<Terrain> terrain;
    Session session;
    EntityManager entities;
    std::unique_ptr<Simulation> world;
    std::shared_ptr<Blueprint> building;
    std::mt19937 random{20261227};
    int next = 0;

    Town() {
        platform::LogSink::SetHandler([](platform::LogLevel level, std::string_view text) {
            if (level == platform::LogLevel::Error)
                std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        });
        test::ShipGroundTerrain(folder, kSectors, 3, 1);
        const char* spline = R"([{"scale":{"x":1,"y":1,"z":1},"easeIO":{"x":0,"y":1},"time":0},)"
                             R"({"scale":{"x":1,"y":1,"z":1},"easeIO":{"x":0,"y":1},"time":0.2}])";
        for (const char* name : {"bounce.json", "bounce_start.json", "bounce_end.json"})
            folder.Ship(name, spline);
        TerrainTextureLibrary::ResetTerrainAtlasFile();
        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
        terrain = std::make_unique<Terrain>(0, &database);
        terrain->Initialize();
        test::BuyAllSectors(*terrain, kSectors, kSectors);
        EntityManager::MustRegenerateStates = true;
        EntityManager::GenerateStates(false);
        world = std::make_unique<Simulation>(nullptr, nullptr, nullptr, nullptr, &entities, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, terrain.get(), 5,
                                             nullptr, nullptr, nullptr);
        auto worker = test::WorldBlueprints::Make(
            EntityType::WORKER, 0, EntityManager::WorkerMachine,
            EntityManager::WorkerActions->at("idle"), {{"speed", 25.0f}});
        entities.factory.Register(Simulation::WORKER, std::make_shared<EntityCtor>(worker));
        building = test::WorldBlueprints::Make(
            EntityType::BUILDING, 10, EntityManager::BuildingMachine,
            EntityManager::BuildingActions->at(BuildingAction::PLACING),
            {{"footprint", BoxValue(40, 40)},
             {"footprint.flip", BoxValue(40, 40)},
             {"blueprint", "House"},
             {"time.build", uint64_t{60}},
             {"build_timer_duration", 1.0f},
             {"build_rush_cost",
              Value::FromObject(Cost::FromDict(Json::Parse(R"({"2": 10})").AsDictionary()))},
             {"flippable", true},
             {"stashable", true},
             {"time.upgrade", Value()}});
    }
    ~Town() { SwarmManager::Cleanup(); }

    float Where() { return std::uniform_real_distribution<float>(40.0f, kWorld - 80.0f)(random); }
    void RemoveAll() {
        std::vector<Simulated*> all;
        for (const auto& s : world->GetSimulateds()) all.push_back(s.get());
        for (Simulated* s : all) {
            s->SetFootprint(world.get(), false);
            world->RemoveSimulated(*s);
        }
        world->Router().CancelMatching(Command::TYPE::COMPLETE, Identity::Null(), Identity::Null(),
                                       nullptr);
    }
    // A worker at a random point with a MOVE to a far one; walled in, it stands in a ring of
    // blocked tiles.
    void AddWalker(bool walled) {
        const Vector2 at(20.0f * std::floor(Where() / 20.0f) + 10.0f,
                         20.0f * std::floor(Where() / 20.0f) + 10.0f);
        auto blueprint = test::WorldBlueprints::Make(
            EntityType::WORKER, 0, EntityManager::WorkerMachine,
            EntityManager::WorkerActions->at("idle"), {{"speed", 25.0f}});
        auto made = std::make_shared<Simulated>(
            *world, test::WorldBlueprints::Entity(blueprint, "w" + std::to_string(next++)), at);
        world->SetSimulated(made);
        if (walled) {
            const float x = at.x - 10.0f, y = at.y - 10.0f;
            for (const AlignedBox& wall :
                 {AlignedBox(x - 20, x + 40, y - 20, y), AlignedBox(x - 20, x + 40, y + 20, y + 40),
                  AlignedBox(x - 20, x, y, y + 20), AlignedBox(x + 20, x + 40, y, y + 20)})
                terrain->SetOrClearObstacle(wall, true);
        }
        world->Router().Send(MoveCommand::Create(Identity::Null(), made->Id(),
                                                 Vector2(kWorld - at.x, kWorld - at.y), false));
    }
};

Town& TheTown() {
    static Town town;
    return town;
}

double Micros(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_BuildingLoad(benchmark::State& state) {
    Town& town = TheTown();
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
        for (int i = 0; i < kBuildings; ++i)
            benchmark::DoNotOptimize(
                Simulated::Building::Load(saved[i], *town.world, at[i], false, 1'700'000'000));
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
    Town& town = TheTown();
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
    auto at = [](const std::vector<double>& v, double q) {
        return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
    };
    state.counters["first_p50_us"] = at(first, 0.5);
    state.counters["first_p99_us"] = at(first, 0.99);
    state.counters["steady_p50_us"] = at(steady, 0.5);
    state.counters["steady_p99_us"] = at(steady, 0.99);
}

void BM_WalkersSearching(benchmark::State& state) { Walkers(state, false); }
void BM_WalkersWalledIn(benchmark::State& state) { Walkers(state, true); }

BENCHMARK(BM_BuildingLoad)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_WalkersSearching)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WalkersWalledIn)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
