// The start-up road's loading pipeline, offline on the demo content, timed frame by frame from
// the frame that enters "GameStarting" to the one that enters "Playing": the frames, the wall
// time and the slowest frame of each step, for a new demo town and for the large saved town
// (about 1 MB of game.json); bench/game_load's BM_LoadFromCache, run beside it, times the same
// town's load without the road. The loading screen keeps animating while no pipeline frame
// runs past half a 60 Hz frame (8 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "../tests/gamestate/replay/LargeTown.h"
#include "../tests/support/TestTown.h"
#include "LayerHooksAtStart.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/states/GameStarting.h"

namespace {

using namespace town;
using Clock = std::chrono::steady_clock;
using Starting = Session::GameStarting;

// Beyond the steps: the final frame, which requests "Playing", and the frame that enters it.
constexpr size_t kSpans = Starting::kStepCount + 2;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

const test::LargeTown& LargeSavedTown() {
    static const test::LargeTown town = test::LargeTown::Make(7, 1 << 20, 3);
    return town;
}

bool In(Session& session, const char* name) {
    return session.TheState() == Session::FindState(name)->state;
}

struct StartupTimes {
    int frames = 0;
    double wallMs = 0;
    double slowestMs = 0;
    std::array<double, kSpans> slowestOfStep{};
};

// One start: the road to "GameStarting", the saved game (when given) laid into the signed-in
// player's folder, then the pipeline's frames until "Playing", each timed under the step it
// ran.
StartupTimes TimedStartup(const std::optional<std::string>& savedGame) {
    test::TestTown town(0.1, test::LargeTown::kClock, 11, nullptr, {}, {}, true, std::nullopt);
    Session& session = town.TheSession();
    for (int i = 0; i < 600 && !In(session, "GameStarting"); ++i) town.Frame();
    if (savedGame && session.ThePlayer()) {
        const std::string folder = Player::CACHE_ROOT() + session.ThePlayer()->PlayerFolder();
        platform::FileSystem::CreateDirectory(folder);
        platform::FileSystem::WriteFileAtomic(
            *Player::PlayerCacheFile(session.ThePlayer()->PlayerFolder(), "game.json"), *savedGame);
    }
    auto& pipeline = *dynamic_cast<Starting*>(Session::FindState("GameStarting")->state);
    StartupTimes times;
    const auto began = Clock::now();
    while (In(session, "GameStarting") && times.frames < 5000) {
        const int step = pipeline.currentState;
        const auto start = Clock::now();
        town.Frame();
        const double ms = Ms(Clock::now() - start);
        const size_t span = step == Starting::STATE_LAST ? kSpans - 2 : static_cast<size_t>(step);
        times.slowestOfStep[span] = std::max(times.slowestOfStep[span], ms);
        times.slowestMs = std::max(times.slowestMs, ms);
        ++times.frames;
    }
    times.wallMs = Ms(Clock::now() - began);
    return times;
}

void Report(benchmark::State& state, const StartupTimes& times) {
    state.counters["frames"] = times.frames;
    state.counters["wall_ms"] = times.wallMs;
    state.counters["slowest_frame_ms"] = times.slowestMs;
    for (size_t step = 0; step < kSpans - 1; ++step) {
        char name[24];
        std::snprintf(name, sizeof name, "step_%02zu_ms", step);
        state.counters[name] = times.slowestOfStep[step];
    }
}

void RunStartups(benchmark::State& state, const std::optional<std::string>& savedGame) {
    StartupTimes worst;
    for (auto _ : state) {
        const StartupTimes times = TimedStartup(savedGame);
        worst.frames = times.frames;
        worst.wallMs = std::max(worst.wallMs, times.wallMs);
        worst.slowestMs = std::max(worst.slowestMs, times.slowestMs);
        for (size_t s = 0; s < kSpans; ++s)
            worst.slowestOfStep[s] = std::max(worst.slowestOfStep[s], times.slowestOfStep[s]);
    }
    Report(state, worst);
}

void BM_StartupNewDemoTown(benchmark::State& state) { RunStartups(state, std::nullopt); }
BENCHMARK(BM_StartupNewDemoTown)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartupLargeSavedTown(benchmark::State& state) {
    RunStartups(state, LargeSavedTown().game);
}
BENCHMARK(BM_StartupLargeSavedTown)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- The friend-town visit ---------------------------------------------------------------
// The large saved town as the friend town: the own demo town is played offline, the town laid
// into the friend-town cache, and the visit's frames timed from the frame that enters
// "visit_friend" to the one that leaves it; beside BM_StartupLargeSavedTown, the own-town load
// of the same town in the same run.
StartupTimes TimedVisit(const std::string& friendTown) {
    test::TestTown town(0.1, test::LargeTown::kClock, 11, nullptr, {}, {}, true, std::nullopt);
    Game& own = town.PlayTown();
    Session& session = town.TheSession();
    const std::string folder = platform::Folders::PersistentDataPath() + "/WendleTown";
    platform::FileSystem::CreateDirectory(folder);
    platform::FileSystem::WriteFileAtomic(folder + "/game.json", friendTown);
    own.RequestLoadFriendPark(std::string());
    for (int i = 0; i < 10 && !In(session, "visit_friend"); ++i) town.Frame();
    StartupTimes times;
    const auto began = Clock::now();
    while (In(session, "visit_friend") && times.frames < 5000) {
        const auto start = Clock::now();
        town.Frame();
        times.slowestMs = std::max(times.slowestMs, Ms(Clock::now() - start));
        ++times.frames;
    }
    times.wallMs = Ms(Clock::now() - began);
    Session::InFriendsGame(false);
    return times;
}

void BM_VisitLargeFriendTown(benchmark::State& state) {
    StartupTimes worst;
    for (auto _ : state) {
        const StartupTimes times = TimedVisit(LargeSavedTown().game);
        worst.frames = times.frames;
        worst.wallMs = std::max(worst.wallMs, times.wallMs);
        worst.slowestMs = std::max(worst.slowestMs, times.slowestMs);
    }
    state.counters["frames"] = worst.frames;
    state.counters["wall_ms"] = worst.wallMs;
    state.counters["slowest_frame_ms"] = worst.slowestMs;
}
BENCHMARK(BM_VisitLargeFriendTown)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
