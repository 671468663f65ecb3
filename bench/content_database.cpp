// Loading the spreadsheet database: 30 generated sheets of 1000 rows x 30 mixed columns, read
// through the sheet list as the game does, against libcsv tokenising the same bytes with
// std::from_chars on the number columns (from memory, and from the same files).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/CVSReader.h"
#include "content/DatabaseManager.h"
#include "foundation/MVUtils.h"
#include "platform/services/Folders.h"

#ifdef TOWN_HAVE_LIBCSV
#include <csv.h>
#endif

namespace {

using namespace town;

constexpr int kSheets = 30;
constexpr int kRows = 1000;
constexpr int kColumns = 30;

// Column 0 is the integer id; the others cycle through integer, float and text.
char ColumnType(int column) { return column == 0 ? 'i' : "ifs"[column % 3]; }

std::string MakeSheet(std::mt19937& random, int sheet) {
    std::uniform_int_distribution<int> ints(-100000, 100000);
    std::uniform_real_distribution<float> reals(-1000.0f, 1000.0f);
    std::uniform_int_distribution<int> words(0, 9999);
    std::string text;
    for (int c = 0; c < kColumns; ++c) {
        text += (c ? "," : "");
        text += ColumnType(c);
        text += "_col" + std::to_string(c);
    }
    text += "\nsheet " + std::to_string(sheet) + " generated\n";
    char number[32];
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (c) text += ',';
            switch (ColumnType(c)) {
                case 'i':
                    text += std::to_string(c == 0 ? r : ints(random));
                    break;
                case 'f': {
                    auto end = std::to_chars(number, number + sizeof number, reals(random),
                                             std::chars_format::fixed, 3);
                    text.append(number, end.ptr);
                    break;
                }
                default:
                    if (words(random) % 4 == 0) {
                        text += "\"word " + std::to_string(words(random)) + ", quoted\"";
                    } else {
                        text += "name_" + std::to_string(words(random));
                    }
            }
        }
        text += '\n';
    }
    return text;
}

// The generated sheets, written once into a temp content folder with their sheet list.
struct Content {
    std::string root;
    std::vector<std::string> sheets;
    size_t bytes = 0;

    Content() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "town-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        std::filesystem::path folder = root + "/content/StreamingAssets/Spreadsheets";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(root + "/data");
        std::mt19937 random(7);
        std::string list = "s_name,s_file\nname,file\n";
        for (int s = 0; s < kSheets; ++s) {
            sheets.push_back(MakeSheet(random, s));
            bytes += sheets.back().size();
            std::string file = "Sheet" + std::to_string(s) + ".csv";
            std::ofstream(folder / file, std::ios::binary) << sheets.back();
            list += "Sheet" + std::to_string(s) + "," + file + "\n";
        }
        std::ofstream(folder / "Database_LookUp.csv", std::ios::binary) << list;
        platform::Folders::SetContentFolder(root + "/content");
        platform::Folders::SetPersistentDataPath(root + "/data");
        MVUtils::Init();
    }
    ~Content() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Content& Generated() {
    static Content content;
    return content;
}

// The whole load: sheet list, file lookup, parsing, typed cells and the lookup indexes.
void BM_DatabaseLoad(benchmark::State& state) {
    Content& content = Generated();
    auto database = std::make_unique<DatabaseManager>();
    for (auto _ : state) {
        // Freeing the previous load is not part of loading.
        state.PauseTiming();
        database = std::make_unique<DatabaseManager>();
        database->Initialize();
        state.ResumeTiming();
        bool loaded = database->LoadDatabaseFromCSV("Database_LookUp.csv");
        benchmark::DoNotOptimize(loaded);
        if (database->GetNumRows("Sheet29") != kRows) state.SkipWithError("sheet not loaded");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.bytes));
}
BENCHMARK(BM_DatabaseLoad)->Unit(benchmark::kMillisecond);

// The same sheets parsed from memory through the CSV reader into rows of typed cells.
void BM_CVSReaderParse(benchmark::State& state) {
    Content& content = Generated();
    for (auto _ : state) {
        // Rows are kept for the run, as a load keeps them, and freed outside the timing.
        std::vector<CVSReader::RowPtr> rows;
        rows.reserve(kSheets * kRows);
        for (const std::string& sheet : content.sheets) {
            CVSReader reader(std::make_unique<std::istringstream>(sheet), "sheet");
            reader.ReadLine();
            std::optional<std::string> key;
            while (auto row = reader.ParseLine(key)) {
                rows.push_back(std::move(row));
                key.reset();
            }
        }
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.bytes));
}
BENCHMARK(BM_CVSReaderParse)->Unit(benchmark::kMillisecond);

#ifdef TOWN_HAVE_LIBCSV
struct LibcsvState {
    int row = 0;
    int column = 0;
    int64_t sum = 0;
    double real = 0;
};

void OnField(void* text, size_t length, void* data) {
    auto* s = static_cast<LibcsvState*>(data);
    const char* begin = static_cast<const char*>(text);
    if (s->row >= 2 && s->column < kColumns) {
        char type = ColumnType(s->column);
        if (type == 'i') {
            int value = 0;
            std::from_chars(begin, begin + length, value);
            s->sum += value;
        } else if (type == 'f') {
            float value = 0;
            std::from_chars(begin, begin + length, value);
            s->real += value;
        } else {
            s->sum += static_cast<int64_t>(length);
        }
    }
    ++s->column;
}

void OnRow(int, void* data) {
    auto* s = static_cast<LibcsvState*>(data);
    ++s->row;
    s->column = 0;
}

// One sheet through libcsv, numbers converted with std::from_chars.
void Tokenise(benchmark::State& state, const char* bytes, size_t size) {
    csv_parser parser;
    csv_init(&parser, 0);
    LibcsvState s;
    csv_parse(&parser, bytes, size, OnField, OnRow, &s);
    csv_fini(&parser, OnField, OnRow, &s);
    csv_free(&parser);
    benchmark::DoNotOptimize(s.sum);
    benchmark::DoNotOptimize(s.real);
    if (s.row != kRows + 2) state.SkipWithError("libcsv row count differs");
}

// libcsv tokenising the same bytes from memory.
void BM_LibcsvTokenise(benchmark::State& state) {
    Content& content = Generated();
    for (auto _ : state) {
        for (const std::string& sheet : content.sheets) Tokenise(state, sheet.data(), sheet.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.bytes));
}
BENCHMARK(BM_LibcsvTokenise)->Unit(benchmark::kMillisecond);

// libcsv tokenising the same files, each read whole first, as a load would read them.
void BM_LibcsvTokeniseFiles(benchmark::State& state) {
    Content& content = Generated();
    const std::string folder = content.root + "/content/StreamingAssets/Spreadsheets/";
    std::vector<char> bytes;
    for (auto _ : state) {
        for (int s = 0; s < kSheets; ++s) {
            std::ifstream file(folder + "Sheet" + std::to_string(s) + ".csv", std::ios::binary);
            file.seekg(0, std::ios::end);
            bytes.resize(static_cast<size_t>(file.tellg()));
            file.seekg(0);
            file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            Tokenise(state, bytes.data(), bytes.size());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.bytes));
}
BENCHMARK(BM_LibcsvTokeniseFiles)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
