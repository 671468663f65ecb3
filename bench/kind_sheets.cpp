// The ten kind sheet loaders over 1000-row sheets made from the test fixtures, and 1000 merges
// of sheet entries over blueprint file entries: time per row and per merge.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"

namespace {

using namespace town;

constexpr int kRows = 1000;
const char* const kSheets[] = {"Units",       "Annexes",   "CharacterBuildings", "Debris",
                               "Decorations", "Landmarks", "RentOnlyBuildings",  "Shops",
                               "Treasure",    "Trees"};

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A fixture's rows repeated to kRows rows, each with its own key, id and did (the first three
// columns); dids start at firstDid, so that every row of every sheet files an entry.
std::string Generate(const std::vector<std::string>& fixture, int firstDid) {
    std::string text = fixture[0] + "\n" + fixture[1] + "\n";
    size_t templates = fixture.size() - 2;
    for (int r = 0; r < kRows; ++r) {
        const std::string& row = fixture[2 + r % templates];
        size_t rest = row.find(',', row.find(',', row.find(',') + 1) + 1);
        std::string n = std::to_string(r);
        text += n + "," + n + "," + std::to_string(firstDid + r) + row.substr(rest) + "\n";
    }
    return text;
}

// Every kind sheet at kRows rows, loaded as the game's database.
struct KindSheets {
    std::string root;

    KindSheets() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "town-kinds-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        std::filesystem::path folder = root + "/content/StreamingAssets/Spreadsheets";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(root + "/data");
        std::filesystem::path fixtures =
            std::filesystem::path(__FILE__).parent_path().parent_path() /
            "tests/content/fixtures/kind_sheets";
        std::string list = "s_name,s_file\n-\n";
        int firstDid = 0;
        for (const char* sheet : kSheets) {
            std::ofstream(folder / (std::string(sheet) + ".csv"), std::ios::binary)
                << Generate(Lines((fixtures / (std::string(sheet) + ".csv")).string()), firstDid);
            firstDid += 10000;
            list += std::string(sheet) + "," + sheet + ".csv\n";
        }
        std::ofstream(folder / "Database_LookUp.csv", std::ios::binary) << list;
        platform::Folders::SetContentFolder(root + "/content");
        platform::Folders::SetPersistentDataPath(root + "/data");
        MVUtils::Init();
        // Repeated-key lines of the fixture rows are not what is measured.
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        CommonUtils::CommonProperties = CommonUtils::TextMap{{"disable_lr_models", ""}};
        DatabaseManager::Instance().LoadDatabaseFromCSV("Database_LookUp.csv");
    }
    ~KindSheets() {
        platform::LogSink::SetHandler({});
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_KindSheetLoaders(benchmark::State& state) {
    KindSheets sheets;
    for (auto _ : state) {
        EntityManager().LoadBlueprints();
        benchmark::DoNotOptimize(EntityManager::_pBpSpreadData->Count());
    }
    const double rows = kRows * static_cast<double>(std::size(kSheets));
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

BENCHMARK_MAIN();
