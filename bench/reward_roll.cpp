// Unforced reward rolls: a definition of 4 equally likely buckets, each with a constant, a
// uniform and a weighted generator, rolled and passed through the reward cap.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/DatabaseManager.h"
#include "content/RewardDefinition.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/rewards/RewardCap.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/services/Random.h"
#include "world/simulation/Simulation.h"

namespace {

using namespace town;

constexpr const char* kDefinition = R"({"cdf": [
    {"p": 0.25, "value": {"resources": {"3": 25, "5": [5, 10, 15], "100": {"1": 0.7, "2": 0.3}}}},
    {"p": 0.25, "value": {"resources": {"3": 50, "5": [10, 20], "101": {"1": 0.5, "3": 0.5}}}},
    {"p": 0.25, "value": {"resources": {"5": 40, "3": [1, 2, 3, 4], "102": {"2": 0.9, "4": 0.1}}}},
    {"p": 0.25, "value": {"resources": {"100": 1, "3": [100, 200], "5": {"10": 0.2, "20": 0.8}}}}
]})";

void BM_GenerateRewardUnforced(benchmark::State& state) {
    DatabaseManager database;
    database.Initialize();
    Game game;
    Simulation simulation;
    simulation.game = &game;
    // No recipes are rolled here, so an empty crafting table serves the cap's recipe check.
    simulation.craftManager = std::make_shared<CraftingManager>(database);
    simulation.rewardCap = std::make_shared<RewardCap>();
    simulation.rewardCap->Reset(0, 0, MVUtils::EpochTime() + RewardCap::PERIOD);
    RewardDefinitionPtr definition = RewardDefinition::FromObject(Json::Parse(kDefinition));
    platform::Random::Shared().Seed(42);

    for (auto _ : state) {
        RewardPtr reward = definition->GenerateReward(simulation, false);
        benchmark::DoNotOptimize(reward);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateRewardUnforced);

}  // namespace

BENCHMARK_MAIN();
