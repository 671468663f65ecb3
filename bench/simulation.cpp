// One step of Simulation::Simulate over a generated town of 300 buildings, 100 walking residents
// and 800 debris objects with 5,000 delayed commands queued (p50 and p99 per step reported as
// counters), and Simulation::PlacementQuery against a linear scan of every blocker's box over the
// same objects. Both placement answers are checked equal before timing; the summary prints both
// times and their ratio.
#include "world/simulation/Simulation.h"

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
#include "TempGameFolder.h"
#include "TestStates.h"
#include "TimesReporter.h"
#include "content/DatabaseManager.h"
#include "economy/swarm/SwarmManager.h"
#include "platform/services/LogSink.h"
#include "session/Session.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainTextureLibrary.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace {

using namespace town;
using platform::Vector2;
using RESULT = Simulation::Placement::RESULT;
using bench::RestingState;
using bench::WalkingState;

// The ground is square. kWorld follows from this count at 120 units a sector, and it bounds both
// where objects are placed and what the walking state is given.
constexpr int32_t kSectors = 16;  // 1920 x 1920 world units
constexpr float kWorld = kSectors * 120.0f;
constexpr int kBuildings = 300;
constexpr int kResidents = 100;
constexpr int kDebris = 800;
constexpr int kCommands = 5000;
// One benchmark iteration runs the whole batch of queries, so the items processed are iterations
// times this number.
constexpr int kQueries = 200;

// The box has its low corner at the origin: BoxValue(40, 40) covers 0 to 40 on both axes, so a
// footprint reaches up and right from zero instead of being centred on it.
Value BoxValue(float w, float h) {
    return Value::FromObject(std::make_shared<AlignedBox>(0.0f, w, 0.0f, h));
}

// The town that the check in main and the three benchmarks share. Member order matters: the
// terrain takes a pointer to the database and the world a raw pointer to the terrain, so with
// members destroyed in reverse the world goes first, then the terrain, then the database, and the
// temporary folder last.
struct Town {
    bench::TempGameFolder folder{"town-simulation"};
    DatabaseManager database;
    std::unique_ptr<Terrain> terrain;
    Session session;
    std::shared_ptr<RestingState> resting = std::make_shared<RestingState>();
    std::shared_ptr<WalkingState> walking = std::make_shared<WalkingState>(kWorld);
    std::unique_ptr<Simulation> world;
    // What the linear scan looks through: every placement blocker.
    std::vector<Simulated*> blockers;
    // Parallel to queryIds: query i asks about box i on behalf of the object with id i, so both
    // lists must grow together.
    std::vector<AlignedBox> queryBoxes;
    std::vector<Identity> queryIds;

    Town() {
        // The set-up's notes about content this town does not ship are not the bench's output.
        platform::LogSink::SetHandler([](platform::LogLevel level, std::string_view text) {
            // A string_view need not end in a zero byte, so the length is passed as the precision.
            if (level == platform::LogLevel::Error)
                std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        });
        test::ShipGroundTerrain(folder, kSectors, 3, 1);
        const char* spline =
            R"([{"scale":{"x":1,"y":1,"z":1},"easeIO":{"x":0,"y":1},"time":0},)"
            R"({"scale":{"x":1.1,"y":0.9,"z":1},"easeIO":{"x":0,"y":1},"time":0.1},)"
            R"({"scale":{"x":1,"y":1,"z":1},"easeIO":{"x":0,"y":1},"time":0.2}])";
        for (const char* name : {"bounce.json", "bounce_start.json", "bounce_end.json"})
            folder.Ship(name, spline);
        TerrainTextureLibrary::ResetTerrainAtlasFile();
        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
        terrain = std::make_unique<Terrain>(0, &database);
        terrain->Initialize();
        test::BuyAllSectors(*terrain, kSectors, kSectors);
        // The world gets the terrain as a raw pointer, so the terrain must be initialized by now
        // and must stay alive as long as the world does.
        world = std::make_unique<Simulation>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, terrain.get(), 5,
                                             nullptr, nullptr, nullptr);

        // One machine per state serves all objects that use it, so the objects differ in
        // blueprint, box and position but not in behaviour.
        auto restMachine = test::WorldBlueprints::Machine({resting});
        auto walkMachine = test::WorldBlueprints::Machine({walking});
        // The seed is fixed so that repeated runs of one build time the same layout. Adding or
        // reordering a draw changes everything drawn after it.
        std::mt19937 random(20240611);
        // Positions stay below 1840, which leaves room for the largest side used here, 80 units,
        // before the edge at 1920.
        std::uniform_real_distribution<float> where(0.0f, kWorld - 80.0f);
        int next = 0;
        // Builds one object and hands it to the world. The running number gives both the id and
        // the blueprint's number, which cycles from 1 to 7: object 0 is "o0" with 1, object 7 is
        // "o7" with 1 again.
        auto add = [&](EntityType type, const StateActionMachinePtr& machine,
                       const StateActionPtr& start, float w, float h) {
            auto blueprint = test::WorldBlueprints::Make(type, 1 + next % 7, machine, start,
                                                         {{"footprint", BoxValue(w, h)}});
            const std::string id = "o" + std::to_string(next++);
            auto made =
                std::make_shared<Simulated>(*world, test::WorldBlueprints::Entity(blueprint, id),
                                            Vector2(where(random), where(random)));
            world->SetSimulated(made);
            // The scan's list takes just the objects that carry a StructureDecorator. It holds raw
            // pointers, so it relies on the world keeping the object after the local pointer is
            // gone.
            if (made->HasEntity<StructureDecorator>()) blockers.push_back(made.get());
            return made;
        };
        // Buildings are added first because the query ids are later drawn from the first
        // kBuildings entries of the world's list. Their sides are 40, 60 or 80 units.
        for (int i = 0; i < kBuildings; ++i) {
            const float side = 40.0f + 20.0f * static_cast<float>(random() % 3);
            add(EntityType::BUILDING, restMachine, resting, side, side);
        }
        for (int i = 0; i < kDebris; ++i) {
            const float side = 20.0f * static_cast<float>(1 + random() % 2);
            add(EntityType::DEBRIS, restMachine, resting, side, side);
        }
        for (int i = 0; i < kResidents; ++i)
            add(EntityType::RESIDENT, walkMachine, walking, 10.0f, 10.0f);

        // Timers of the objects, due from a minute to two hours on: the router looks at all of
        // them every step.
        const auto& objects = world->GetSimulateds();
        for (int i = 0; i < kCommands; ++i) {
            // Each command goes from an object to itself, with a delay of 60 to 7199.
            const Simulated& to = *objects[random() % objects.size()];
            world->Router().Send(ClickedCommand::Create(to.Id(), to.Id()),
                                 static_cast<uint64_t>(60 + random() % 7140));
        }
        world->Simulate(session);  // files every object in the scene

        for (int i = 0; i < kQueries; ++i) {
            // Corners lie on a 20-unit grid from 0 to 1780, so a 40-unit box ends at 1820 at most
            // and stays on the ground.
            const float x = 20.0f * static_cast<float>(random() % 90);
            const float y = 20.0f * static_cast<float>(random() % 90);
            queryBoxes.emplace_back(x, x + 40.0f, y, y + 40.0f);
            // The id is drawn independently of the box, so a query's own object is not necessarily
            // near the place asked about.
            queryIds.push_back(objects[random() % kBuildings]->Id());
        }
    }
    ~Town() { SwarmManager::Cleanup(); }
};

// Built on the first call, which main makes before any timing. The benchmarks share this one town,
// so steps taken by BM_Simulate are still in effect when the placement queries run after it.
Town& TheTown() {
    static Town town;
    return town;
}

// The same answer by looking at every blocker's box: the queried object found in the list,
// shareable structures set aside as the world does.
RESULT LinearPlacement(const Town& town, const AlignedBox& box, const Identity& id,
                       std::vector<Simulated*>& collisions) {
    // The caller reuses this list, and hits left from an earlier query would make a free place
    // look blocked.
    collisions.clear();
    for (Simulated* blocker : town.blockers) {
        if (AlignedBox::Intersects(blocker->Box(), box)) collisions.push_back(blocker);
    }
    if (collisions.empty()) return RESULT::VALID;
    // An object may overlap its own old place: a single hit with the queried id is VALID, while
    // that same hit plus one other blocker is INVALID.
    return collisions.size() == 1 && collisions[0]->Id() == id ? RESULT::VALID : RESULT::INVALID;
}

// Takes copies, since the two searches may report blockers in different orders and sorting must
// not disturb the callers' lists. Objects are compared by address.
bool SameBlockers(std::vector<Simulated*> a, std::vector<Simulated*> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

void BM_Simulate(benchmark::State& state) {
    Town& town = TheTown();
    std::vector<double> micros;
    // Reserved well above the 3000 registered iterations, so the list does not reallocate between
    // steps.
    micros.reserve(100000);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        town.world->Simulate(town.session);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    // Picks the sample at the rounded-down rank, without interpolation: for 3000 samples p99 is
    // index 2969 (0.99 x 2999 = 2969.01). It needs sorted times and at least one sample.
    auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["queued"] = static_cast<double>(town.world->Router().QueuedCount());
}

void BM_PlacementQuery(benchmark::State& state) {
    Town& town = TheTown();
    // Kept across queries so that its storage can be reused; the linear scan does likewise.
    std::vector<Simulated*> collisions;
    int valid = 0;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            valid += town.world->PlacementQuery(town.queryBoxes[i], collisions, town.queryIds[i],
                                                false) == RESULT::VALID;
        }
        benchmark::DoNotOptimize(valid);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// Mirrors BM_PlacementQuery in boxes, ids and batch size, so the two times differ by the search
// alone. The cost here grows with the number of blockers, as no query stops early.
void BM_LinearScanPlacement(benchmark::State& state) {
    Town& town = TheTown();
    std::vector<Simulated*> collisions;
    int valid = 0;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i)
            valid += LinearPlacement(town, town.queryBoxes[i], town.queryIds[i], collisions) ==
                     RESULT::VALID;
        benchmark::DoNotOptimize(valid);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// The console output plus the closing comparison of the two placement answers.
class RatioReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        TimesReporter::Finalize();
        const auto query = Time("BM_PlacementQuery");
        const auto linear = Time("BM_LinearScanPlacement");
        // A benchmark filter can leave either time out, and then no ratio is printed. The ratio is
        // scan over query: 200 against 50 prints x4.00. Both are registered in microseconds, so
        // one unit fits both.
        if (query && linear)
            std::printf("PlacementQuery: %.1f %s, linear scan %.1f %s (x%.2f)\n", *query,
                        Unit().c_str(), *linear, Unit().c_str(), *linear / *query);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Town& town = TheTown();
    std::vector<Simulated*> fromQuery, fromScan;
    for (int i = 0; i < kQueries; ++i) {
        const RESULT a =
            town.world->PlacementQuery(town.queryBoxes[i], fromQuery, town.queryIds[i], false);
        const RESULT b = LinearPlacement(town, town.queryBoxes[i], town.queryIds[i], fromScan);
        // Equal answers are not enough: both could say INVALID because of different blockers. A
        // mismatch ends the program with 1 before anything is timed.
        if (a != b || !SameBlockers(fromQuery, fromScan)) {
            std::fprintf(stderr, "placement query %d differs from the linear scan\n", i);
            return 1;
        }
    }
    // The fixed count gives the percentiles a known number of samples and moves the shared town on
    // by the same number of steps in each run.
    benchmark::RegisterBenchmark("BM_Simulate", BM_Simulate)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(3000);
    benchmark::RegisterBenchmark("BM_PlacementQuery", BM_PlacementQuery)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_LinearScanPlacement", BM_LinearScanPlacement)
        ->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
