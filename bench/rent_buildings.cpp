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
#include "content/RewardDefinition.h"
#include "economy/swarm/SwarmManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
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
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/commands/MoveCommand.h"
#include "world/simulation/entities/EntityCtor.h"

namespace {

using namespace town;
using platform::Vector2;

constexpr int32_t kSectors = 29;  // 174 x 174 tiles, 3480 x 3480 world units
constexpr float kWorld = kSectors * 120.0f;
constexpr int kRentBuildings = 300;
constexpr int kSites = 50;
constexpr int kSteps = 200;

Value BoxValue(float w, float h) {
    return Value::FromObject(std::make_shared<AlignedBox>(0.0f, w, 0.0f, h));
}

struct Town {
    // The layer hooks make sprites, which need the engine's scene.
    platform::Engine engine{std::make_shared<platform::FixedStepClock>(0.1)};
    bench::TempGameFolder folder{"rent-buildings"};
    DatabaseManager database;
    std::unique_ptr<Terrain> terrain;
    Session session;
    EntityManager entities;
    std::unique_ptr<Simulation> world;
    std::shared_ptr<Blueprint> building;
    std::shared_ptr<Blueprint> rent;
    std::mt19937 random{20261227};
    int next = 0;

    Town() {
        // Each collection without a product logs that it dropped nothing; not measured here.
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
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
        // A rent building whose period is over at once, so it cycles producing, produced and,
        // tapped, producing again.
        rent = test::WorldBlueprints::Make(
            EntityType::BUILDING, 11, EntityManager::BuildingMachine,
            EntityManager::BuildingActions->at("active"),
            {{"footprint", BoxValue(40, 40)},
             {"footprint.flip", BoxValue(40, 40)},
             {"blueprint", "Shop"},
             {"name", "Shop"},
             {"time.build", uint64_t{0}},
             // A product that yields nothing: collecting then records no reward.
             {"product", Value::FromObject(std::make_shared<RewardDefinition>(nullptr, nullptr))},
             {"time.production", uint64_t{0}},
             {"rent_rushable", true},
             {"rent_timer_duration", 1.0f},
             {"rent_rush_cost",
              Value::FromObject(Cost::FromDict(Json::Parse(R"({"2": 7})").AsDictionary()))},
             {"residents", List::Create()},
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

void BM_RentBuildingsAndWalkers(benchmark::State& state) {
    Town& town = TheTown();
    const auto* produced = EntityManager::BuildingActions->at("produced").get();
    std::vector<double> steps;
    double collected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Simulated*> shops;
        for (int i = 0; i < kRentBuildings; ++i) {
            EntityPtr entity =
                test::WorldBlueprints::Entity(town.rent, "r" + std::to_string(town.next++));
            entity->Variable().SetItem("busy_annex_count", 0);
            entity->Variable().SetItem("product.ready", uint64_t{0});
            auto shop = std::make_shared<Simulated>(*town.world, entity,
                                                    Vector2(town.Where(), town.Where()));
            town.world->SetSimulated(shop);
            shops.push_back(shop.get());
        }
        for (int i = 0; i < kSites; ++i) town.AddWalker(false);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            // The player collects every bubble shown.
            for (Simulated* shop : shops)
                if (shop->Action() == produced) {
                    town.world->Router().Send(ClickedCommand::Create(Identity::Null(), shop->Id()));
                    ++collected;
                }
            const auto start = std::chrono::steady_clock::now();
            town.world->Simulate(town.session);
            steps.push_back(Micros(start));
        }
        state.PauseTiming();
        town.RemoveAll();
        state.ResumeTiming();
    }
    std::sort(steps.begin(), steps.end());
    auto at = [](const std::vector<double>& v, double q) {
        return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
    };
    state.counters["step_p50_us"] = at(steps, 0.5);
    state.counters["step_p99_us"] = at(steps, 0.99);
    state.counters["collections_per_step"] = collected / static_cast<double>(steps.size());
}

BENCHMARK(BM_RentBuildingsAndWalkers)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
