// Terrain sector meshes: building all of a 20 x 20-sector terrain, and paving a sector corner
// (one tile change that rebuilds four sectors).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Texture2D.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "world/grid/GridPosition.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSector.h"
#include "world/grid/TerrainSlot.h"

namespace {

using namespace town;

// Land size used throughout: it fills the width, height and camera frame of the terrain sheet,
// bounds the checkerboard of bought sectors, and scales the sectors/s counter.
// BM_CreateTerrainMeshes also reads sector (19, 19) through it, so the sheet and the benchmark
// must keep using the same number.
constexpr int kSectors = 20;
// A sector is 6 tiles on a side, so the land is 120 x 120 tiles.
constexpr int kTiles = kSectors * 6;

// Every picture name the sector rules can ask for.
std::vector<std::string> Pictures() {
    // Five fixed names, nine grass shapes and sixteen path codes make 30 pictures.
    std::vector<std::string> names = {"mud", "sand", "disabled_terrainXX", "disabled_terrainXL",
                                      "disabled_terrainUL"};
    for (const char* w : {"XXXX", "XLXL", "LXUX", "LLUL", "XDXL", "LDUL", "DXUX", "DLUL", "DDUL"}) {
        names.push_back(std::string("grass") + w);
    }
    for (int code = 0; code < 16; ++code) names.push_back("path" + std::to_string(code));
    return names;
}

// Builds the atlas description as JSON text, with one untrimmed, unrotated 64 x 64 frame per name
// from Pictures(). Frames run sixteen to a row: name 17 lands at x = 17 % 16 * 64 = 64, y = 17 /
// 16 * 64 = 64. The 30 names take two rows, well inside the declared 1024 x 512.
std::string AtlasText() {
    std::string text = "{\"frames\": {";
    const auto names = Pictures();
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string x = std::to_string(i % 16 * 64);
        const std::string y = std::to_string(i / 16 * 64);
        const std::string size = "\"w\": 64, \"h\": 64";
        // Each entry but the first brings its own leading comma, so the list never ends in one.
        text += (i ? ", \"" : "\"") + names[i] + ".png\": {\"frame\": {\"x\": " + x +
                ", \"y\": " + y + ", " + size +
                "}, \"rotated\": false, \"trimmed\": false, \"spriteSize\": {\"x\": 0, \"y\": 0, " +
                size + "}, \"sourceSize\": {" + size + "}}";
    }
    text +=
        "}, \"meta\": {\"image\": \"terrainsheet.png\", \"name\": \"terrainsheet\", "
        "\"premultipliedAlpha\": false, \"scale\": 1, \"size\": {\"w\": 1024, \"h\": 512}}}";
    return text;
}

// A 20 x 20-sector grass terrain crossed by paths every seventh row and column, with sand and
// mud patches; every other sector in a checkerboard is bought.
struct Fixture {
    Fixture() {
        namespace fs = std::filesystem;
        // The process id keeps two runs at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("bench_terrain_meshes_" + std::to_string(::getpid()));
        const fs::path assets = root / "content/StreamingAssets";
        const fs::path resources = root / "content/Resources";
        fs::create_directories(assets / "Spreadsheets");
        fs::create_directories(assets / "Terrain");
        fs::create_directories(resources / "Materials/lod");
        fs::create_directories(resources / "Textures");
        fs::create_directories(root / "data");
        // The folders are set before the database and terrain are initialized, so both work on the
        // generated content.
        platform::Folders::SetContentFolder((root / "content").string());
        platform::Folders::SetPersistentDataPath((root / "data").string());
        // Swallows log messages, so they neither mix with the benchmark's output nor cost console
        // time.
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        MVUtils::Init();
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);

        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(assets / "Terrain/terrainsheet.txt") << AtlasText();
        platform::Texture2D texture(64, 32);
        const auto png = texture.EncodeToPNG();
        std::ofstream(resources / "Textures/terrainsheet.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        std::ofstream(resources / "Materials/lod/terrainsheet.mat")
            << R"({"shader": "Unlit/Texture", "mainTexture": "Textures/terrainsheet"})";

        const fs::path sheets = assets / "Spreadsheets";
        std::ofstream(sheets / "Database_LookUp.csv")
            << "s_name,s_file\nname,file\nTerrain,Terrain.csv\nTerrainForeground,"
               "TerrainForeground.csv\nTerrainTypes,TerrainTypes.csv\n";
        std::ofstream(sheets / "Terrain.csv")
            << "i_id,i_expansion gold costs,i_max width,i_max height,i_background terrain did,"
               "i_camera frame x min,i_camera frame x max,i_camera frame y min,"
               "i_camera frame y max,i_camera color r,i_camera color g,i_camera color b,"
               "i_camera alpha\n-\n0,0,"
            << kSectors << "," << kSectors << ",4,0," << kSectors - 1 << ",0," << kSectors - 1
            << ",255,255,255,255\n";
        std::ofstream types(sheets / "TerrainTypes.csv");
        types << "i_id,i_type did,i_move cost,s_name,i_can pave,i_derives from type did,"
                 "s_material,s_disabled material\n-\n"
                 "0,1,1,path,1,-1,path.png,n/a\n1,2,5,sand,1,-1,sand.png,n/a\n"
                 "2,3,10,mud,1,-1,mud.png,n/a\n3,4,8,grass,1,-1,grass.png,n/a\n";
        // A named stream would stay open until the constructor ends, with rows perhaps still in
        // its buffer when the database reads the sheet below.
        types.close();
        std::ofstream foreground(sheets / "TerrainForeground.csv");
        foreground << "i_id,i_terrain type did,i_position x,i_position y\n-\n";
        int id = 0;
        for (int r = 0; r < kTiles; ++r) {
            for (int c = 0; c < kTiles; ++c) {
                int did = 0;
                // The first match wins: path, then sand, then mud. Tile (3, 0) is path as 3 % 7 =
                // 3, (0, 0) is sand, and (12, 15) is mud: 12 / 3 * 7 + 15 / 3 = 33, a multiple of
                // 11. A tile matching none gets no row, and the terrain sheet names type 4, grass,
                // as the background.
                if (r % 7 == 3 || c % 7 == 3) {
                    did = 1;
                } else if ((r / 4 + c / 5) % 5 == 0) {
                    did = 2;
                } else if ((r / 3 * 7 + c / 3) % 11 == 0) {
                    did = 3;
                }
                if (did != 0) foreground << id++ << "," << did << "," << r << "," << c << "\n";
            }
        }
        foreground.close();

        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
        terrain = std::make_unique<Terrain>(0, &database);
        terrain->Initialize();
        auto slot = std::make_shared<Dictionary>();
        slot->Add("did", Value(1));
        // A slot needs its price tier and its sign's tile to be read at all.
        slot->Add("tier", Value(1));
        slot->Add("row", Value(0));
        slot->Add("col", Value(0));
        auto sectors = List::Create();
        for (int sr = 0; sr < kSectors; ++sr) {
            for (int sc = 0; sc < kSectors; ++sc) {
                // Keeps the sectors with an even sum, 200 of the 400. Sector (1, 1) is bought
                // while its side neighbours are not, so bought and unbought land meet along every
                // sector edge.
                if ((sr + sc) % 2 != 0) continue;
                auto sector = std::make_shared<Dictionary>();
                sector->Add("row", Value(sr));
                sector->Add("col", Value(sc));
                sectors->Add(Value(sector));
            }
        }
        slot->Add("sectors", Value(sectors));
        // The slot is stored under key 1, the same as its did, before AddExpansionSlot asks for it
        // by that number.
        terrain->ExpansionSlots().insert_or_assign(1, std::make_shared<TerrainSlot>(slot));
        terrain->AddExpansionSlot(1);
    }
    // This body runs while terrain, database and engine still exist; they are then destroyed in
    // reverse order of declaration. It resets the state held outside the fixture and deletes the
    // folder last.
    ~Fixture() {
        OrvelGameResources::Reset();
        engine.Shutdown();
        TerrainSector::ResetClassState();
        platform::LogSink::SetHandler({});
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    platform::Engine engine{std::make_shared<platform::FixedStepClock>(1.0 / 60.0)};
    DatabaseManager database;
    // Holds a pointer to database, so it must stay declared after it to be destroyed first.
    std::unique_ptr<Terrain> terrain;
};

// Built on the first call and shared by both benchmarks. They call it ahead of their timing loops,
// so the setup is not measured.
Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_CreateTerrainMeshes(benchmark::State& state) {
    Terrain& terrain = *TheFixture().terrain;
    for (auto _ : state) {
        terrain.CreateTerrainMeshes();
        benchmark::DoNotOptimize(terrain.GetSector(kSectors - 1, kSectors - 1)->VertexCount());
    }
    // A rate counter is divided by the elapsed time: 10 iterations in 2 seconds give 10 * 400 / 2
    // = 2000 sectors/s.
    state.counters["sectors/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSectors * kSectors, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CreateTerrainMeshes)->Unit(benchmark::kMillisecond);

// Tile (5, 5) of sector (1, 1): its own sector, the one above, the one to the right and the
// one diagonally between them are rebuilt. Each iteration lays or lifts the path.
void BM_ChangePathOnSectorCorner(benchmark::State& state) {
    Terrain& terrain = *TheFixture().terrain;
    // Builds the meshes untimed, so this benchmark also works when a filter leaves the other one
    // out.
    terrain.CreateTerrainMeshes();
    // Sector 1 covers tiles 6 to 11, so 11 is its last row and column. The tile starts as grass,
    // but the terrain is shared between runs of this function: after an odd number of iterations
    // the path stays laid, and the next run begins by lifting it.
    const GridPosition corner(11, 11);
    for (auto _ : state) benchmark::DoNotOptimize(terrain.ChangePath(corner));
    state.counters["rebuilds/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 4,
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChangePathOnSectorCorner)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
