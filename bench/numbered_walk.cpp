// The numbered-row walk of the sheet loaders reading 30 cells a row, at 100, 1000 and 10000
// rows: the time per row should not grow with the sheet. Rows lie in key order, as sheets are
// authored; a shuffled file order is measured too (it adds cache misses, not lookups).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/MVUtils.h"
#include "platform/services/Folders.h"

namespace {

using namespace town;

// Writes a synthetic CSV sheet to a temporary folder, loads it through DatabaseManager and times a
// full NumberedRowWalk that reads each cell of each row. WalkSheet does the file writing and
// loading in its constructor, so that cost falls outside the timed loop. ColumnType is shared by
// the writer and the reader, which keeps the typed getters in step with the header prefixes and
// cell texts.
constexpr int kColumns = 30;

// Column 0 is the integer key; the rest cycle by column % 3, so 3 gives 'i', 4 gives 'f' and 5
// gives 's'. With 30 columns that makes ten of each type.
char ColumnType(int column) { return column == 0 ? 'i' : "ifs"[column % 3]; }

// One sheet "Walk" of the given size, rows in key or shuffled file order, in a database.
struct WalkSheet {
    std::string root;
    DatabaseManager database;

    WalkSheet(int rows, bool shuffled) {
        // mkdtemp replaces the trailing X's in place, so the pattern has to be a writable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "town-walk-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        std::filesystem::path folder = root + "/content/StreamingAssets/Spreadsheets";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(root + "/data");
        std::string text;
        for (int c = 0; c < kColumns; ++c) {
            text += (c ? "," : "");
            text += ColumnType(c);
            // The type letter and underscore are only a prefix here: column 4 is written as
            // "f_col4" but looked up later as "col4".
            text += c == 0 ? "_id" : "_col" + std::to_string(c);
        }
        text += "\n-\n";
        std::vector<int> order(rows);
        for (int r = 0; r < rows; ++r) order[r] = r;
        // The fixed seed gives the same shuffled order on each run, so timings stay comparable.
        std::mt19937 random(3);
        if (shuffled) std::shuffle(order.begin(), order.end(), random);
        // Row 2 begins "2,1.5,t2,6,4.5,t5": integers are row times column, floats and strings
        // depend on the column alone.
        for (int r : order) {
            text += std::to_string(r);
            for (int c = 1; c < kColumns; ++c) {
                char type = ColumnType(c);
                text += type == 'i'   ? "," + std::to_string(r * c)
                        : type == 'f' ? "," + std::to_string(c) + ".5"
                                      : ",t" + std::to_string(c);
            }
            text += '\n';
        }
        std::ofstream(folder / "Walk.csv", std::ios::binary) << text;
        std::ofstream(folder / "Database_LookUp.csv", std::ios::binary)
            << "s_name,s_file\n-\nWalk,Walk.csv\n";
        // The folder settings are static, so each new WalkSheet points them at its own root; both
        // sheets are already on disk when the load below runs.
        platform::Folders::SetContentFolder(root + "/content");
        platform::Folders::SetPersistentDataPath(root + "/data");
        MVUtils::Init();
        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
    }
    ~WalkSheet() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_NumberedWalk(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    WalkSheet sheet(rows, state.range(1) != 0);
    const DatabaseManager& db = sheet.database;
    // Columns resolved once, as the loaders do.
    std::vector<int32_t> columns;
    int32_t sheetIndex = db.GetSheetIndex("Walk");
    for (int c = 0; c < kColumns; ++c) {
        columns.push_back(
            db.GetColumnIndexInSheet(sheetIndex, c == 0 ? "id" : "col" + std::to_string(c)));
    }
    // Skipping before the loop starts means its body is not run on an incomplete sheet.
    if (db.GetNumRows("Walk") != rows) state.SkipWithError("sheet not loaded");
    for (auto _ : state) {
        NumberedRowWalk walk(db, "Walk");
        NumberedRowWalk::Step step;
        // Every cell feeds this sum, strings by their length, so the compiler can't drop the
        // reads.
        int64_t sum = 0;
        int visited = 0;
        while (walk.Next(step)) {
            ++visited;
            for (int c = 0; c < kColumns; ++c) {
                switch (ColumnType(c)) {
                    case 'i':
                        sum += db.GetIntCell(walk.SheetIndex(), step.row, columns[c]);
                        break;
                    case 'f':
                        sum += static_cast<int64_t>(
                            db.GetFloatCell(walk.SheetIndex(), step.row, columns[c]));
                        break;
                    default:
                        sum += static_cast<int64_t>(
                            db.GetStringCell(walk.SheetIndex(), step.row, columns[c])->size());
                }
            }
        }
        benchmark::DoNotOptimize(sum);
        if (visited != rows) state.SkipWithError("walk missed rows");
    }
    // Inverting the rate yields seconds per row: 1000 rows walked in 2 ms give 0.000002.
    state.counters["ns_per_row"] = benchmark::Counter(
        static_cast<double>(rows),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * rows);
}
// The product makes six runs, each of the three sizes in key order and then shuffled.
BENCHMARK(BM_NumberedWalk)
    ->ArgNames({"rows", "shuffled"})
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
