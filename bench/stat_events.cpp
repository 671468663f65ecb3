// One standard stat event built and buffered by the stat log, against one JSON write of the same
// dictionary: the event's cost beside the text the buffer writes for it.
#include <benchmark/benchmark.h>

#include <memory>

#include "TempGameFolder.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantJSON.h"
#include "backend/services/CirrantAnalytics.h"
#include "gamestate/Game.h"
#include "services/analytics/KXJTAnalytics.h"

namespace town::bench {
namespace {

// The stat log switched on in a fresh folder, with room for every iteration's record.
struct StatLog {
    TempGameFolder folder{"town-stats"};
    StatLog() {
        CirrantInternalProperties::IsLoaded = true;
        CirrantInternalProperties::AnalyticsBufferSize = 1 << 30;
        CirrantInternalProperties::EnableAnalytics(true);
    }
    ~StatLog() {
        const auto& core = CirrantInternal::instance();
        if (core->Analytics()) core->Analytics()->Shutdown();
        core->Analytics(nullptr);
        CirrantAnalytics::Reset();
    }
};

void LogChest(Game& game, const KXJTAnalytics::RewardObject& reward) {
    KXJTAnalytics::LogChestPickup(game, KXJTAnalytics::ChestObject("chest", "home", 8001), &reward);
}

AmountMap Amounts() {
    AmountMap amounts;
    amounts[3] = 10;
    amounts[5] = 5;
    amounts[301] = 2;
    return amounts;
}

void BM_StandardStatEventBuffered(benchmark::State& state) {
    StatLog log;
    Game game;
    const KXJTAnalytics::RewardObject reward("reward", Amounts());
    for (auto _ : state) LogChest(game, reward);
}
// Bounded: the buffer keeps every entry in memory and in its file.
BENCHMARK(BM_StandardStatEventBuffered)->Iterations(5000);

void BM_SameDictionaryWrittenAsJson(benchmark::State& state) {
    StatLog log;
    Game game;
    const KXJTAnalytics::RewardObject reward("reward", Amounts());
    LogChest(game, reward);
    const auto& entries = CirrantInternal::instance()
                              ->Analytics()
                              ->Container(CirrantAnalytics::kStandardLog)
                              .mBuffer.Data();
    const auto entry = std::dynamic_pointer_cast<CirrantDictionary>(entries->objectAtIndex(0));
    const auto value = std::dynamic_pointer_cast<CirrantDictionary>(entry->objectWithKey("value"));
    for (auto _ : state) benchmark::DoNotOptimize(CirrantJSON::Write(*value));
}
BENCHMARK(BM_SameDictionaryWrittenAsJson);

}  // namespace
}  // namespace town::bench

BENCHMARK_MAIN();
