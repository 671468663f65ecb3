// A 174 x 174-tile town for the building benches: ground, the demo database, a world without
// managers, a worker blueprint registered for construction sites and a House blueprint; random
// points, walkers with far MOVEs (walled in or not), a clean-up between runs and timed steps.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/support/GroundTerrain.h"
#include "../tests/support/WorldBlueprints.h"
#include "TempGameFolder.h"
#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "economy/swarm/SwarmManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/services/LogSink.h"
#include "session/Session.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainTextureLibrary.h"
#include "world/simulation/BuildingAction.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/MoveCommand.h"
#include "world/simulation/entities/EntityCtor.h"

namespace town::bench {

inline constexpr int32_t kSectors = 29;  // 174 x 174 tiles, 3480 x 3480 world units
inline constexpr float kWorld = kSectors * 120.0f;

inline Value BoxValue(float w, float h) {
    return Value::FromObject(std::make_shared<AlignedBox>(0.0f, w, 0.0f, h));
}

// The shipped server settings copied into the folder; true.
inline bool ShipServerSettings(const TempGameFolder& folder) {
    std::filesystem::copy_file(
        std::string(TOWN_SOURCE_DIR) + "/content/StreamingAssets/server_settings.json",
        folder.Shipped() / "server_settings.json",
        std::filesystem::copy_options::overwrite_existing);
    return true;
}

struct BuildingTown {
    // The layer hooks make sprites, which need the engine's scene.
    platform::Engine engine{std::make_shared<platform::FixedStepClock>(0.1)};
    TempGameFolder folder;
    // The session reads the server settings as it is made, before the constructor's body runs.
    bool settingsShipped = ShipServerSettings(folder);
    DatabaseManager database;
    std::unique_ptr<Terrain> terrain;
    Session session;
    EntityManager entities;
    // The services the world asks, as a game without managers answers them.
    Game game;
    std::unique_ptr<Simulation> world;
    std::shared_ptr<Blueprint> building;
    std::mt19937 random{20261227};
    int next = 0;

    // folderName names the temporary game folder; errorsToo prints logged errors (a town whose
    // steps log on purpose passes false).
    BuildingTown(const std::string& folderName, bool errorsToo) : folder(folderName) {
        platform::LogSink::SetHandler([errorsToo](platform::LogLevel level, std::string_view text) {
            if (errorsToo && level == platform::LogLevel::Error)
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
        world->services = &game.services;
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
    ~BuildingTown() { SwarmManager::Cleanup(); }

    float Where() { return std::uniform_real_distribution<float>(40.0f, kWorld - 80.0f)(random); }
    void RemoveAll() {
        std::vector<Simulated*> all;
        for (const auto& s : world->GetSimulateds()) all.push_back(s.get());
        Simulation::PathResetBatch batch(*world);
        for (Simulated* s : all) {
            s->SetFootprint(world.get(), false);
            world->RemoveSimulated(*s);
        }
        for (Command::TYPE type : {Command::TYPE::COMPLETE, Command::TYPE::ABORT})
            world->Router().CancelMatching(type, Identity::Null(), Identity::Null(), nullptr);
    }
    // A worker at a random point with a MOVE to a far one; walled in, it stands in a ring of
    // blocked tiles.
    void AddWalker(bool walled) {
        const platform::Vector2 at(20.0f * std::floor(Where() / 20.0f) + 10.0f,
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
        world->Router().Send(MoveCommand::Create(
            Identity::Null(), made->Id(), platform::Vector2(kWorld - at.x, kWorld - at.y), false));
    }
};

inline double Micros(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// The entry at quantile q of sorted times.
inline double At(const std::vector<double>& sorted, double q) {
    return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
}

// Times count steps of the town into steps, each step after beforeStep; then clears the town
// untimed.
template <class BeforeStep>
void TimedSteps(BuildingTown& town, benchmark::State& state, int count, std::vector<double>& steps,
                BeforeStep beforeStep) {
    for (int i = 0; i < count; ++i) {
        beforeStep();
        const auto start = std::chrono::steady_clock::now();
        town.world->Simulate(town.session);
        steps.push_back(Micros(start));
    }
    state.PauseTiming();
    town.RemoveAll();
    state.ResumeTiming();
}

// p50 and p99 of the step times as the counters "step_p50_us" and "step_p99_us".
inline void StepQuantiles(benchmark::State& state, std::vector<double>& steps) {
    std::sort(steps.begin(), steps.end());
    state.counters["step_p50_us"] = At(steps, 0.5);
    state.counters["step_p99_us"] = At(steps, 0.99);
}

}  // namespace town::bench
