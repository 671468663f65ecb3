// The start-up road's loading pipeline, offline on the demo content, timed frame by frame from
// the frame that enters "GameStarting" to the one that enters "Playing", with images decoded on
// their worker thread as on a device: the frames, the wall time and the slowest frame of each
// step, for a new demo town and for the large saved town (about 1 MB of game.json); beside
// them, the same town's load without the road, as bench/game_load's BM_LoadFromCache times it:
// the game from its file, then its world's loading steps and land slices a call each. The
// loading screen keeps animating while no pipeline frame runs past half a 60 Hz frame (8 ms).
// Beside them, the visit of the same town as the friend town, and the community events'
// per-frame step of the play mode with 10 active events of 20 gifts each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "../tests/gamestate/replay/LargeTown.h"
#include "../tests/support/TestTown.h"
#include "LayerHooksAtStart.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "content/DatabaseManager.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/events/CommunityEventReward.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "platform/engine/resources/DecodeWorker.h"
#include "platform/engine/resources/TextureDecodeAhead.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "services/sync/GameDataAhead.h"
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

// The town's fake wall clock with the real time since start-up, so the loading slices are
// measured as they would be on a device.
class RealTimeOver final : public platform::Clock::Source {
  public:
    explicit RealTimeOver(const test::FakeClock& wall) : wall_(wall) {}
    int64_t UtcNowTicks() const override { return wall_.UtcNowTicks(); }
    double RealtimeSinceStartup() const override {
        return std::chrono::duration<double>(Clock::now() - start_).count();
    }

  private:
    const test::FakeClock& wall_;
    const Clock::time_point start_ = Clock::now();
};

bool In(Session& session, const char* name) {
    return session.TheState() == Session::FindState(name)->state;
}

struct StartupTimes {
    int frames = 0;
    double wallMs = 0;
    double slowestMs = 0;
    // Frames past half a 60 Hz frame, when the loading screen visibly stops.
    int framesOver8Ms = 0;
    std::array<double, kSpans> slowestOfStep{};
    // The world-loading step's frame that saves the town to the server.
    double serverSaveMs = 0;
};

// The road run to "GameStarting", with the saved game (when given) laid into the signed-in
// player's folder.
void ToLoadingState(test::TestTown& town, const std::optional<std::string>& savedGame) {
    Session& session = town.TheSession();
    for (int i = 0; i < 600 && !In(session, "GameStarting"); ++i) town.Frame();
    if (savedGame && session.ThePlayer()) {
        const std::string folder = Player::CACHE_ROOT() + session.ThePlayer()->PlayerFolder();
        platform::FileSystem::CreateDirectory(folder);
        platform::FileSystem::WriteFileAtomic(
            *Player::PlayerCacheFile(session.ThePlayer()->PlayerFolder(), "game.json"), *savedGame);
    }
}

// One start: the pipeline's frames until "Playing", each timed under the step it ran.
StartupTimes TimedStartup(const std::optional<std::string>& savedGame) {
    test::TestTown town(0.1, test::LargeTown::kClock, 11, nullptr, {}, {}, true, std::nullopt);
    Session& session = town.TheSession();
    ToLoadingState(town, savedGame);
    platform::Clock::SetSource(std::make_shared<RealTimeOver>(town.Clock()));
    // Images decode on their worker thread, as on a device.
    platform::DecodeWorker::SetCurrent(nullptr);
    auto& pipeline = *dynamic_cast<Starting*>(Session::FindState("GameStarting")->state);
    StartupTimes times;
    const auto began = Clock::now();
    bool finalFrameRun = false;
    while (In(session, "GameStarting") && times.frames < 5000) {
        const int step = pipeline.currentState;
        // Sub-step 4 of the world-loading step is the server save.
        const bool saving = step == Starting::STATE_LOAD_ASSETS_TIME_DEPENDENTS &&
                            pipeline.loadTimeDependentsState >= 4;
        const auto start = Clock::now();
        town.Frame();
        const double ms = Ms(Clock::now() - start);
        // The final frame requests "Playing"; the next one enters it and runs its first update.
        size_t span = static_cast<size_t>(step);
        if (step == Starting::STATE_LAST) {
            span = finalFrameRun ? kSpans - 1 : kSpans - 2;
            finalFrameRun = true;
        }
        times.slowestOfStep[span] = std::max(times.slowestOfStep[span], ms);
        // While an image decodes or the server save's text is read on its worker the frames do
        // next to nothing: a device would idle out the rest of each 60 Hz frame (or run the
        // worker on another core), so the frames waited are counted at a pace the worker can
        // keep up with, not by the thousand, and not with the worker's share of this one core.
        if ((pipeline.decodesAhead && !pipeline.decodesAhead->isDone()) ||
            (pipeline.serverSaveAhead && !pipeline.serverSaveAhead->isDone()))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (saving) times.serverSaveMs = std::max(times.serverSaveMs, ms);
        times.slowestMs = std::max(times.slowestMs, ms);
        if (ms > 8.0) ++times.framesOver8Ms;
        ++times.frames;
    }
    times.wallMs = Ms(Clock::now() - began);
    return times;
}

void Report(benchmark::State& state, const StartupTimes& times) {
    state.counters["frames"] = times.frames;
    state.counters["wall_ms"] = times.wallMs;
    state.counters["slowest_frame_ms"] = times.slowestMs;
    state.counters["frames_over_8ms"] = times.framesOver8Ms;
    for (size_t step = 0; step < kSpans - 2; ++step) {
        char name[24];
        std::snprintf(name, sizeof name, "step_%02zu_ms", step);
        state.counters[name] = times.slowestOfStep[step];
    }
    state.counters["final_frame_ms"] = times.slowestOfStep[kSpans - 2];
    state.counters["first_play_frame_ms"] = times.slowestOfStep[kSpans - 1];
    state.counters["server_save_frame_ms"] = times.serverSaveMs;
}

void RunStartups(benchmark::State& state, const std::optional<std::string>& savedGame) {
    StartupTimes worst;
    for (auto _ : state) {
        const StartupTimes times = TimedStartup(savedGame);
        worst.frames = times.frames;
        worst.wallMs = std::max(worst.wallMs, times.wallMs);
        worst.slowestMs = std::max(worst.slowestMs, times.slowestMs);
        worst.framesOver8Ms = std::max(worst.framesOver8Ms, times.framesOver8Ms);
        // The save frame is a single call: its fastest run shows it with the least noise.
        worst.serverSaveMs = worst.serverSaveMs == 0
                                 ? times.serverSaveMs
                                 : std::min(worst.serverSaveMs, times.serverSaveMs);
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

// The large town's load without the road, over the content a town off the road loads itself
// (the road's own loader has no terrain before its step 10): the game from its file, then the
// world's steps and slices, a call each.
void BM_GameLoadLargeSavedTown(benchmark::State& state) {
    static constexpr const char* kPlayer = "bench-player";
    double total = 0, slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        test::TestTown town(0.1, test::LargeTown::kClock, 11);
        platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + kPlayer);
        platform::FileSystem::WriteFileAtomic(*Player::PlayerCacheFile(kPlayer, "game.json"),
                                              LargeSavedTown().game);
        const auto player = std::make_shared<Player>(kPlayer);
        state.ResumeTiming();
        auto last = Clock::now();
        const auto call = [&] {
            const auto now = Clock::now();
            slowest = std::max(slowest, Ms(now - last));
            total += Ms(now - last);
            last = now;
        };
        int32_t migration = 0;
        std::shared_ptr<Game> game =
            Game::LoadFromCache(player, nullptr, town.Loader(), migration, nullptr);
        game->simulation = game->MakeSimulation(game->entities.get(), game->terrain.get(), true);
        call();
        game->LoadSimulation(test::LargeTown::kClock);
        while (!game->IterateLoadSimulation()) call();
        game->LoadExpansions(test::LargeTown::kClock);
        while (!game->IterateLoadExpansions()) call();
        call();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["total_ms"] = total / static_cast<double>(state.iterations());
    state.counters["slowest_call_ms"] = slowest;
}
BENCHMARK(BM_GameLoadLargeSavedTown)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- Community events: the play mode's per-frame step with 10 active events of 20 gifts each
// (10 community, 10 individual) that the backend holds, every frame past the 10 s wait so that
// each one runs the value check and the claim pass; nothing is reachable or claimable, so only
// the 300 s rule calls the (counting) bridge, every 28th frame for every event.
void BM_CommunityEventsOnUpdate(benchmark::State& state) {
    constexpr int kEvents = 10;
    constexpr int kGiftsPerList = 10;
    // A road town whose frames last 11 s: its session and engine time only.
    test::TestTown town(11.0, test::LargeTown::kClock, 11, nullptr, {}, {}, true, std::nullopt);
    Session& session = town.TheSession();
    CommunityEventManager manager(&session, DatabaseManager::Instance());
    int calls = 0;
    manager.sendEventValue = [&calls](int32_t, int32_t) { ++calls; };
    manager.aquireEventGift = [&calls](int32_t, int32_t) { ++calls; };
    const std::shared_ptr<CirrantCommunityEventManager> held = Cirrant::CommunityEventManager();
    for (int e = 0; e < kEvents; ++e) {
        const std::string id = std::to_string(9000 + e);
        auto event = std::make_shared<CommunityEvent>();
        event->m_sID = id;
        event->SetActive(true);
        std::string gifts[2];
        for (int g = 0; g < 2 * kGiftsPerList; ++g) {
            auto reward = std::make_shared<CommunityEvent::Reward>();
            reward->m_nID = 100 * e + g;
            event->AddReward(reward);
            std::string& list = gifts[g / kGiftsPerList];
            list += (list.empty() ? "" : ",") + std::string(R"({"giftDid":)") +
                    std::to_string(reward->m_nID) +
                    R"(,"valueNeeded":1000000,"unlocked":false,"acquired":false})";
        }
        manager.m_pCommunityEventDefinitions.push_back(event);
        const std::string json = R"({"value":0,"communityValue":0,"communityGifts":[)" + gifts[0] +
                                 R"(],"individualGifts":[)" + gifts[1] + "]}";
        held->AddEvent(id, std::dynamic_pointer_cast<CirrantDictionary>(CirrantJSON::jsonDecode(
                               std::optional<std::string_view>(json), nullptr)));
    }
    for (auto _ : state) {
        state.PauseTiming();
        town.Frame();
        state.ResumeTiming();
        manager.OnUpdate(session);
    }
    for (int e = 0; e < kEvents; ++e) held->RemoveEvent(std::to_string(9000 + e));
    state.counters["bridge_calls"] = calls;
}
BENCHMARK(BM_CommunityEventsOnUpdate)->Unit(benchmark::kMicrosecond);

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
