// GUI lists and their drawables: 1,000 placements in a render-texture packer, 500 animated
// sprites stepping every frame, and rebuilding a graph of 1,000 points.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/MVUtils.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/UVMapTree.h"
#include "gui/toolkit/ZNAnimatedSprite.h"
#include "gui/toolkit/ZNGraphSprite.h"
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
