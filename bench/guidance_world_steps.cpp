// One guidance frame of a town of 2,000 objects with 20 "force_wish" steps whose residents are
// not in the town: each fails in its handling call and is asked for again, so every frame offers
// all 20 to the world handler once more. The steps name their resident by identity (a keyed
// lookup) or by did (a walk over the town's objects); the frame with no steps at all beside them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BareObjects.h"
#include "ShippedGame.h"
#include "TimesReporter.h"
#include "foundation/Json.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionTracker.h"
#include "quests/ConstantCondition.h"
#include "session/LayerHooks.h"
#include "world/simulation/Simulation.h"

using namespace town;

namespace {

constexpr int kObjects = 2000;

struct WishingTown : bench::ShippedGame {
    // steps failing wishes, by identity or by did.
    WishingTown(int steps, bool byDid) : ShippedGame("town-guidance-world") {
        auto world = std::make_shared<Simulation>();
        for (int i = 0; i < kObjects; ++i) {
            Blueprint blueprint;
            bench::MakeBareObject(blueprint, 200 + i % 7);
            auto core = std::make_shared<CoreEntity>(Identity("o" + std::to_string(i)), blueprint);
            world->AddSimulated(std::make_shared<Simulated>(*world, core, platform::Vector2(0, 0)));
        }
        game.simulation = world;
        game.sessionActionManager = std::make_shared<SessionActionManager>();
        session.SetTheGame(std::shared_ptr<Game>(&game, [](Game*) {}));
        SessionActionSimulationHelper::EnableHandler(session, true);
        SessionActionManager& manager = *game.sessionActionManager;
        for (int k = 0; k < steps; ++k) {
            const std::string target = byDid ? R"("definition_id":)" + std::to_string(900 + k)
                                             : R"("identity":"away_)" + std::to_string(k) + "\"";
            auto step = SessionActionFactory::Create(
                Json::Parse(R"({"type":"force_wish","resource_id":101,)" + target + "}")
                    .AsDictionary(),
                std::make_shared<ConstantCondition>(0, true), 0, 0);
            manager.Request(std::make_shared<SessionActionTracker>(step), game);
        }
        manager.OnUpdate(game);
    }
    ~WishingTown() {
        SessionActionSimulationHelper::EnableHandler(session, false);
        session.SetTheGame(nullptr);
    }
};

void BM_FrameOfFailingWishes(benchmark::State& state) {
    WishingTown town(static_cast<int>(state.range(0)), state.range(1) != 0);
    SessionActionManager& manager = *town.game.sessionActionManager;
    for (auto _ : state) manager.OnUpdate(town.game);
    // Every step is still there, failed and asked for again.
    if (manager.AllActions().size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("the failing steps were not kept");
}

// clang-format off
BENCHMARK(BM_FrameOfFailingWishes)->Args({20, 0})->Args({20, 1})->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);
// clang-format on

}  // namespace

int main(int argc, char** argv) {
    InstallLayerHooks();
    bench::TimesReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
