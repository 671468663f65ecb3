// The HUD's goods column: a frame's OnUpdate of 50 rows whose stock did not change, against
// writing the labels of the same 50 rows every frame. Allocations are counted per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "LayerHooksAtStart.h"
#include "ResourceSheets.h"
#include "TempGameFolder.h"
#include "TextScene.h"
#include "content/DatabaseManager.h"
#include "content/ResourceManager.h"
#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "gui/screens/KXGUIInventoryHudWidget.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/AssetFormats.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/services/LogSink.h"

namespace {

using namespace town;

// Sizes the sheet, the saved stocks and the rows alike, and both benchmarks report it, so changing
// it here keeps them in step.
constexpr int kRows = 50;
// Row i tracks id 1000 + i, so the ids run from 1000 to 1049; the sheet, the saved list and the
// rows must all derive them this way.
constexpr int kFirstGood = 1000;

// A row as the demo's template makes it, less the icon: the row element and its stock label.
constexpr const char* kRowTemplate =
    R"({"name": "BenchRow", "layer": "__GUI__", "components": [)"
    R"({"type": "KXGUIInventoryWidgetRow", "fields": {"Label": {"ref": "label"}}}], )"
    R"("children": [{"name": "label", "layer": "__GUI__", "transform": {"position": [0.2, 0, 0]},)"
    R"( "components": [{"type": "ZNTextSprite", "fields": {"text": "0"}}, {"type": "KXGUILabel"}]}]})";

// 50 consumable goods, each with a stock, and a column holding a row for each.
struct Column {
    // The order matters: the sheets are on disk before the database loads them, and the stocks are
    // loaded before the rows that show them are updated.
    Column() {
        namespace fs = std::filesystem;
        // Drops every log message while a column lives, so printing them adds nothing to the
        // measured frames.
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        const fs::path sheets = folder.Shipped() / "Spreadsheets";
        fs::create_directories(sheets);
        std::ofstream(sheets / "Database_LookUp.csv") << town::bench::RESOURCE_SHEET_LIST;
        town::bench::WriteStoreOrderAndConversions(sheets);
        std::ofstream out(sheets / "Resources.csv");
        out << town::bench::RESOURCES_HEADER;
        // For i = 3 the line starts 3,1003,-1,g3 and the remaining columns are the same for every
        // good.
        for (int i = 0; i < kRows; ++i)
            out << i << "," << kFirstGood + i << ",-1,g" << i
                << ",n/a,0,0,0,1,0,-1,600,-1,1,n/a,n/a,n/a,n/a,n/a,-1,-1\n";
        // The stream buffers its output, so it is closed here to have the whole sheet in the file
        // before the database reads it.
        out.close();
        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
        resources = std::make_unique<ResourceManager>(nullptr, database);
        ListPtr saved = List::Create();
        for (int i = 0; i < kRows; ++i) {
            DictPtr entry = Dictionary::Create();
            entry->Set("did", kFirstGood + i);
            // Earned amounts run from 10 to 59 with nothing spent or purchased, so no two goods
            // are saved with the same amounts.
            entry->Set("amount_earned", 10 + i);
            entry->Set("amount_spent", 0);
            entry->Set("amount_purchased", 0);
            saved->Add(entry);
        }
        resources->LoadResources(saved);

        // The row template names its components by string, so the types are registered before it
        // is parsed.
        KXGUI::RegisterComponentTypes();
        KXGUIInventoryHudWidget::RegisterComponentType();
        platform::AssetFormats::Context context;
        context.path = "Prefabs/GUI/Widgets/BenchRow";
        std::string error;
        rowTemplate = platform::ObjectTemplate::Parse(kRowTemplate, context, error);
        if (!rowTemplate) std::abort();

        auto object = platform::SceneObject::Create("inventory_widget");
        object->SetParent(scene.view->sceneObject(), false);
        widget = object->AddComponent<KXGUIInventoryHudWidget>();
        auto anchor = platform::SceneObject::Create("rows");
        anchor->SetParent(object.get(), false);
        widget->RowAnchor = anchor->AddComponent<KXGUIElement>();
        widget->RowOffset = 0.01f;
        widget->bottomHideThreshold = 1.0e6f;
        for (int i = 0; i < kRows; ++i)
            widget->GetNextRow(rowTemplate, 1, false)->SetProductToTrack(kFirstGood + i);
        // This first update and the engine frame after it run untimed, so the timed loop starts
        // with rows that have already been updated once.
        widget->OnUpdate(resources.get());
        scene.engine->RunFrame();
    }
    // This body runs before the members are destroyed, so the silent handler is already gone
    // during their teardown.
    ~Column() { platform::LogSink::SetHandler({}); }

    ::bench::TextScene scene;
    // Members are destroyed in reverse order: the widget reference, template, resources and
    // database go before this folder, and the scene goes last.
    town::bench::TempGameFolder folder{"bench_goods_widget"};
    DatabaseManager database;
    std::unique_ptr<ResourceManager> resources;
    std::shared_ptr<platform::ObjectTemplate> rowTemplate;
    std::shared_ptr<KXGUIInventoryHudWidget> widget;
};

// The column's frame with every stock as shown: each row tests its place and its number.
void BM_UnchangedRowsPerFrame(benchmark::State& state) {
    Column column;
    // Read after the column is built, so its setup allocations stay out of the count.
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) column.widget->OnUpdate(column.resources.get());
    state.counters["rows"] = kRows;
    // The difference is spread over all iterations: 500 allocations in 100 frames would show as 5.
    state.counters["allocs/frame"] = static_cast<double>(town::bench::Allocations() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_UnchangedRowsPerFrame)->Unit(benchmark::kMicrosecond);

// The same frame done by writing every row's label anew, each a different number.
void BM_RewriteAllLabelsPerFrame(benchmark::State& state) {
    Column column;
    const auto& rows = column.widget->CurrentRows();
    int64_t frame = 0;
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) {
        // Row 0 gets 0, 1, 2 on successive frames and row 49 gets 49, 50, 51; building each string
        // counts towards the time and allocations too.
        for (int i = 0; i < kRows; ++i)
            rows[static_cast<size_t>(i)]->Label->SetText(std::to_string(frame + i));
        // Without this step each row would be given the text it already shows from the second
        // frame on.
        ++frame;
    }
    state.counters["rows"] = kRows;
    state.counters["allocs/frame"] = static_cast<double>(town::bench::Allocations() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_RewriteAllLabelsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
