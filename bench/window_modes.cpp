// The window modes over the demo town with 2,000 more objects in its world: a whole frame of the
// idle and the busy window (the town keeps running behind both), of the vendor window (the world
// frozen behind the screen buffer, only the restock check running) and of the crafting window,
// against the play mode's frame in the same run; and the round trip that leaves a window through
// its own mode (the window built once more in a new context and left for play in the same frame).
// A dialog of the town's own that takes over mid-run (the intro of the auto quest that play
// starts once none is running, some 200 s of town time in) is closed outside the timing and the
// mode entered again, so each figure is of its mode alone; the "takeovers" counter says how often.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tests/support/TestTown.h"
#include "../tests/support/WorldBlueprints.h"
#include "CountedAllocations.h"
#include "DemoTown.h"
#include "LayerHooksAtStart.h"
#include "economy/tasks/TaskManager.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXUIBuilder.h"
#include "session/Session.h"
#include "session/SessionStartup.h"
#include "session/SessionState.h"
#include "session/modes/WindowSteps.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace {

using namespace town;

constexpr int kObjects = 2000;
constexpr int32_t kGardener = 201;
constexpr int32_t kTendGarden = 401;
constexpr int32_t kBakery = 20;  // the demo's vendor, which also crafts

// The demo town on the road, in play, with the bare objects added.
struct ModeTown : bench::DemoTown {
    ModeTown() {
        // Objects that wait in their one state, as a town's idle decorations do.
        auto blueprint = test::WorldBlueprints::Make(EntityType::BUILDING, 9002, machine, idle);
        for (int i = 0; i < kObjects; ++i) {
            auto object = std::make_shared<Simulated>(
                *game->simulation,
                test::WorldBlueprints::Entity(blueprint, "w" + std::to_string(i)),
                platform::Vector2(static_cast<float>(i % 50), static_cast<float>(i / 50)));
            game->simulation->AddSimulated(object);
            object->EnterInitialState(idle.get(), *game->simulation);
        }
        // The vendor and crafter, placed before the start dialogs are cleared, as the quest it
        // finishes queues one.
        std::shared_ptr<Simulated> shop = game->simulation->CreateSimulated(
            EntityType::BUILDING, kBakery, platform::Vector2(120, 250));
        shop->SetFootprint(game->simulation.get(), true);
        shop->SetVisible(true);
        shop->DisplayState("default");
        // Two of its slot table's slots owned, as a save gives them.
        if (auto building = shop->GetEntity<BuildingEntity>()) building->SetSlots(2);
        bakery = shop.get();
        // The start chat and the daily bonus may still be queued: the bench plays without them.
        ToPlay();
        gardener = game->simulation->FindSimulated(std::optional<int32_t>(kGardener));
    }
    town::Session& Session() { return town->TheSession(); }
    // The name the current mode is registered under.
    std::string Mode() {
        const Session::State* current = Session().TheState();
        for (const Session::RegisteredState& row : Session::States())
            if (row.state == current) return row.name;
        return "none";
    }
    // Closes whatever dialogs are up until play runs.
    void ToPlay() {
        for (int frame = 0; frame < 200 && Mode() != "Playing"; ++frame) {
            if (Mode() == "ShowingDialog") {
                game->dialogPackageManager->ClearDialogs(*game);
                while (game->services.dialogs && game->services.dialogs->CurrentDialog())
                    game->services.dialogs->CloseCurrentDialog();
                Session().ChangeState("Playing", true);
            }
            town->Frame();
        }
    }
    // The window of the mode for the object, its first frame run.
    bool Enter(const char* mode, Simulated* object) {
        if (!object) return false;
        entered = mode;
        target = object;
        game->selected = object;
        Session().ChangeState(mode, true);
        town->Frame();
        return Mode() == mode;
    }
    // Back into the measured mode after a dialog took over.
    bool Reenter() {
        ToPlay();
        if (entered.empty()) return Mode() == "Playing";
        if (prepare && !prepare()) return false;
        return Enter(entered.c_str(), target);
    }

    Simulated* gardener = nullptr;
    Simulated* bakery = nullptr;
    std::string entered;  // the window mode measured, empty for play
    // What the mode needs again before it is entered once more (the busy window a running task).
    std::function<bool()> prepare;
    Simulated* target = nullptr;
};

void Frames(benchmark::State& state, ModeTown& scene) {
    const Session::State* mode = scene.Session().TheState();
    const std::string name = scene.Mode();
    uint64_t allocations = 0;
    uint64_t before = town::bench::Allocations();
    int64_t takeovers = 0;
    std::string by;
    for (auto _ : state) {
        scene.town->Frame();
        if (scene.Session().TheState() == mode) continue;
        // A dialog of the town's own took over: closed, and the mode entered again, untimed.
        state.PauseTiming();
        allocations += town::bench::Allocations() - before;
        ++takeovers;
        by = scene.Mode();
        if (by == "ShowingDialog" && scene.game->services.dialogs)
            if (auto dialog = scene.game->services.dialogs->CurrentDialog())
                by += " " + dialog->type + " " + std::to_string(dialog->sequenceId);
        const bool back = scene.Reenter();
        mode = scene.Session().TheState();
        before = town::bench::Allocations();
        state.ResumeTiming();
        if (!back) return state.SkipWithError(("could not enter " + name + " again").c_str());
    }
    allocations += town::bench::Allocations() - before;
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                        static_cast<double>(state.iterations()));
    state.counters["takeovers"] = static_cast<double>(takeovers);
    if (takeovers) state.SetLabel("taken over by " + by);
}

void BM_PlayingFrame(benchmark::State& state) {
    ModeTown scene;
    if (scene.Mode() != "Playing") return state.SkipWithError("not in play");
    Frames(state, scene);
}
BENCHMARK(BM_PlayingFrame)->Unit(benchmark::kMicrosecond);

// A window of the mode for the scene's object; the vendor window is frozen, no world step behind
// it, so well below the play frame.
void BM_WindowFrame(benchmark::State& state, const char* mode, Simulated* ModeTown::*object) {
    ModeTown scene;
    if (!scene.Enter(mode, scene.*object))
        return state.SkipWithError((std::string("no window of ") + mode).c_str());
    Frames(state, scene);
}
BENCHMARK_CAPTURE(BM_WindowFrame, UnitIdle, "UnitIdle", &ModeTown::gardener)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowFrame, vending, "vending", &ModeTown::bakery)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowFrame, BrowsingRecipes, "BrowsingRecipes", &ModeTown::bakery)
    ->Unit(benchmark::kMicrosecond);

void BM_UnitBusyFrame(benchmark::State& state) {
    ModeTown scene;
    // The task takes five minutes of town time, less than a long run: when it is over the window
    // closes, and the next entry has it started afresh.
    scene.prepare = [&scene] {
        TaskManager& tasks = *scene.game->taskManager;
        if (tasks.IsTaskActive(kTendGarden)) tasks.RemoveActiveTask(kTendGarden);
        return tasks.CreateActiveTask(*scene.game, kTendGarden) != nullptr;
    };
    if (!scene.prepare()) return state.SkipWithError("the task did not start");
    if (!scene.Enter("UnitBusy", scene.gardener)) return state.SkipWithError("no busy window");
    Frames(state, scene);
}
BENCHMARK(BM_UnitBusyFrame)->Unit(benchmark::kMicrosecond);

// One frame that carries out both requests: the idle window built in a new context, left for
// play at once. It must stay well inside a 16.7 ms frame.
void BM_WindowRoundTrip(benchmark::State& state) {
    ModeTown scene;
    if (!scene.Enter("UnitIdle", scene.gardener)) return state.SkipWithError("no idle window");
    for (auto _ : state) {
        scene.game->selected = scene.gardener;
        WindowSteps::BackToPlay(scene.Session(), "UnitIdle");
        scene.town->Frame();
    }
    if (scene.Mode() != "Playing") state.SkipWithError("not back in play");
}
BENCHMARK(BM_WindowRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

// The town needs the game's registries and the prepared session start-up, as the tests have them.
int main(int argc, char** argv) {
    town::SessionStartup::SetCurrent(town::SessionStartup::Prepared());
    return town::bench::RunWithLayerHooks(argc, argv);
}
