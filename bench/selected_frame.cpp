// One frame of the selected mode over the demo town started as the host's play starts it: the
// demo house selected, its interaction strip following it with each button's refresh, and its
// bars. The whole session frame and the strip follower alone, with the allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "../tests/support/TownScript.h"
#include "CountedAllocations.h"
#include "LayerHooksAtStart.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "session/Session.h"
#include "session/SessionStartup.h"
#include "session/modes/InteractionStripMixin.h"
#include "session/modes/SelectedPlaying.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace {

using namespace town;

// The demo town's own house: built, so the strip shows its controls.
constexpr int32_t kHouseDid = 10;

// The demo town on the road with its house selected in the selected mode.
struct SelectedTown {
    SelectedTown() {
        const Value script = Json::Parse(
            std::string(R"({"seed": 7, "clock": 1577836770, "dt": 0.1, "player": "bench",)"
                        R"( "steps": [{"at": 0.0, "do": "new_game"}]})"));
        runner = std::make_unique<test::TownScript>(script.AsDictionary());
        runner->Run();
        Session& session = runner->Town().TheSession();
        Game& game = runner->TheGame();
        game.selected = game.simulation->FindSimulated(std::optional<int32_t>(kHouseDid));
        if (!game.selected) throw std::runtime_error("the demo town has no house");
        session.ChangeState("SelectedPlaying", true);
        for (int i = 0; i < 10; ++i) runner->Town().Frame();
        mode = dynamic_cast<Session::SelectedPlaying*>(session.TheState());
        if (!mode) throw std::runtime_error("the session is not in the selected mode");
    }
    std::unique_ptr<test::TownScript> runner;
    Session::SelectedPlaying* mode = nullptr;
};

void AllocationsPerFrame(benchmark::State& state, uint64_t before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(town::bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}

// The session's whole frame while the house is selected: the engine, the GUI, the world, the
// managers, the mailbox, the strip and the bars.
void BM_SelectedPlayingFrame(benchmark::State& state) {
    SelectedTown town;
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) town.runner->Town().Frame();
    AllocationsPerFrame(state, before);
}
BENCHMARK(BM_SelectedPlayingFrame)->Unit(benchmark::kMicrosecond);

// The selected mode's own update: the world and the managers, the mailbox, the strip.
void BM_SelectedPlayingUpdate(benchmark::State& state) {
    SelectedTown town;
    Session& session = town.runner->Town().TheSession();
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) town.mode->OnUpdate(session);
    AllocationsPerFrame(state, before);
}
BENCHMARK(BM_SelectedPlayingUpdate)->Unit(benchmark::kMicrosecond);

// The strip alone: it follows the house on the screen and refreshes each button
// (DynamicUpdate).
void BM_SelectedStripFollow(benchmark::State& state) {
    SelectedTown town;
    Session& session = town.runner->Town().TheSession();
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) town.mode->interactionStrip->OnUpdate(session);
    AllocationsPerFrame(state, before);
}
BENCHMARK(BM_SelectedStripFollow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
