// The main HUD's frame over the demo town with its resource tracking, 20 quest trackers in the
// unfolded column and the goods widget: the tracked amounts, the experience meter and label and
// the quest count (UpdateStandardUI), the goods rows and the column's scrolling, with the
// allocations of a frame in which nothing changed; against writing every one of those labels
// anew each frame with std::to_chars, in the same run.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "HudTown.h"
#include "LayerHooksAtStart.h"
#include "TimesReporter.h"
#include "content/ResourceManager.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIInventoryHudWidget.h"
#include "gui/screens/KXGUIInventoryWidgetRow.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "session/SessionStartup.h"

namespace {

using namespace town;

constexpr int kTrackers = 20;
constexpr uint32_t kFirstTrackedQuest = 70000;

// The demo town's HUD with 20 more quest trackers, the column unfolded and settled, and one
// frame run so that every label shows its number.
struct TrackedHud {
    bench::HudTown scene;
    KXGUIStandardScreen& hud = *scene.hud;

    TrackedHud() {
        hud.RemoveQuestTrackers();
        for (int i = 0; i < kTrackers; ++i)
            hud.AddQuestTracker(kFirstTrackedQuest + static_cast<uint32_t>(i), "HudCoin.png",
                                [] {});
        hud.EnableQuestTracker(true, true);
        hud.SettleQuestColumn();
        hud.Update();
    }
    void Count(benchmark::State& state, uint64_t before) const {
        state.counters["trackers"] = hud.GetQuestButtonCount();
        state.counters["goods_rows"] =
            hud.inventory ? static_cast<double>(hud.inventory->CurrentRows().size()) : 0.0;
        state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) /
                                         static_cast<double>(state.iterations());
    }
};

// The HUD's frame with nothing changed since the last. The idle countdown is held, so that the
// HUD's hiding (a change, started once after its timeout) is not in the figure.
void BM_HudUpdateUnchanged(benchmark::State& state) {
    TrackedHud tracked;
    const uint64_t before = bench::Allocations();
    for (auto _ : state) {
        tracked.hud.ResetUIVisibleDuration();
        tracked.hud.Update();
    }
    tracked.Count(state, before);
}
BENCHMARK(BM_HudUpdateUnchanged)->Unit(benchmark::kMicrosecond);

// Every label of that frame written anew: the tracked amounts, the experience label, the quest
// count and each goods row's stock, each number formatted with std::to_chars.
void BM_HudLabelsWithToChars(benchmark::State& state) {
    TrackedHud tracked;
    KXGUIStandardScreen& hud = tracked.hud;
    const ResourceManager& resources = *tracked.scene.town->TheGame()->resourceManager;
    std::vector<std::pair<KXGUILabel*, int32_t>> amounts;
    for (const auto& [id, label] : hud.dynamicLabels)
        if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos)
            amounts.emplace_back(label, std::stoi(id));
    KXGUILabel* xpLabel = nullptr;
    for (const auto& [id, label] : hud.dynamicLabels)
        if (id.find_first_not_of("0123456789") != std::string::npos) xpLabel = label;
    std::string text;
    const auto write = [&text](KXGUILabel* label, int32_t number) {
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
        text.assign(buffer, end);
        label->SetText(text);
    };
    const uint64_t before = bench::Allocations();
    for (auto _ : state) {
        for (const auto& [label, id] : amounts) write(label, resources.Query(id));
        if (xpLabel) write(xpLabel, resources.Query(ResourceManager::XP));
        if (KXGUILabel* count = hud.QuestCountLabel()) write(count, hud.GetQuestButtonCount());
        if (hud.inventory)
            for (const auto& row : hud.inventory->CurrentRows())
                if (row->Label) write(row->Label.get(), resources.Query(row->Product()));
    }
    tracked.Count(state, before);
    state.counters["labels"] =
        static_cast<double>(amounts.size() + (xpLabel ? 1 : 0) + (hud.QuestCountLabel() ? 1 : 0) +
                            (hud.inventory ? hud.inventory->CurrentRows().size() : 0));
}
BENCHMARK(BM_HudLabelsWithToChars)->Unit(benchmark::kMicrosecond);

// The table, then the unchanged frame's time against the rewrite's.
class HudReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        TimesReporter::Finalize();
        const auto frame = Time("BM_HudUpdateUnchanged");
        const auto rewrite = Time("BM_HudLabelsWithToChars");
        if (frame && rewrite && *rewrite > 0)
            std::printf("unchanged frame %.2f %s, every label anew with to_chars %.2f %s (x%.2f)\n",
                        *frame, Unit().c_str(), *rewrite, Unit().c_str(), *frame / *rewrite);
    }
};

}  // namespace

// The HUD's town needs the game's registries and the prepared session start-up, as the tests
// have them.
int main(int argc, char** argv) {
    town::SessionStartup::SetCurrent(town::SessionStartup::Prepared());
    town::InstallLayerHooks();
    HudReporter reporter;
    return town::bench::RunBenchmarks(argc, argv, reporter);
}
