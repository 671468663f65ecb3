// Simulation steps of a 174 x 174-tile town with 300 rent buildings cycling through
// producing and produced (each bubble collected as it shows) and 50 construction workers
// walking, against the same town on the simple resting and walking states of bench/simulation:
// p50 and p99 of a step as counters, and the two compared after the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BuildingTown.h"
#include "LayerHooksAtStart.h"
#include "TestStates.h"
#include "TimesReporter.h"
#include "content/RewardDefinition.h"
#include "foundation/List.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/commands/ClickedCommand.h"

namespace {

using namespace town;
using namespace town::bench;
using platform::Vector2;

constexpr int kRentBuildings = 300;
constexpr int kSites = 50;
constexpr int kSteps = 200;

bench::BuildingTown& TheTown() {
    // Each collection without a product logs that it dropped nothing; not measured here.
    static bench::BuildingTown town("rent-buildings", false);
    return town;
}

const std::shared_ptr<Blueprint>& RentBlueprint() {
    // A rent building whose period is over at once, so it cycles producing, produced and,
    // tapped, producing again.
    static const std::shared_ptr<Blueprint> rent = test::WorldBlueprints::Make(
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
    return rent;
}

// kSteps timed steps of the town, each after beforeStep, then the town is cleared untimed.
template <class BeforeStep>
void TimedSteps(bench::BuildingTown& town, benchmark::State& state, std::vector<double>& steps,
                BeforeStep beforeStep) {
    for (int i = 0; i < kSteps; ++i) {
        beforeStep();
        const auto start = std::chrono::steady_clock::now();
        town.world->Simulate(town.session);
        steps.push_back(Micros(start));
    }
    state.PauseTiming();
    town.RemoveAll();
    state.ResumeTiming();
}

void StepQuantiles(benchmark::State& state, std::vector<double>& steps) {
    std::sort(steps.begin(), steps.end());
    state.counters["step_p50_us"] = bench::At(steps, 0.5);
    state.counters["step_p99_us"] = bench::At(steps, 0.99);
}

void BM_RentBuildingsAndWalkers(benchmark::State& state) {
    bench::BuildingTown& town = TheTown();
    const auto* produced = EntityManager::BuildingActions->at("produced").get();
    std::vector<double> steps;
    double collected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Simulated*> shops;
        for (int i = 0; i < kRentBuildings; ++i) {
            EntityPtr entity =
                test::WorldBlueprints::Entity(RentBlueprint(), "r" + std::to_string(town.next++));
            entity->Variable().SetItem("busy_annex_count", 0);
            entity->Variable().SetItem("product.ready", uint64_t{0});
            auto shop = std::make_shared<Simulated>(*town.world, entity,
                                                    Vector2(town.Where(), town.Where()));
            town.world->SetSimulated(shop);
            shops.push_back(shop.get());
        }
        for (int i = 0; i < kSites; ++i) town.AddWalker(false);
        state.ResumeTiming();
        TimedSteps(town, state, steps, [&] {
            // The player collects every bubble shown.
            for (Simulated* shop : shops)
                if (shop->Action() == produced) {
                    town.world->Router().Send(ClickedCommand::Create(Identity::Null(), shop->Id()));
                    ++collected;
                }
        });
    }
    StepQuantiles(state, steps);
    state.counters["collections_per_step"] = collected / static_cast<double>(steps.size());
}

// The same town with every building resting and every worker walking straight to random
// targets: what the game's behaviours add to a step.
void BM_SameTownOnTestStates(benchmark::State& state) {
    bench::BuildingTown& town = TheTown();
    static const auto resting = std::make_shared<RestingState>();
    static const auto walking = std::make_shared<WalkingState>(kWorld);
    static const auto shopPrint = test::WorldBlueprints::Make(
        EntityType::BUILDING, 11, test::WorldBlueprints::Machine({resting}), resting,
        {{"footprint", BoxValue(40, 40)}});
    static const auto walkerPrint = test::WorldBlueprints::Make(
        EntityType::WORKER, 0, test::WorldBlueprints::Machine({walking}), walking,
        {{"footprint", BoxValue(10, 10)}});
    std::vector<double> steps;
    for (auto _ : state) {
        state.PauseTiming();
        auto add = [&](const std::shared_ptr<Blueprint>& print) {
            town.world->SetSimulated(std::make_shared<Simulated>(
                *town.world,
                test::WorldBlueprints::Entity(print, "t" + std::to_string(town.next++)),
                Vector2(town.Where(), town.Where())));
        };
        for (int i = 0; i < kRentBuildings; ++i) add(shopPrint);
        for (int i = 0; i < kSites; ++i) add(walkerPrint);
        state.ResumeTiming();
        TimedSteps(town, state, steps, [] {});
    }
    StepQuantiles(state, steps);
}

// The console output plus the two towns' step quantiles side by side.
class ComparisonReporter : public bench::TimesReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        TimesReporter::ReportRuns(runs);
        for (const Run& run : runs)
            for (const char* counter : {"step_p50_us", "step_p99_us"}) {
                const auto found = run.counters.find(counter);
                if (found != run.counters.end())
                    quantiles[run.benchmark_name()][counter] = found->second.value;
            }
    }
    void Finalize() override {
        TimesReporter::Finalize();
        auto& game = quantiles["BM_RentBuildingsAndWalkers/iterations:5"];
        auto& simple = quantiles["BM_SameTownOnTestStates/iterations:5"];
        for (const char* counter : {"step_p50_us", "step_p99_us"})
            if (simple[counter] > 0)
                std::printf("%s: game states %.0f us, test states %.0f us (x%.2f)\n", counter,
                            game[counter], simple[counter], game[counter] / simple[counter]);
    }

  private:
    std::map<std::string, std::map<std::string, double>> quantiles;
};

BENCHMARK(BM_RentBuildingsAndWalkers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SameTownOnTestStates)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    town::InstallLayerHooks();
    ComparisonReporter reporter;
    return town::bench::RunBenchmarks(argc, argv, reporter);
}
