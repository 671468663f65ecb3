// The vendor and crafting windows' frame, open over the demo town with 500 more objects in its
// world: one per-frame step of each window (the restock timer, the production row and the
// recipe panel's counts, each label written only when its text changed), against a plain frame
// that writes every label's text anew.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../tests/support/TestTown.h"
#include "../tests/support/WorldBlueprints.h"
#include "BareObjects.h"
#include "CountedAllocations.h"
#include "DemoTown.h"
#include "LayerHooksAtStart.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingInstance.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/vending/VendingDecorator.h"
#include "economy/vending/VendingManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "gui/screens/vending/KXGUIVendorScreen.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "session/SessionStartup.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace {

using namespace town;

// The demo town on the road with 500 bare objects added, a building selected, and that
// crafting building both vending three offers and crafting in its first slot.
struct WindowTown : bench::DemoTown {
    WindowTown() {
        bench::AddQueryObjects(*game->simulation);
        // A stall of the bench's own that both crafts and vends.
        auto blueprint = test::WorldBlueprints::Make(EntityType::BUILDING, 9001, machine, idle,
                                                     {{"shunts_crafting", false},
                                                      {"vendor_id", 1},
                                                      {"crafting_menu", 1},
                                                      {"blueprint", "bench_stall"}});
        auto stall = std::make_shared<Simulated>(
            *game->simulation, test::WorldBlueprints::Entity(blueprint, "bench_stall"),
            platform::Vector2());
        game->simulation->AddSimulated(stall);
        game->selected = stall.get();
        Simulated& building = *game->selected;
        building.GetEntity<VendingDecorator>()->SetRestockTime(MVUtils::EpochTime() + 3600);
        game->vendingManager->LoadVendorInstances(
            building.Id(),
            Json::Parse(
                R"({"0":{"slot_id":0,"stock_id":501,"remaining":3,"cost":{"3":20},"special":false},
                "1":{"slot_id":1,"stock_id":502,"remaining":1,"cost":{"3":10},"special":false},
                "2":{"slot_id":2,"stock_id":503,"remaining":0,"cost":{"2":1},"special":false}})")
                .AsDictionary(),
            Json::Parse(
                R"({"0":{"slot_id":0,"stock_id":502,"remaining":2,"cost":{"2":2},"special":true}})")
                .AsDictionary());
        const auto& recipes = game->craftManager->Recipes();
        if (!recipes.empty())
            game->craftManager->AddCraftingInstance(std::make_shared<CraftingInstance>(
                building.Id(), 0, MVUtils::EpochTime() + 600, recipes.begin()->first, nullptr));
    }
};

std::shared_ptr<KXGUICraftingScreen> OpenCrafting(WindowTown& scene) {
    Game& game = *scene.game;
    CraftingCookbookPtr cookbook = game.craftManager->Cookbooks().empty()
                                       ? nullptr
                                       : game.craftManager->Cookbooks().begin()->second;
    auto screen = KXUIBuilder::MakeAndPushCraftingUI(
        &scene.town->TheSession(), nullptr, [] {}, nullptr, [](int32_t) {}, nullptr, cookbook,
        nullptr, {}, nullptr, 2, 4, [](int32_t) {});
    // The window fills itself once its list region is ready, a frame away; the bench fills it
    // at once, as a window taken from the cache does.
    if (screen) screen->CreateUI(cookbook, nullptr, 2, 4, nullptr);
    if (screen && !game.craftManager->Recipes().empty())
        screen->HighlightSlot(&scene.town->TheSession(),
                              game.craftManager->Recipes().begin()->second);
    return screen;
}

std::shared_ptr<KXGUIVendorScreen> OpenVendor(WindowTown& scene) {
    return KXUIBuilder::MakeAndPushVendorUI(
        &scene.town->TheSession(), nullptr, [] {}, nullptr, [] {},
        scene.game->vendingManager->GetVendorDefinition(1), {}, nullptr, nullptr, {}, nullptr);
}

// Every label of the window and its widgets.
std::vector<KXGUILabel*> Labels(KXGUIElement& root) {
    std::vector<KXGUILabel*> labels;
    for (const auto& label : root.sceneObject()->GetComponentsInChildren<KXGUILabel>(true))
        labels.push_back(label.get());
    return labels;
}

void Report(benchmark::State& state, uint64_t before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(town::bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_CraftingWindowFrame(benchmark::State& state) {
    WindowTown scene;
    auto screen = OpenCrafting(scene);
    if (!screen) return state.SkipWithError("no crafting window");
    screen->Update();
    state.counters["slots"] = static_cast<double>(screen->productionSlotShells.size());
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) screen->Update();
    Report(state, before);
}
BENCHMARK(BM_CraftingWindowFrame)->Unit(benchmark::kMicrosecond);

void BM_VendorWindowFrame(benchmark::State& state) {
    WindowTown scene;
    auto screen = OpenVendor(scene);
    if (!screen) return state.SkipWithError("no vendor window");
    screen->Update();
    state.counters["slots"] = static_cast<double>(screen->slotRefs.size());
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) screen->Update();
    Report(state, before);
}
BENCHMARK(BM_VendorWindowFrame)->Unit(benchmark::kMicrosecond);

// The plain frame: every label of the window written again, changed or not.
void PlainFrame(benchmark::State& state, KXGUIElement& root) {
    std::vector<KXGUILabel*> labels = Labels(root);
    std::vector<std::string> texts;
    for (KXGUILabel* label : labels) texts.push_back(label->Text() + " ");
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) {
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(texts[i]);
        for (size_t i = 0; i < labels.size(); ++i)
            texts[i].back() = texts[i].back() == ' ' ? '.' : ' ';
    }
    state.counters["labels"] = static_cast<double>(labels.size());
    Report(state, before);
}

void BM_CraftingWindowEveryLabel(benchmark::State& state) {
    WindowTown scene;
    auto screen = OpenCrafting(scene);
    if (!screen) return state.SkipWithError("no crafting window");
    PlainFrame(state, *screen);
}
BENCHMARK(BM_CraftingWindowEveryLabel)->Unit(benchmark::kMicrosecond);

void BM_VendorWindowEveryLabel(benchmark::State& state) {
    WindowTown scene;
    auto screen = OpenVendor(scene);
    if (!screen) return state.SkipWithError("no vendor window");
    PlainFrame(state, *screen);
}
BENCHMARK(BM_VendorWindowEveryLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

// The town needs the game's registries and the prepared session start-up, as the tests have them.
int main(int argc, char** argv) {
    town::SessionStartup::SetCurrent(town::SessionStartup::Prepared());
    return town::bench::RunWithLayerHooks(argc, argv);
}
