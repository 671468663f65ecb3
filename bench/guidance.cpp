// The guidance engine's costs: one processing pass with many readied UI steps whose targets are
// not on a HUD of 1,000 or 5,000 elements (every step asks the HUD's tag index), against a plain
// depth-first search by string compare over the same tree; the same pass after a tag of the HUD
// changed (the index is built again once); a frame of 20 distinct triggers; and the idle frame,
// which only steps the spawns.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "TimesReporter.h"
#include "foundation/Json.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/SessionActionUiHelper.h"
#include "platform/engine/SceneObject.h"
#include "quests/ConstantCondition.h"
#include "session/LayerHooks.h"
#include "world/simulation/Trigger.h"

using namespace town;

namespace {

// A HUD of that many tagged elements, ten children a node, and that many readied steps that
// press buttons the HUD does not have, offered to the play mode's UI handler.
struct GuidedHud : bench::ShippedGame {
    std::shared_ptr<KXGUIScreen> hud;
    std::vector<std::shared_ptr<platform::SceneObject>> objects;

    GuidedHud(int elements, int steps) : ShippedGame("town-guidance") {
        game.sessionActionManager = std::make_shared<SessionActionManager>();
        objects.push_back(platform::SceneObject::Create("hud"));
        hud = objects.back()->AddComponent<KXGUIScreen>();
        for (int i = 1; i < elements; ++i) {
            auto object = platform::SceneObject::Create("element");
            object->SetParent(objects[static_cast<size_t>((i - 1) / 10)].get(), false);
            object->AddComponent<KXGUIElement>()->SetSessionActionId("hud_" + std::to_string(i));
            objects.push_back(object);
        }
        SessionActionManager& manager = *game.sessionActionManager;
        manager.SetActionHandler("playing_ui", session, {hud},
                                 &SessionActionUiHelper::HandleCommonSessionActions);
        for (int k = 0; k < steps; ++k) {
            auto step = SessionActionFactory::Create(
                Json::Parse(R"({"type":"activate_hud_button","target":"missing_)" +
                            std::to_string(k) + R"("})")
                    .AsDictionary(),
                std::make_shared<ConstantCondition>(0, true), 0, 0);
            manager.Request(std::make_shared<SessionActionTracker>(step), game);
        }
        manager.OnUpdate(game);  // past each tracker's one-time activation step
    }
    ~GuidedHud() {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            platform::SceneObject::DestroyImmediate(it->get());
    }
};

const TriggerPtr& Tap() {
    static const TriggerPtr tap = std::make_shared<Trigger>(
        "ButtonTapAction", Json::Parse(R"({"button_id":"hud_3"})").AsDictionary());
    return tap;
}

void BM_ProcessActions(benchmark::State& state) {
    GuidedHud world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) world.game.sessionActionManager->ProcessActions(Tap(), world.game);
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

// A tag changes before every pass, so each pass starts by building the HUD's index again.
void BM_ProcessActionsAfterChange(benchmark::State& state) {
    GuidedHud world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto changed = world.objects.back()->GetComponent<KXGUIElement>();
    bool flip = false;
    for (auto _ : state) {
        changed->SetSessionActionId(flip ? "hud_last" : "hud_other");
        flip = !flip;
        world.game.sessionActionManager->ProcessActions(Tap(), world.game);
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

// The same searches without the engine: a depth-first walk comparing each element's id.
const KXGUIElement* PlainSearch(const platform::SceneObject& object, const std::string& id) {
    if (auto element = object.GetComponent<KXGUIElement>())
        if (element->SessionActionId() == id) return element.get();
    for (const auto& child : object.children())
        if (const KXGUIElement* found = PlainSearch(*child, id)) return found;
    return nullptr;
}

void BM_PlainDepthFirstSearch(benchmark::State& state) {
    GuidedHud world(static_cast<int>(state.range(0)), 0);
    std::vector<std::string> ids;
    for (int k = 0; k < state.range(1); ++k) ids.push_back("missing_" + std::to_string(k));
    for (auto _ : state)
        for (const std::string& id : ids)
            benchmark::DoNotOptimize(PlainSearch(*world.objects.front(), id));
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

// 20 distinct triggers queued, then the frame: one pass each over 10 readied steps.
void BM_FrameOfTwentyTriggers(benchmark::State& state) {
    GuidedHud world(1000, 10);
    std::vector<TriggerPtr> triggers;
    for (int k = 0; k < 20; ++k)
        triggers.push_back(std::make_shared<Trigger>(
            "ButtonTapAction",
            Json::Parse(R"({"button_id":"b)" + std::to_string(k) + R"("})").AsDictionary()));
    SessionActionManager& manager = *world.game.sessionActionManager;
    for (auto _ : state) {
        for (const TriggerPtr& trigger : triggers) manager.ProcessTrigger(trigger, world.game);
        manager.OnUpdate(world.game);
    }
}

void BM_IdleFrame(benchmark::State& state) {
    GuidedHud world(1000, 50);
    SessionActionManager& manager = *world.game.sessionActionManager;
    for (auto _ : state) manager.OnUpdate(world.game);
}

// clang-format off
BENCHMARK(BM_ProcessActions)->Args({1000, 10})->Args({1000, 50})->Args({1000, 200})
    ->Args({5000, 10})->Args({5000, 50})->Args({5000, 200})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProcessActionsAfterChange)->Args({1000, 10})->Args({1000, 50})->Args({5000, 10})
    ->Args({5000, 50})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDepthFirstSearch)->Args({1000, 10})->Args({1000, 50})->Args({1000, 200})
    ->Args({5000, 10})->Args({5000, 50})->Args({5000, 200})->Unit(benchmark::kMicrosecond);
// clang-format on
BENCHMARK(BM_FrameOfTwentyTriggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kNanosecond);

// The table, then each pass over the plain search of the same tree.
class FactorReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        TimesReporter::Finalize();
        for (const char* args :
             {"1000/10", "1000/50", "1000/200", "5000/10", "5000/50", "5000/200"}) {
            const std::string pass = std::string("BM_ProcessActions/") + args;
            const std::string plain = std::string("BM_PlainDepthFirstSearch/") + args;
            const std::optional<double> x = Time(pass.c_str()), y = Time(plain.c_str());
            if (x && y) std::printf("pass over the plain search, %s: x%.3g\n", args, *x / *y);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    InstallLayerHooks();
    FactorReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
