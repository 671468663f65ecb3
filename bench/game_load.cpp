// Loading the large town (about 1 MB of game.json) with the game's own loading calls: the whole
// of LoadFromCache with its 26 steps and the land's time slices a call a frame (total, slowest
// frame, slowest frame but steps 7 and 12), and the start-up server save replaying 1,000
// leftover records; against Json::Parse plus Json::Write of the same game.json in the same run.
// Then towns of 400, 800 and 1,600 copies of one building: the buildings step and the whole
// start, and the step's time per building, which stays flat when the load is linear.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tests/gamestate/replay/LargeTown.h"
#include "../tests/support/TestTown.h"
#include "LayerHooksAtStart.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "services/sync/GamestateMigrator.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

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

// A town over the demo content with game.json and actions.json laid into the player's folder.
std::unique_ptr<test::TestTown> Laid(const std::string& game, const std::string& actions) {
    auto town = std::make_unique<test::TestTown>(0.1, test::LargeTown::kClock, 11);
    platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + kPlayer);
    platform::FileSystem::WriteFileAtomic(*Player::PlayerCacheFile(kPlayer, "game.json"), game);
    platform::FileSystem::WriteFileAtomic(*Player::PlayerCacheFile(kPlayer, "actions.json"),
                                          actions);
    return town;
}

std::unique_ptr<test::TestTown> Laid(int records) {
    return Laid(Town(records).game, Town(records).actions);
}

// The demo town with its buildings replaced by copies of its first one, 40 units apart in
// rows of 40, and no residents.
std::string CopiesOfOneBuilding(int copies) {
    const std::optional<std::string> text = platform::FileSystem::ReadAllText(
        std::string(TOWN_SOURCE_DIR) + "/" + test::LargeTown::kBase);
    const DictPtr state = Json::Parse(text.value_or("{}")).AsDictionary();
    const DictPtr farm = state->Get("farm").AsDictionary();
    const std::string first = Json::Write(farm->Get("buildings").AsList()->Get(0));
    const ListPtr buildings = List::Create();
    for (int i = 0; i < copies; ++i) {
        const DictPtr copy = Json::Parse(first).AsDictionary();
        char label[40];
        std::snprintf(label, sizeof label, "00000000-0000-4000-8000-%012d", i);
        copy->Set("label", std::string(label));
        copy->Set("x", 40 * (i % 40));
        copy->Set("y", 40 * (i / 40));
        buildings->Add(Value(copy));
    }
    farm->Set("buildings", Value(buildings));
    farm->Set("units", Value(List::Create()));
    return Json::Write(Value(state));
}

// The calls of the own town's loading, timed from one to the next: the 26 steps, then the
// land's slices; the last span holds the first advance and the start-up save. The game's own
// calls in the loading's order, without the frames between them.
struct LoadTimes {
    std::vector<double> calls;  // ms
    Clock::time_point last;
    void Mark() {
        const auto now = Clock::now();
        calls.push_back(Ms(now - last));
        last = now;
    }
};

LoadTimes TimedLoad(test::TestTown& town) {
    LoadTimes times;
    times.last = Clock::now();
    Session& session = town.TheSession();
    auto player = std::make_shared<Player>(kPlayer);
    int32_t migration = 0;
    std::shared_ptr<Game> game =
        Game::LoadFromCache(player, nullptr, town.Loader(), migration, nullptr);
    session.SetThePlayer(player);
    session.SetTheGame(game);
    game->simulation = game->MakeSimulation(game->entities.get(), game->terrain.get(), true);
    game->CanSave = false;
    const uint64_t now = MVUtils::EpochTime();
    game->LoadSimulation(now);
    while (!game->IterateLoadSimulation()) times.Mark();
    game->LoadExpansions(now);
    while (!game->IterateLoadExpansions()) times.Mark();
    game->simulation->OnUpdate(session);
    game->CanSave = true;
    game->SaveToServer(session, MVUtils::EpochTime(), true,
                       migration == GamestateMigrator::STATUS_MIGRATION_PERFORMED);
    times.Mark();
    session.SetTheGame(nullptr);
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

// range(0) copies of one building: the buildings step (call 7) and the whole start, and the
// step's time per building.
void BM_LoadCopiesOfOneBuilding(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    const std::string game = CopiesOfOneBuilding(copies);
    double step = 0, total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto town = Laid(game, "");
        state.ResumeTiming();
        const LoadTimes times = TimedLoad(*town);
        state.PauseTiming();
        if (times.calls.size() >= 7) step += times.calls[6];
        for (double ms : times.calls) total += ms;
        town.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["buildings_step_ms"] = step / n;
    state.counters["per_building_us"] = 1000.0 * step / n / copies;
    state.counters["total_ms"] = total / n;
}
BENCHMARK(BM_LoadCopiesOfOneBuilding)
    ->ArgName("buildings")
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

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
