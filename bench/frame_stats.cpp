// The frame statistics' per-frame step against a bare array increment, and the notification
// manager's trigger pass over 50 reminders against the same conditions' recalculation alone.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempGameFolder.h"
#include "TimesReporter.h"
#include "content/DatabaseManager.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "platform/services/LogSink.h"
#include "quests/ConditionFactory.h"
#include "quests/ConditionState.h"
#include "services/analytics/KXStatisticsTracker.h"
#include "services/store/NotificationManager.h"
#include "session/LayerHooks.h"
#include "world/simulation/Trigger.h"

using namespace town;

namespace {

constexpr int kNotifications = 50;

// Even rows give start_building and odd rows craft_start, so 50 rows hold 25 of each. The sheet
// and the bare conditions both use it, which keeps their mixes equal.
const char* Kind(int row) { return row % 2 ? "craft_start" : "start_building"; }

// Frame lengths of 0 to 249 ms, so every bucket is hit.
void BM_TrackerFrameStep(benchmark::State& state) {
    KXStatisticsTracker tracker;
    int32_t ms = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tracker.Count(ms));
        // Wraps after 249, so the lengths run 0, 1, ... 249, 0 with no random generator in the
        // timed step.
        ms = ms == 249 ? 0 : ms + 1;
    }
    benchmark::DoNotOptimize(tracker.FrameRateBuckets());
}
BENCHMARK(BM_TrackerFrameStep);

void BM_BareArrayIncrement(benchmark::State& state) {
    std::array<int32_t, KXStatisticsTracker::BUCKET_COUNT> counts{};
    int32_t ms = 0;
    for (auto _ : state) {
        // The remainder keeps the index inside the array for every length; it stands in for the
        // tracker's choice of bucket and costs one division.
        ++counts[static_cast<size_t>(ms % KXStatisticsTracker::BUCKET_COUNT)];
        benchmark::DoNotOptimize(counts);
        ms = ms == 249 ? 0 : ms + 1;
    }
}
BENCHMARK(BM_BareArrayIncrement);

// 50 reminders of a building begun or a craft started, read from their sheet.
struct Reminders {
    Reminders() {
        namespace fs = std::filesystem;
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        const fs::path sheets = folder.Shipped() / "Spreadsheets";
        fs::create_directories(sheets);
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before the database loads it.
        std::ofstream(sheets / "Database_LookUp.csv")
            << "s_name,s_file\nname,file\nNotifications,Notifications.csv\n";
        std::ofstream out(sheets / "Notifications.csv");
        // Like the look-up sheet, this one has a second line between the header and the data. Row
        // 3 then reads "3,m3,n/a,craft_start,building".
        out << "i_id,s_message,s_notification sound,s_condition type,s_condition simulated type\n"
               "-\n";
        for (int i = 0; i < kNotifications; ++i)
            out << i << ",m" << i << ",n/a," << Kind(i) << ",building\n";
        // Closed by hand because the stream would otherwise live to the end of the constructor,
        // and rows still in its buffer would be missing when the database reads the sheet.
        out.close();
        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
        // Made only after the sheets are loaded, as it is built from the database.
        manager = std::make_unique<NotificationManager>(database);
        // A building trigger of another type: half the conditions look at it, none passes.
        DictPtr data = Dictionary::Create();
        data->Set("simulated_type", "debris");
        trigger = std::make_shared<Trigger>("NewBuildingAction", data);
    }

    // Declared first, so the folder exists before the constructor body writes to it and is removed
    // last. The manager comes after the database for the same reason: it is destroyed before the
    // object it was built from.
    town::bench::TempGameFolder folder{"bench_frame_stats"};
    DatabaseManager database;
    std::unique_ptr<NotificationManager> manager;
    TriggerPtr trigger;
    Game game;
};

void BM_ProcessTrigger50(benchmark::State& state) {
    Reminders reminders;
    // Guards the comparison: if the sheet were read differently, the pass would cover another
    // number of reminders than the 50 conditions of BM_Recalculate50Alone.
    if (reminders.manager->Notifications().size() != kNotifications) {
        state.SkipWithError("the sheet gave another number of notifications");
        return;
    }
    for (auto _ : state) reminders.manager->ProcessTrigger(reminders.trigger, reminders.game);
}
BENCHMARK(BM_ProcessTrigger50);

void BM_Recalculate50Alone(benchmark::State& state) {
    Reminders reminders;
    std::vector<std::unique_ptr<ConditionState>> states;
    for (int i = 0; i < kNotifications; ++i) {
        // Repeats the sheet's row as a condition: for i = 1 it is
        // {"id":1,"type":"craft_start","simulated_type":"building"}. The id stays 1 in all of
        // them.
        const std::string json =
            std::string(R"({"id":1,"type":")") + Kind(i) + R"(","simulated_type":"building"})";
        states.push_back(std::make_unique<ConditionState>(
            ConditionFactory::FromDict(Json::Parse(json).AsDictionary())));
    }
    for (auto _ : state)
        for (const auto& one : states) one->Recalculate(&reminders.game, reminders.trigger);
}
BENCHMARK(BM_Recalculate50Alone);

class FactorReporter : public town::bench::TimesReporter {
  public:
    // The base class finishes its own report first, then the ratios follow. The names are plain
    // strings and must be changed together with the benchmark functions.
    void Finalize() override {
        TimesReporter::Finalize();
        PrintRatio("tracker step over the bare increment", "BM_TrackerFrameStep",
                   "BM_BareArrayIncrement");
        PrintRatio("trigger pass over the recalculation alone", "BM_ProcessTrigger50",
                   "BM_Recalculate50Alone");
    }
};

}  // namespace

int main(int argc, char** argv) {
    InstallLayerHooks();
    FactorReporter reporter;
    return town::bench::RunBenchmarks(argc, argv, reporter);
}
