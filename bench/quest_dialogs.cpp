// The quest dialogs' builds over the demo town with its HUD: the cached chunked status dialog
// taken again and its rows rebuilt, with 10 and 30 chunks, against making the same row templates
// bare under a layer in the same run (what the rebuild adds to the templates' own cost); and the
// auto quest's status dialog built with 10 goods. Each build is pushed and released again, as the
// HUD's tracker opens and closes it; the frame after it, which carries out destroys put off to its
// end, is not timed. A template that is not in the content skips its benchmark.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/support/QuestDialogQuests.h"
#include "CountedAllocations.h"
#include "HudTown.h"
#include "LayerHooksAtStart.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "session/SessionStartup.h"

namespace {

using namespace town;

const std::string kStatusChunk = std::string(KXUIBuilder::kScreensFolder) + "QuestStatusChunk";
const std::string kAutoStatus = std::string(KXUIBuilder::kScreensFolder) + "AutoQuestStatus";
const std::string kStartRow = std::string(KXUIBuilder::kWidgetsFolder) + "QuestStartChunk_Step";
const std::string kCompleteRow =
    std::string(KXUIBuilder::kWidgetsFolder) + "QuestCompleteChunk_Step";
const std::string kAutoRow = std::string(KXUIBuilder::kWidgetsFolder) + "AutoQuest_Step";
constexpr uint32_t kChunkedDid = 9100;
constexpr uint32_t kAutoDid = 500100;

// The demo town in play with its HUD (the shared HUD town of the benches), the quest dialogs'
// cache emptied before it goes.
struct QuestDialogTown : bench::HudTown {
    ~QuestDialogTown() { KXUIBuilder::ClearScreenCache(); }
    Session* TheSession() { return &town->TheSession(); }
    // One frame of the town: it carries out the destroys a build put off to its end.
    void Settle() { town->Frame(); }
};

// The first of the templates that the content lacks, empty when it has them all. The file is
// looked for, not parsed: a screen's template names its dialog class, which registers itself
// for templates only when the builder first makes it.
std::string MissingTemplate(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const auto file = platform::FileSystem::JoinInside(platform::Folders::ResourcesRoot(),
                                                           path + ".template");
        if (!file || !platform::FileSystem::FileExists(*file)) return path;
    }
    return "";
}

bool SkipWithoutTemplates(benchmark::State& state, const std::vector<std::string>& paths) {
    const std::string missing = MissingTemplate(paths);
    if (missing.empty()) return false;
    state.SkipWithError(("the content has no template " + missing).c_str());
    return true;
}

// The step rows of a quest dialog: what its scroll region's marker holds.
int Rows(KXGUIScreen* screen) {
    auto* dialog = dynamic_cast<KXGUIScrollableDialog*>(screen);
    KXGUIElement* marker = dialog && dialog->region ? dialog->region->Marker() : nullptr;
    return marker ? marker->sceneObject()->childCount() : 0;
}

void Report(benchmark::State& state, uint64_t allocations, int rows) {
    state.counters["allocs/build"] = benchmark::Counter(static_cast<double>(allocations) /
                                                        static_cast<double>(state.iterations()));
    state.counters["rows"] = rows;
}

// One build of the cached status dialog, as the tracker makes it: pushed, then released.
template <class Build>
void PushedAndReleased(benchmark::State& state, QuestDialogTown& scene, const Build& build,
                       int expectedRows) {
    // The first build makes the dialog, which fills its rows once its window has slid in and its
    // region is ready, some frames later; every later one takes it from the cache and rebuilds
    // the rows at once.
    if (!build()) return state.SkipWithError("no dialog was made");
    int rows = 0;
    for (int frame = 0; frame < 120 && rows != expectedRows; ++frame) {
        scene.Settle();
        rows = Rows(KXUIBuilder::PeekTopScreen());
    }
    KXUIBuilder::ReleaseTopScreen();
    scene.Settle();
    if (rows != expectedRows)
        return state.SkipWithError(("the dialog built " + std::to_string(rows) + " of " +
                                    std::to_string(expectedRows) + " rows")
                                       .c_str());
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        build();
        KXUIBuilder::ReleaseTopScreen();
        allocations += bench::Allocations() - before;
        state.PauseTiming();
        scene.Settle();
        state.ResumeTiming();
    }
    Report(state, allocations, rows);
}

void BM_ChunkStatusRebuild(benchmark::State& state) {
    QuestDialogTown scene;
    if (SkipWithoutTemplates(state, {kStatusChunk, kStartRow, kCompleteRow})) return;
    const int chunks = static_cast<int>(state.range(0));
    const test::QuestDialogQuest quest = test::ChunkedQuest(kChunkedDid, chunks, true);
    auto close = [] {};
    auto build = [&] {
        return KXUIBuilder::MakeAndPushChunkQuestStatusDialog(scene.hud.get(), scene.TheSession(),
                                                              quest.definition, quest.steps, close,
                                                              close) != nullptr;
    };
    PushedAndReleased(state, scene, build, chunks);
}
BENCHMARK(BM_ChunkStatusRebuild)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

// The same rows the status dialog makes (the completed-step template for a passed step), made
// bare from their templates under a layer and destroyed.
void BM_ChunkRowsBare(benchmark::State& state) {
    QuestDialogTown scene;
    if (SkipWithoutTemplates(state, {kStartRow, kCompleteRow})) return;
    const int chunks = static_cast<int>(state.range(0));
    const test::QuestDialogQuest quest = test::ChunkedQuest(kChunkedDid, chunks, true);
    std::shared_ptr<KXGUIScreen> layer = KXUIBuilder::MakeAndPushScratchLayer(scene.TheSession());
    if (!layer) return state.SkipWithError("no layer");
    std::vector<std::shared_ptr<KXGUIElement>> rows;
    rows.reserve(quest.steps.size());
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        for (const ConditionDescription& step : quest.steps) {
            rows.push_back(
                KXUIBuilder::InstantiateElement(step.IsPassed ? kCompleteRow : kStartRow));
            if (rows.back()) rows.back()->SetTransformParent(layer.get());
        }
        for (const auto& row : rows)
            if (row) platform::SceneObject::Destroy(row->sceneObject());
        rows.clear();
        allocations += bench::Allocations() - before;
        state.PauseTiming();
        scene.Settle();
        state.ResumeTiming();
    }
    Report(state, allocations, chunks);
}
BENCHMARK(BM_ChunkRowsBare)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_AutoQuestStatusBuild(benchmark::State& state) {
    QuestDialogTown scene;
    if (SkipWithoutTemplates(state, {kAutoStatus, kAutoRow})) return;
    const int goods = static_cast<int>(state.range(0));
    const test::QuestDialogQuest quest = test::AutoQuest(kAutoDid, goods);
    auto close = [] {};
    auto build = [&] {
        return KXUIBuilder::MakeAndPushAutoQuestStatusDialog(scene.hud.get(), scene.TheSession(),
                                                             quest.definition, quest.steps, close,
                                                             close, nullptr) != nullptr;
    };
    // Every good has a row; the all-done chunk has none.
    PushedAndReleased(state, scene, build, goods);
}
BENCHMARK(BM_AutoQuestStatusBuild)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

// The town needs the game's registries and the prepared session start-up, as the tests have them.
int main(int argc, char** argv) {
    town::SessionStartup::SetCurrent(town::SessionStartup::Prepared());
    return town::bench::RunWithLayerHooks(argc, argv);
}
