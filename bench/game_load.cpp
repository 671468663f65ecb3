// Loading the large town (about 1 MB of game.json) as the own-town loading does: the whole of
// LoadFromCache with its 26 steps and the land's time slices a call a frame (total, slowest
// frame, slowest frame but steps 7 and 12), and the start-up server save replaying 1,000
// leftover records; against Json::Parse plus Json::Write of the same game.json in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../tests/gamestate/replay/LargeTown.h"
#include "../tests/support/TestTown.h"
#include "LayerHooksAtStart.h"
#include "foundation/Json.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"

namespace {

using namespace town;
using Clock = std::chrono::steady_clock;

constexpr const char* kPlayer = "bench-player";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

const test::LargeTown& Town(int records) {
    static const test::LargeTown small = test::LargeTown::Make(7, 1 << 20, 3);
    static const test::LargeTown many = test::LargeTown::Make(7, 1 << 20, 1000);
    return records == 3 ? small : many;
}

// A town over the demo content with the large town laid into the player's folder.
std::unique_ptr<test::TestTown> Laid(int records) {
    auto town = std::make_unique<test::TestTown>(0.1, test::LargeTown::kClock, 11);
    platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + kPlayer);
    platform::FileSystem::WriteFileAtomic(*Player::PlayerCacheFile(kPlayer, "game.json"),
                                          Town(records).game);
    platform::FileSystem::WriteFileAtomic(*Player::PlayerCacheFile(kPlayer, "actions.json"),
                                          Town(records).actions);
    return town;
}

// The calls of the own town's loading, timed from one to the next: the 26 steps, then the
// land's slices; the last span holds the first advance and the start-up save.
struct LoadTimes {
    std::vector<double> calls;  // ms
    Clock::time_point last;
};

LoadTimes TimedLoad(test::TestTown& town) {
    LoadTimes times;
    times.last = Clock::now();
    town.onLoadingCall = [&times] {
        const auto now = Clock::now();
        times.calls.push_back(Ms(now - times.last));
        times.last = now;
    };
    town.LoadTown(kPlayer);
    times.calls.push_back(Ms(Clock::now() - times.last));
    town.onLoadingCall = nullptr;
    return times;
}

void BM_LoadFromCache(benchmark::State& state) {
    double total = 0, slowest = 0, slowestOther = 0, save = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto town = Laid(3);
        state.ResumeTiming();
        const LoadTimes times = TimedLoad(*town);
        state.PauseTiming();
        for (size_t call = 0; call < times.calls.size(); ++call) {
            const double ms = times.calls[call];
            total += ms;
            slowest = std::max(slowest, ms);
            // Calls 7 and 12 are the steps of the buildings and the residents.
            if (call + 1 != 7 && call + 1 != 12 && call + 1 != times.calls.size())
                slowestOther = std::max(slowestOther, ms);
        }
        save += times.calls.back();
        town.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["total_ms"] = total / n;
    state.counters["slowest_call_ms"] = slowest;
    state.counters["slowest_but_7_12_ms"] = slowestOther;
    state.counters["advance_and_save_ms"] = save / n;
}
BENCHMARK(BM_LoadFromCache)->Unit(benchmark::kMillisecond)->Iterations(3);

// The start-up save with 1,000 records left: the last span of the load (the first advance,
// the replay, game.json written and the log emptied).
void BM_StartupSaveReplaying1000(benchmark::State& state) {
    double save = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto town = Laid(1000);
        state.ResumeTiming();
        save += TimedLoad(*town).calls.back();
        state.PauseTiming();
        town.reset();
        state.ResumeTiming();
    }
    state.counters["advance_and_save_ms"] = save / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartupSaveReplaying1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: the same game.json read and written by the JSON code alone.
void BM_JsonParseAndWrite(benchmark::State& state) {
    const std::string& text = Town(3).game;
    for (auto _ : state) {
        Value parsed = Json::Parse(text);
        benchmark::DoNotOptimize(Json::Write(parsed));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonParseAndWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
