// GUI lists and their drawables: flinging a 500-slot list, 1,000 placements in a render-texture
// packer, 500 animated sprites stepping every frame, and rebuilding a graph of 1,000 points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "../tests/gui/toolkit/widgets/TestSlottedDialog.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ScrollRegion.h"
#include "gui/toolkit/atlas/UVMapTree.h"
#include "gui/toolkit/atlas/ZNAnimatedSprite.h"
#include "gui/toolkit/atlas/ZNGraphSprite.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Material.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "services/sync/KXSettings.h"

namespace {

using town::platform::Vector2;

// A main view on a 1280 x 720 screen, frames of 0.1 s.
struct GuiEngine {
    GuiEngine() {
        town::platform::Screen::SetResolution(1280, 720);
        engine = std::make_unique<town::platform::Engine>(
            std::make_shared<town::platform::FixedStepClock>(0.1));
        view = town::GUIMainView::GetInstance();
        engine->RunFrame();
    }
    template <class T>
    std::shared_ptr<T> Make() {
        auto object = town::platform::SceneObject::Create("item");
        object->SetActive(false);
        object->SetParent(view->sceneObject(), false);
        return object->AddComponent<T>();
    }

    std::unique_ptr<town::platform::Engine> engine;
    town::GUIMainView* view = nullptr;
};

// A 500-slot row of 120-pixel slots, each with a picture, in a 1000 x 120 pixel region, flung
// to the left every 30 frames (five 80-pixel moves, then the release) for 300 frames. Each
// frame is timed whole; the counters give the most slots alive at once and the frame cost's
// p50 and p99 in microseconds against the 16,700 of a frame at 60 per second.
void BM_Fling500SlotList(benchmark::State& state) {
    GuiEngine gui;
    auto root = town::platform::SceneObject::Create("dialog");
    root->SetActive(false);
    root->SetParent(gui.view->sceneObject(), false);
    auto dialog = root->AddComponent<town::test::TestSlottedDialog>();
    dialog->slotSize = Vector2(1.2f, 1.2f);
    auto list = town::platform::SceneObject::Create("list");
    list->SetParent(root.get(), false);
    list->transform().SetPosition(town::platform::Vector3(-5.0f, -0.6f, 1.0f));
    list->AddComponent<town::ScrollRegion>()->size = Vector2(1000, 120);
    dialog->region = list->AddComponent<town::KXGUIScrollRegion>();
    root->SetActive(true);
    for (int i = 0; i < 3; ++i) gui.engine->RunFrame();  // no window: registered at once
    dialog->PreLoadRegionContentInfo();
    dialog->FillSlots(500);
    auto material = std::make_shared<town::platform::Material>(nullptr);
    material->SetMainTexture(std::make_shared<town::platform::Texture2D>(
        110, 110, town::platform::TextureFormat::RGBA32, false));
    for (auto& action : dialog->region->SetupSlotActions()) {
        action = [fill = action, material](town::KXGUIScrollListElement* slot) {
            fill(slot);
            if (slot->sceneObject()->GetComponent<town::ZNSprite>()) return;
            auto picture = slot->sceneObject()->AddComponent<town::ZNSprite>();
            picture->size = Vector2(110, 110);
            picture->SetMaterial(material);
        };
    }
    dialog->PostLoadRegionContentInfo(500);
    gui.engine->RunFrame();
    town::KXGUIScrollRegion& region = *dialog->region;
    auto touch = [&](town::Quen::ZNEvent::TYPE type, float x) {
        town::Quen::ZNEvent evt;
        evt.type = type;
        evt.position = Vector2(x, 300.0f);
        region.ScrollHandler(evt);
    };
    std::vector<double> frames;
    int most = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 300; ++frame) {
            const int phase = frame % 30;
            if (phase == 0) touch(town::Quen::ZNEvent::TOUCH_BEGIN, 1100.0f);
            if (phase >= 1 && phase <= 5)
                touch(town::Quen::ZNEvent::TOUCH_MOVE, 1100.0f - 80.0f * static_cast<float>(phase));
            if (phase == 6) touch(town::Quen::ZNEvent::TOUCH_END, 700.0f);
            const auto start = std::chrono::steady_clock::now();
            gui.engine->RunFrame();
            frames.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
            most = std::max(most, dialog->LiveSlotCount());
        }
    }
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) {
        return frames[static_cast<size_t>(q * static_cast<double>(frames.size() - 1))];
    };
    const town::KXGUISlottedScrollableDialog::Span span = dialog->VisibleSpan();
    state.counters["most_live_slots"] = most;
    state.counters["span_slots"] = span.last - span.first + 1;
    state.counters["scrolled_slots"] =
        (region.InitialMarkerPos().x - region.Marker()->WorldPosition().x) / 1.2f;
    state.counters["frame_p50_us"] = at(0.5);
    state.counters["frame_p99_us"] = at(0.99);
}
BENCHMARK(BM_Fling500SlotList)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000 icons of four sizes (16 to 64 pixel nodes) into a fresh 4096 packer, debug lines off
// as in a release game.
void BM_UVMapTree1000Placements(benchmark::State& state) {
    town::MVUtils::LOG_LEVEL = town::MVUtils::LogLevel::WARN;
    town::KXSettings::ConsoleLoggingEnabled = false;
    const Vector2 sizes[] = {{12, 12}, {20, 30}, {40, 40}, {64, 50}};
    for (auto _ : state) {
        town::UVMapTree tree(Vector2(4096, 4096), -1);
        Vector2 uvs;
        int placed = 0;
        for (int i = 0; i < 1000; ++i) placed += tree.AddTexture(sizes[i % 4], uvs) ? 1 : 0;
        if (placed != 1000) state.SkipWithError("a texture found no place");
        benchmark::DoNotOptimize(uvs);
    }
    town::MVUtils::LOG_LEVEL = town::MVUtils::LogLevel::INFO;
}
BENCHMARK(BM_UVMapTree1000Placements)->Unit(benchmark::kMicrosecond);

// 500 looping 4 x 3 animated sprites at 10 frames a second on 0.1 s frames: every sprite shows
// its next frame in each engine frame.
void BM_500AnimatedSpritesStepping(benchmark::State& state) {
    GuiEngine gui;
    auto material = std::make_shared<town::platform::Material>(nullptr);
    material->SetMainTexture(std::make_shared<town::platform::Texture2D>(
        200, 150, town::platform::TextureFormat::RGBA32, false));
    std::vector<std::shared_ptr<town::ZNAnimatedSprite>> sprites;
    for (int i = 0; i < 500; ++i) {
        auto sprite = gui.Make<town::ZNAnimatedSprite>();
        sprite->SetMaterial(material);
        sprite->sceneObject()->SetActive(true);
        sprites.push_back(sprite);
    }
    gui.engine->RunFrame();
    for (auto _ : state) gui.engine->RunFrame();
    for (const auto& sprite : sprites) {
        if (!sprite->IsPlaying) state.SkipWithError("a sprite stopped");
    }
}
BENCHMARK(BM_500AnimatedSpritesStepping)->Unit(benchmark::kMicrosecond);

// A graph 4,000 pixels wide with a point every 4 pixels: each iteration adds one point and
// rebuilds the 1,000-point mesh.
void BM_Rebuild1000PointGraph(benchmark::State& state) {
    GuiEngine gui;
    auto graph = gui.Make<town::ZNGraphSprite>();
    graph->size = Vector2(4000, 100);
    graph->deskew = true;
    graph->sceneObject()->SetActive(true);
    gui.engine->RunFrame();
    if (graph->dataPoints != 1000) state.SkipWithError("not 1,000 points");
    float value = 0.0f;
    for (auto _ : state) {
        value = value > 1.0f ? 0.0f : value + 0.01f;
        graph->Draw(std::vector<float>{value, value, value, value});
    }
    benchmark::DoNotOptimize(graph->CurrentMesh());
}
BENCHMARK(BM_Rebuild1000PointGraph)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
