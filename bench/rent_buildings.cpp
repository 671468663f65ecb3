// Simulation steps of a 174 x 174-tile town with 300 rent buildings cycling through
// producing and produced (each bubble collected as it shows) and 50 construction workers
// walking, against the same town on the simple resting and walking states of bench/simulation:
// p50 and p99 of a step as counters, and the two compared after the table.
#include <benchmark/benchmark.h>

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
        TimedSteps(town, state, kSteps, steps, [&] {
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
        TimedSteps(town, state, kSteps, steps, [] {});
    }
    StepQuantiles(state, steps);
}

BENCHMARK(BM_RentBuildingsAndWalkers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SameTownOnTestStates)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    town::InstallLayerHooks();
    town::bench::StepComparisonReporter reporter("BM_RentBuildingsAndWalkers/iterations:5",
                                                 "BM_SameTownOnTestStates/iterations:5",
                                                 "game states", "test states");
    return town::bench::RunBenchmarks(argc, argv, reporter);
}
