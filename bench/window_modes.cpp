// The resident windows' modes over the demo town with 2,000 more objects in its world: a whole
// frame of the idle and the busy window (the town keeps running behind both) against the play
// mode's frame in the same run, and the round trip that leaves a window through its own mode
// (the window built once more in a new context and left for play in the same frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tests/support/TestTown.h"
#include "BareObjects.h"
#include "CountedAllocations.h"
#include "LayerHooksAtStart.h"
#include "economy/tasks/TaskManager.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXUIBuilder.h"
#include "platform/services/LogSink.h"
#include "session/Session.h"
#include "session/SessionStartup.h"
#include "session/SessionState.h"
#include "session/modes/WindowSteps.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/CoreEntity.h"

namespace {

using namespace town;

constexpr int kObjects = 2000;
constexpr int32_t kGardener = 201;
constexpr int32_t kTendGarden = 401;

// The demo town on the road, in play, with the bare objects added.
struct ModeTown {
    ModeTown() {
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        town = std::make_unique<test::TestTown>(1.0 / 60.0, 1577836800, 1, nullptr,
                                                std::vector<std::string>{}, std::string(), true,
                                                std::nullopt, "bench");
        town->PlayTown();
        game = town->TheGame();
        for (int i = 0; i < kObjects; ++i) {
            Blueprint blueprint;
            bench::MakeBareObject(blueprint, 200 + i % 7);
            auto core = std::make_shared<CoreEntity>(Identity("w" + std::to_string(i)), blueprint);
            game->simulation->AddSimulated(
                std::make_shared<Simulated>(*game->simulation, core, platform::Vector2(0, 0)));
        }
        // The start chat and the daily bonus may still be queued: the bench plays without them.
        for (int frame = 0; frame < 200 && State() != "Session+Playing"; ++frame) {
            if (State() == "Session+ShowingDialog") {
                game->dialogPackageManager->ClearDialogs(*game);
                Session().ChangeState("Playing", true);
            }
            town->Frame();
        }
        gardener = game->simulation->FindSimulated(std::optional<int32_t>(kGardener));
    }
    ~ModeTown() {
        KXUIBuilder::ClearScreenCache();
        town.reset();
        platform::LogSink::SetHandler(nullptr);
    }
    town::Session& Session() { return town->TheSession(); }
    std::string State() { return Session().TheState()->ToString(); }
    // The gardener's window of the mode, its first frame run.
    bool Enter(const char* mode) {
        if (!gardener) return false;
        game->selected = gardener;
        Session().ChangeState(mode, true);
        town->Frame();
        return State() == std::string("Session+") + mode;
    }

    std::unique_ptr<test::TestTown> town;
    Game* game = nullptr;
    Simulated* gardener = nullptr;
};

void Frames(benchmark::State& state, ModeTown& scene) {
    const std::string mode = scene.State();
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) scene.town->Frame();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(town::bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
    if (scene.State() != mode) state.SkipWithError(("left " + mode).c_str());
}

void BM_PlayingFrame(benchmark::State& state) {
    ModeTown scene;
    if (scene.State() != "Session+Playing") return state.SkipWithError("not in play");
    Frames(state, scene);
}
BENCHMARK(BM_PlayingFrame)->Unit(benchmark::kMicrosecond);

void BM_UnitIdleFrame(benchmark::State& state) {
    ModeTown scene;
    if (!scene.Enter("UnitIdle")) return state.SkipWithError("no idle window");
    Frames(state, scene);
}
BENCHMARK(BM_UnitIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_UnitBusyFrame(benchmark::State& state) {
    ModeTown scene;
    if (!scene.game->taskManager->CreateActiveTask(*scene.game, kTendGarden))
        return state.SkipWithError("the task did not start");
    if (!scene.Enter("UnitBusy")) return state.SkipWithError("no busy window");
    Frames(state, scene);
}
BENCHMARK(BM_UnitBusyFrame)->Unit(benchmark::kMicrosecond);

// One frame that carries out both requests: the idle window built in a new context, left for
// play at once. It must stay well inside a 16.7 ms frame.
void BM_WindowRoundTrip(benchmark::State& state) {
    ModeTown scene;
    if (!scene.Enter("UnitIdle")) return state.SkipWithError("no idle window");
    for (auto _ : state) {
        scene.game->selected = scene.gardener;
        WindowSteps::BackToPlay(scene.Session(), "UnitIdle");
        scene.town->Frame();
    }
    if (scene.State() != "Session+Playing") state.SkipWithError("not back in play");
}
BENCHMARK(BM_WindowRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

// The town needs the game's registries and the prepared session start-up, as the tests have them.
int main(int argc, char** argv) {
    town::SessionStartup::SetCurrent(town::SessionStartup::Prepared());
    return town::bench::RunWithLayerHooks(argc, argv);
}
