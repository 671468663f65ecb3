// The blueprint start-up steps: one blueprint file of 300 mixed definitions (each with its
// kind-sheet row) loaded by one IterateLoadOfBlueprints call, the display step over those
// blueprints, and a store catalog built from 2000 item offers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/CatalogSheetRows.h"
#include "../tests/support/KindSheetCopies.h"
#include "LayerHooksAtStart.h"
#include "TempGameFolder.h"
#include "content/Catalog.h"
#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "platform/services/LogSink.h"
#include "services/store/Config.h"

namespace {

using namespace town;

constexpr int kRowsPerSheet = 30;  // ten sheets: 300 definitions
constexpr int kOffers = 2000;

std::string CatalogCategories() {
    return test::CategoriesText({{"buildings", "market", "building", "!!TAB_B", "tab_b.png"},
                                 {"decorations", "market", "building", "!!TAB_D", "tab_d.png"},
                                 {"stored", "inventory", "building", "!!TAB_S", "tab_s.png"}});
}

// kOffers shown offers alternating between the two market categories, each with a description,
// a name, a sprite display and a sell price.
std::string CatalogOffers() {
    std::vector<test::ItemRow> rows;
    rows.reserve(kOffers);
    for (int r = 0; r < kOffers; ++r) {
        const std::string n = std::to_string(r);
        test::ItemRow row{1000 + r, r % 2 ? "buildings" : "decorations", 1, 10 + r % 90};
        row.sellGold = 5;
        row.description = "!!DESC_" + n;
        row.type = "building";
        row.name = "Offer " + n;
        row.modelType = "sprite";
        row.defaultTexture = "tex_" + n + ".png";
        row.microEvent = -1;
        row.eventOnly = 0;
        row.saleBanner = 0;
        row.newBanner = 1;
        row.limitedBanner = 0;
        rows.push_back(row);
    }
    return test::ItemsText(rows);
}

// Displays every definition carries: a sprite and a thought bubble.
const char* const kDisplays =
    R"("display":{"model_type":"sprite"},"display.default":{"name":"default","width":40,)"
    R"("height":30},"display.active":{"name":"active","width":40,"height":30,"fps":8},)"
    R"("thought_display":{"model_type":"sprite"},)"
    R"("thought_display.default":{"name":"default","width":8,"height":8})";

// The kind sheets and catalog sheets as the game's database, and one blueprint file with a
// definition for every sheet entry.
struct Content {
    bench::TempGameFolder game{"town-blueprints"};
    std::string blueprintFile;

    Content() {
        const std::filesystem::path sheets = game.Shipped() / "Spreadsheets";
        std::filesystem::create_directories(sheets);
        std::filesystem::create_directories(game.Shipped() / "Blueprints");
        // Sheet i's dids start at i * 1000.
        std::string list =
            "s_name,s_file\n-\n" + test::WriteKindSheetCopies(sheets, kRowsPerSheet, 1000);
        std::ofstream(sheets / "ItemCategories.csv", std::ios::binary) << CatalogCategories();
        std::ofstream(sheets / "ItemIdentities.csv", std::ios::binary) << CatalogOffers();
        list += "ItemCategories,ItemCategories.csv\nItemIdentities,ItemIdentities.csv\n";
        std::ofstream(sheets / "Database_LookUp.csv", std::ios::binary) << list;
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        CommonUtils::CommonProperties = CommonUtils::TextMap{{"disable_lr_models", ""}};
        DatabaseManager::Instance().LoadDatabaseFromCSV("Database_LookUp.csv");

        // One definition per sheet entry: the file names the kind, did and displays; the
        // sheet gives the rest.
        Config::BLUEPRINT_DIRECTORY_PATH.reset();
        EntityManager sheetsOnly;
        std::string text = "[";
        bool first = true;
        for (const auto& [name, entry] : *EntityManager::_pBpSpreadData) {
            DictPtr row = entry.AsDictionary();
            text += std::string(first ? "" : ",") + R"({"type":)" + Json::Write(row->Get("type")) +
                    R"(,"did":)" + Json::Write(row->Get("did")) + R"(,"name":"file",)" +
                    R"("speed":1.0,"timer_duration":2,"rent_timer_duration":2.0,"clear_time":10,)"
                    R"("cost":{"3":5},)" +
                    R"("clearing_reward":{"resources":{"5":1}},)" + kDisplays + "}";
            first = false;
        }
        blueprintFile = (game.Shipped() / "Blueprints/mixed.json").string();
        std::ofstream(blueprintFile, std::ios::binary) << text << "]";
        Config::BLUEPRINT_DIRECTORY_PATH = std::vector<std::string>{blueprintFile};
    }
    ~Content() {
        Config::BLUEPRINT_DIRECTORY_PATH.reset();
        platform::LogSink::SetHandler({});
    }
};

Content& TheContent() {
    static Content content;
    return content;
}

// A registry that has read its sheets, ready to load the file.
std::unique_ptr<EntityManager> Ready() {
    EntityManager::blueprints.clear();
    return std::make_unique<EntityManager>();
}

// Loads the file; a failing load stops the run with its message.
bool LoadFile(EntityManager& manager, benchmark::State& state) {
    try {
        manager.IterateLoadOfBlueprints();
        return true;
    } catch (const Exception& error) {
        state.SkipWithError(error.Message().c_str());
        return false;
    }
}

void BM_BlueprintFile(benchmark::State& state) {
    TheContent();
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = Ready();
        state.ResumeTiming();
        if (!LoadFile(*manager, state)) break;
        benchmark::DoNotOptimize(EntityManager::blueprints.size());
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["definitions"] = static_cast<double>(EntityManager::blueprints.size());
}
BENCHMARK(BM_BlueprintFile)->Unit(benchmark::kMillisecond);

void BM_BlueprintResources(benchmark::State& state) {
    TheContent();
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = Ready();
        if (!LoadFile(*manager, state)) break;
        state.ResumeTiming();
        manager->LoadBlueprintResources();
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BlueprintResources)->Unit(benchmark::kMillisecond);

void BM_Catalog(benchmark::State& state) {
    TheContent();
    for (auto _ : state) {
        try {
            Catalog catalog(DatabaseManager::Instance());
            benchmark::DoNotOptimize(catalog.CatalogDict().get());
        } catch (const Exception& error) {
            state.SkipWithError(error.Message().c_str());
            break;
        }
    }
}
BENCHMARK(BM_Catalog)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
