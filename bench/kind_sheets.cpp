// The ten kind sheet loaders over 1000-row sheets made from the test fixtures, and 1000 merges
// of sheet entries over blueprint file entries: time per row and per merge.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/support/KindSheetCopies.h"
#include "LayerHooksAtStart.h"
#include "TempGameFolder.h"
#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/Json.h"
#include "platform/services/LogSink.h"

namespace {

using namespace town;

constexpr int kRows = 1000;

// Every kind sheet at kRows rows, loaded as the game's database.
struct KindSheets {
    bench::TempGameFolder game{"town-kinds"};

    KindSheets() {
        const std::filesystem::path folder = game.Shipped() / "Spreadsheets";
        std::filesystem::create_directories(folder);
        // Sheet i's dids start at i * 10000, so that no two rows share one.
        std::ofstream(folder / "Database_LookUp.csv", std::ios::binary)
            << "s_name,s_file\n-\n" + test::WriteKindSheetCopies(folder, kRows, 10000);
        // Repeated-key lines of the fixture rows are not what is measured.
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        CommonUtils::CommonProperties = CommonUtils::TextMap{{"disable_lr_models", ""}};
        DatabaseManager::Instance().LoadDatabaseFromCSV("Database_LookUp.csv");
    }
    ~KindSheets() { platform::LogSink::SetHandler({}); }
};

void BM_KindSheetLoaders(benchmark::State& state) {
    KindSheets sheets;
    for (auto _ : state) {
        EntityManager().LoadBlueprints();
        benchmark::DoNotOptimize(EntityManager::_pBpSpreadData->Count());
    }
    const double rows = kRows * static_cast<double>(std::size(test::kKindSheetNames));
    state.counters["per_row"] = benchmark::Counter(
        rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KindSheetLoaders)->Unit(benchmark::kMillisecond);

void BM_Merge(benchmark::State& state) {
    KindSheets sheets;
    EntityManager().LoadBlueprints();
    // File entries of buildings with their own display, as a blueprint file holds them.
    std::vector<DictPtr> files;
    for (int r = 0; r < kRows; ++r) {
        // The CharacterBuildings sheet's dids.
        files.push_back(Json::Parse(R"({"did":)" + std::to_string(20000 + r) +
                                    R"(,"type":"building","name":"file","display":)"
                                    R"({"model_type":"m","width":10},"rent_time":5})")
                            .AsDictionary());
    }
    for (auto _ : state) {
        for (const DictPtr& file : files) EntityManager::OverwriteBlueprintDataWithSpread(file);
        benchmark::ClobberMemory();
    }
    state.counters["per_merge"] = benchmark::Counter(
        kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
