// The content load of a game start, step by step (world atlas, the content one piece per call,
// one blueprint file per call, Initialize, terrain meshes, display assets a bounded number of
// blueprints per call): the shipped demo set, and a generated set ten times larger (600
// definitions, 2000 item rows, 12 x 12 sectors). Each run reports its total and its slowest
// step, which must fit one 16.7 ms frame, and every step its mean, 99th percentile and maximum
// over all runs (each call is one step), which must fit half a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LayerHooksAtStart.h"
#include "content/Catalog.h"
#include "content/EntityManager.h"
#include "content/StaticContentLoader.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TextAsset.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "session/Session.h"
#include "world/grid/PathFinder2.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSector.h"
#include "world/grid/TerrainTextureLibrary.h"

namespace {

using namespace town;
namespace fs = std::filesystem;

constexpr int kDefinitions = 600;
constexpr int kItemRows = 2000;
constexpr int kSectors = 12;
const char* const kKindSheets[] = {"Units",       "Annexes",   "CharacterBuildings", "Debris",
                                   "Decorations", "Landmarks", "RentOnlyBuildings",  "Shops",
                                   "Treasure",    "Trees"};
const char* const kBlueprintFiles[] = {"buildings.json", "decorations.json", "debris.json",
                                       "landmarks.json", "characters.json",  "treasure.json"};

std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

std::string Joined(const std::vector<std::string>& cells) {
    std::string row;
    for (size_t i = 0; i < cells.size(); ++i) row += (i ? "," : "") + cells[i];
    return row;
}

void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A sheet's two header lines followed by the given rows.
std::string Sheet(const std::vector<std::string>& lines, const std::vector<std::string>& rows) {
    std::string text = lines[0] + "\n" + lines[1] + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// The demo set grown: every definition copied (with its kind-sheet row) under new dids until
// there are kDefinitions, kItemRows store offers, and a terrain of kSectors x kSectors sectors
// sold in 2 x 2 slots with two path rows across it.
void Grow(const fs::path& assets) {
    const fs::path sheets = assets / "Spreadsheets";
    // did -> (sheet, row) of the kind sheets; each sheet's rows as they grow.
    std::map<int64_t, std::pair<std::string, std::vector<std::string>>> rowOfDid;
    std::map<std::string, std::vector<std::string>> rows;
    for (const char* sheet : kKindSheets) {
        std::vector<std::string> lines = Lines(sheets / (std::string(sheet) + ".csv"));
        for (size_t i = 2; i < lines.size(); ++i) {
            std::vector<std::string> cells = Cells(lines[i]);
            rowOfDid[std::stoll(cells[1])] = {sheet, cells};
            rows[sheet].push_back(lines[i]);
        }
    }
    std::vector<ListPtr> files;
    int total = 0;
    for (const char* file : kBlueprintFiles) {
        files.push_back(
            Json::Parse(MVUtils::ReadAllText((assets / "Blueprints" / file).string())).AsList());
        total += static_cast<int>(files.back()->Count());
    }
    std::vector<size_t> originals;
    for (const ListPtr& list : files) originals.push_back(list->Count());
    for (int copy = 1; total < kDefinitions; ++copy) {
        for (size_t f = 0; f < files.size() && total < kDefinitions; ++f) {
            for (size_t d = 0; d < originals[f] && total < kDefinitions; ++d) {
                DictPtr definition = files[f]->Get(d).AsDictionary()->DeepCopy();
                const int64_t did = definition->Get("did").AsInt64();
                const int64_t newDid = did + 1000 * copy;
                definition->Set("did", Value(newDid));
                files[f]->Add(Value(definition));
                ++total;
                auto found = rowOfDid.find(did);
                if (found == rowOfDid.end()) continue;
                std::vector<std::string> cells = found->second.second;
                std::vector<std::string>& sheetRows = rows[found->second.first];
                cells[0] = std::to_string(sheetRows.size());
                cells[1] = std::to_string(newDid);
                sheetRows.push_back(Joined(cells));
            }
        }
    }
    for (size_t f = 0; f < files.size(); ++f)
        Write(assets / "Blueprints" / kBlueprintFiles[f], Json::Write(Value(files[f])));
    for (const auto& [sheet, sheetRows] : rows)
        Write(sheets / (sheet + ".csv"), Sheet(Lines(sheets / (sheet + ".csv")), sheetRows));

    // Store offers: the demo's, then copies of its first two (one per market tab) under dids of
    // their own.
    std::vector<std::string> items = Lines(sheets / "ItemIdentities.csv");
    std::vector<std::string> itemRows(items.begin() + 2, items.end());
    for (int r = static_cast<int>(itemRows.size()); r < kItemRows; ++r) {
        std::vector<std::string> cells = Cells(items[2 + r % 2]);
        cells[0] = std::to_string(r);
        cells[1] = std::to_string(100000 + r);
        itemRows.push_back(Joined(cells));
    }
    Write(sheets / "ItemIdentities.csv", Sheet(items, itemRows));

    std::vector<std::string> terrain = Lines(sheets / "Terrain.csv");
    std::vector<std::string> size = Cells(terrain[2]);
    size[2] = size[3] = std::to_string(kSectors);      // max width, max height
    size[6] = size[8] = std::to_string(kSectors - 1);  // camera frame x max, y max
    Write(sheets / "Terrain.csv", Sheet(terrain, {Joined(size)}));

    std::vector<std::string> foreground = Lines(sheets / "TerrainForeground.csv");
    std::vector<std::string> paths;
    for (int row : {2, 40}) {
        for (int col = 2; col < kSectors * Terrain::SECTOR_TILES - 2; ++col) {
            paths.push_back(std::to_string(paths.size()) + ",1," + std::to_string(col) + "," +
                            std::to_string(row));
        }
    }
    Write(sheets / "TerrainForeground.csv", Sheet(foreground, paths));

    std::vector<std::string> slotLines = Lines(sheets / "TerrainSlots.csv");
    std::vector<std::string> slots;
    int did = 1;
    for (int r = 0; r < kSectors; r += 2) {
        for (int c = 0; c < kSectors; c += 2, ++did) {
            const std::string corners = std::to_string(r) + "|" + std::to_string(c) + "," +
                                        std::to_string(r) + "|" + std::to_string(c + 2) + "," +
                                        std::to_string(r + 2) + "|" + std::to_string(c + 2) + "," +
                                        std::to_string(r + 2) + "|" + std::to_string(c);
            for (int dr = 0; dr < 2; ++dr) {
                for (int dc = 0; dc < 2; ++dc) {
                    slots.push_back(std::to_string(slots.size()) + "," + std::to_string(did) + "," +
                                    std::to_string(r + dr) + "," + std::to_string(c + dc) + ",1," +
                                    std::to_string(r * 6 + 5) + "," + std::to_string(c * 6 + 5) +
                                    ",0,-1,-1," + corners + ",n/a");
                }
            }
        }
    }
    Write(sheets / "TerrainSlots.csv", Sheet(slotLines, slots));
}

// A copy of the shipped content in a temp folder, grown when asked.
class ContentSet {
  public:
    explicit ContentSet(bool grown) {
        std::string pattern = (fs::temp_directory_path() / "town-content-load-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        const fs::path shipped = fs::path(__FILE__).parent_path().parent_path() / "content";
        fs::copy(shipped, root_ / "content", fs::copy_options::recursive);
        fs::create_directories(root_ / "data");
        if (grown) Grow(root_ / "content/StreamingAssets");
    }
    ~ContentSet() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    ContentSet(const ContentSet&) = delete;
    ContentSet& operator=(const ContentSet&) = delete;

    void Use() const {
        platform::Folders::SetContentFolder((root_ / "content").string());
        platform::Folders::SetPersistentDataPath((root_ / "data").string());
        MVUtils::Init();
        MVUtils::RefreshSAFiles();
    }

  private:
    fs::path root_;
};

// What a fresh process has: no blueprints, sprites, cached resources or terrain caches.
void ResetProcessState() {
    EntityManager::blueprints.clear();
    ZNTextureLibrary::textures.clear();
    platform::Resources::Clear();
    TerrainSector::ResetClassState();
    TerrainTextureLibrary::ResetTerrainAtlasFile();
    PathFinder2::DropCostGrid();
}

void RegisterWorldAtlas() {
    auto text = platform::Resources::Load<platform::TextAsset>("Atlases/world");
    if (!text) throw IOException("No world atlas");
    Quen::TextureAtlas::LoadJsonAtlas(text->text())
        ->AddAllTextureCoords(ZNTextureLibrary::textures);
}

using Clock = std::chrono::steady_clock;

// The processor time of this thread: a step's own work, without the time the machine gave to
// other processes while it ran.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Every time each step took, in milliseconds, by step name: wall-clock and processor times.
struct StepTimes {
    std::map<std::string, std::vector<double>> wall;
    std::map<std::string, std::vector<double>> cpu;
};

// Runs one step, files its times and keeps the slowest.
void Step(const char* name, const std::function<void()>& step, double& slowestMs,
          std::string& slowestName, StepTimes& times) {
    const auto start = Clock::now();
    const double startCpu = ThreadCpuMs();
    step();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    times.wall[name].push_back(ms);
    times.cpu[name].push_back(ThreadCpuMs() - startCpu);
    if (ms > slowestMs) {
        slowestMs = ms;
        slowestName = name;
    }
}

// The 99th percentile (nearest rank) of sorted times.
double P99(const std::vector<double>& sorted) {
    const size_t rank = (sorted.size() * 99 + 99) / 100;
    return sorted[std::max<size_t>(rank, 1) - 1];
}

// Mean, 99th percentile and maximum of each step as counters, and the 99th percentile of its
// processor time.
void ReportSteps(benchmark::State& state, StepTimes& times) {
    for (auto& [name, ms] : times.wall) {
        std::sort(ms.begin(), ms.end());
        double sum = 0.0;
        for (double t : ms) sum += t;
        state.counters[name + "_mean_ms"] = sum / static_cast<double>(ms.size());
        state.counters[name + "_p99_ms"] = P99(ms);
        state.counters[name + "_max_ms"] = ms.back();
    }
    for (auto& [name, ms] : times.cpu) {
        std::sort(ms.begin(), ms.end());
        state.counters[name + "_cpu_p99_ms"] = P99(ms);
    }
}

void RunLoad(benchmark::State& state, bool grown) {
    platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
    ContentSet content(grown);
    content.Use();
    // The slowest step of each run, summed for the mean, and the slowest of all runs.
    double slowestSumMs = 0.0;
    double slowestMs = 0.0;
    std::string slowestName;
    size_t blueprints = 0;
    size_t offers = 0;
    int32_t sectors = 0;
    int64_t runs = 0;
    StepTimes times;
    for (auto _ : state) {
        double runSlowestMs = 0.0;
        std::string runSlowestName;
        state.PauseTiming();
        ResetProcessState();
        Session session;
        auto loader = std::make_unique<StaticContentLoader>();
        state.ResumeTiming();
        auto step = [&](const char* name, const std::function<void()>& run) {
            Step(name, run, runSlowestMs, runSlowestName, times);
        };
        try {
            step("atlas", RegisterWorldAtlas);
            loader->BeginContent(session);
            bool more = true;
            while (more) step("LoadNextContent", [&] { more = loader->LoadNextContent(); });
            more = true;
            while (more) step("LoadNextBlueprint", [&] { more = loader->LoadNextBlueprint(); });
            step("Initialize", [&] { loader->Initialize(); });
            step("CreateTerrainMeshes", [&] { loader->TheTerrain()->CreateTerrainMeshes(); });
            more = true;
            while (more) {
                step("LoadNextBlueprintResources",
                     [&] { more = loader->TheEntityManager()->LoadNextBlueprintResources(); });
            }
        } catch (const Exception& error) {
            state.SkipWithError(error.Message().c_str());
            break;
        }
        state.PauseTiming();
        slowestSumMs += runSlowestMs;
        ++runs;
        if (runSlowestMs > slowestMs) {
            slowestMs = runSlowestMs;
            slowestName = runSlowestName;
        }
        blueprints = EntityManager::blueprints.size();
        sectors = loader->TheTerrain()->SectorWidth() * loader->TheTerrain()->SectorHeight();
        const Value* offerList = loader->TheCatalog()->CatalogDict()->Find("offers");
        offers = offerList && offerList->IsList() ? offerList->AsList()->Count() : 0;
        loader.reset();
        state.ResumeTiming();
    }
    state.counters["blueprints"] = static_cast<double>(blueprints);
    state.counters["offers"] = static_cast<double>(offers);
    state.counters["sectors"] = sectors;
    state.counters["slowest_step_mean_ms"] = runs ? slowestSumMs / static_cast<double>(runs) : 0.0;
    state.counters["slowest_step_max_ms"] = slowestMs;
    state.SetLabel("slowest step " + slowestName);
    ReportSteps(state, times);
    ResetProcessState();
    platform::Folders::Reset();
    platform::LogSink::SetHandler({});
}

void BM_DemoContentLoad(benchmark::State& state) { RunLoad(state, false); }
BENCHMARK(BM_DemoContentLoad)->Unit(benchmark::kMillisecond);

void BM_TenfoldContentLoad(benchmark::State& state) { RunLoad(state, true); }
BENCHMARK(BM_TenfoldContentLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
