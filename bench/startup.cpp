// The start-up road's loading pipeline, offline on the demo content, timed frame by frame from
// the frame that enters "GameStarting" to the one that enters "Playing": the frames, the wall
// time and the slowest frame of each step, for a new demo town and for the large saved town
// (about 1 MB of game.json); bench/game_load's BM_LoadFromCache, run beside it, times the same
// town's load without the road. The loading screen keeps animating while no pipeline frame
// runs past half a 60 Hz frame (8 ms). Beside them, the community events' per-frame step of the
// play mode with 10 active events of 20 gifts each.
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
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "content/DatabaseManager.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/events/CommunityEventReward.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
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

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
