// The server calls' cost on a 1 MB game state: a session save up to its queued form and the
// handling of a 1 MB session reply, each against one JSON write and one parse of the same data;
// the adjusted server clock against a bare boot-time clock read.
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>
#include <string>

#include "backend/accounts/CirrantTime.h"
#include "backend/calls/CirrantSession.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantModule.h"
#include "backend/transport/ZCWebQueue.h"

namespace {

using namespace town;

// A town of buildings, each a small record, about 1 MB as JSON text.
std::shared_ptr<CirrantDictionary> GameState() {
    // Built on the first call and then shared by all callers, so they must treat it as read-only:
    // a change would alter the data of the benchmarks that run later.
    static const std::shared_ptr<CirrantDictionary> state = [] {
        std::string text = "{\"version\":7,\"buildings\":[";
        // The length is tested before each record, so the text passes 1 MiB by less than one
        // record plus the closing brackets. Record 200 gets did 1006, x 20, y 1, level 0 and ready
        // false.
        for (int i = 0; text.size() < 1024 * 1024; ++i) {
            if (i > 0) text += ",";
            text += "{\"did\":" + std::to_string(1000 + i % 97) +
                    ",\"x\":" + std::to_string(i % 180) + ",\"y\":" + std::to_string(i / 180) +
                    ",\"level\":" + std::to_string(i % 5) + ",\"name\":\"building " +
                    std::to_string(i) + "\",\"ready\":" + (i % 2 ? "true" : "false") + "}";
        }
        text += "]}";
        return std::make_shared<CirrantDictionary>(text);
    }();
    return state;
}

// A signed-in player and the call modules, plain requests to an address nothing answers.
void PrepareCore() {
    // The static initialiser runs the set-up once per process, although several benchmarks call
    // this function and the library may enter each of them more than once.
    static const bool done = [] {
        CirrantInternal& core = *CirrantInternal::instance();
        CirrantInternalProperties::Settings(0);
        CirrantInternal::WEB_SDK = "http://127.0.0.1:9/api";
        core.CirrantData()->setValue(std::make_shared<CirrantValue>("G1"), "gameId");
        core.RegisterModules();
        core.UpdatePlayerData(
            std::make_shared<CirrantDictionary>(R"({"tag":"bench","authToken":"tok-bench"})"),
            true);
        return true;
    }();
    (void)done;
}

// Times building the context and the call up to the queue; nothing here waits for an answer.
void BM_SendSessionData(benchmark::State& state) {
    PrepareCore();
    CirrantInternal& core = *CirrantInternal::instance();
    auto data = GameState();
    for (auto _ : state) {
        core.SendSessionData("game", CirrantSession::SessionType::PersistantOneWay, data,
                             std::make_shared<CirrantContext>());
        state.PauseTiming();
        // Empties the queue outside the timed part, so that saves of about 1 MB do not pile up
        // from one iteration to the next.
        core.WebQueue()->ClearConnections();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SendSessionData)->Unit(benchmark::kMillisecond);

// Writes the same state that BM_SendSessionData sends, so the gap between the two is what the call
// adds to a plain write.
void BM_JsonWrite(benchmark::State& state) {
    auto data = GameState();
    for (auto _ : state) benchmark::DoNotOptimize(CirrantJSON::Write(*data));
}
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMillisecond);

// The text is built once, but each call returns a copy of about 1 MB; call it outside timed loops,
// as the benchmarks below do.
std::string SessionReply() {
    static const std::string reply =
        "{\"data\":{\"sessions\":[{\"label\":\"game\",\"gameSessionId\":\"gs-1\",\"custom\":" +
        CirrantJSON::Write(*GameState()) + "}]}}";
    return reply;
}

void BM_RetrieveSessionReply(benchmark::State& state) {
    PrepareCore();
    auto modules = CirrantInternal::instance()->SaveModuleState().modules;
    // The module is looked up by name among those PrepareCore registered, and its callback is
    // called directly, which keeps the queue and the network out of the measurement.
    auto module =
        std::dynamic_pointer_cast<CirrantModule>(modules->objectWithKey("retrieveGameSession"));
    auto reply = std::make_shared<CirrantValue>(SessionReply());
    for (auto _ : state) {
        bool handled =
            module->Web_Callback_NoPlayerUpdate(ZCWebQueue::ZCWebQueueState::Finished, nullptr,
                                                std::make_shared<CirrantContext>(), reply);
        benchmark::DoNotOptimize(handled);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SessionReply().size()));
}
BENCHMARK(BM_RetrieveSessionReply)->Unit(benchmark::kMillisecond);

// Constructing a dictionary from text parses it; the text is the one the reply benchmark handles,
// so the two rates compare directly.
void BM_JsonParse(benchmark::State& state) {
    const std::string text = SessionReply();
    for (auto _ : state) benchmark::DoNotOptimize(std::make_shared<CirrantDictionary>(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

void BM_AdjustedServerTime(benchmark::State& state) {
    // The server time is set once before the loop, so the loop measures only reads of the adjusted
    // clock.
    CirrantTime::UpdateServerTime(1'750'000'000);
    for (auto _ : state) benchmark::DoNotOptimize(CirrantTime::AdjustedServerTime());
}
BENCHMARK(BM_AdjustedServerTime)->Unit(benchmark::kNanosecond);

// On Linux this clock also counts time spent suspended. The struct is cleared on each pass, a
// small cost included in the result.
void BM_ClockGettimeBoottime(benchmark::State& state) {
    for (auto _ : state) {
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        benchmark::DoNotOptimize(now);
    }
}
BENCHMARK(BM_ClockGettimeBoottime)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
