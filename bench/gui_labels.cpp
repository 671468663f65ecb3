// Labels: SetText on 100 labels per frame with changed and with unchanged texts (the frame's
// end-of-frame build included), and wrapping a text of 500 characters to a boundary.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "TextScene.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"

namespace {

using bench::TextScene;
using town::KXGUILabel;

std::shared_ptr<KXGUILabel> AddLabel(TextScene& scene, const std::string& text) {
    auto object = town::platform::SceneObject::Create("label");
    object->SetActive(false);
    object->SetParent(scene.view->sceneObject(), false);
    auto sprite = object->AddComponent<town::ZNTextSprite>();
    sprite->text = text;
    sprite->textureSize = town::platform::Vector2(256, 256);
    auto label = object->AddComponent<KXGUILabel>();
    object->SetActive(true);
    return label;
}

// A counter line that changes every frame.
std::string CountText(int label, int64_t frame) {
    return "Gold: " + std::to_string(1000 + (label * 7919 + frame) % 899999);
}

// Argument 1: every label gets a new text each frame; 0: each gets the text it shows.
void BM_SetTextOnLabelsPerFrame(benchmark::State& state) {
    TextScene scene;
    const int count = 100;
    const bool changed = state.range(0) != 0;
    std::vector<std::shared_ptr<KXGUILabel>> labels;
    for (int i = 0; i < count; ++i) labels.push_back(AddLabel(scene, CountText(i, 0)));
    scene.engine->RunFrame();
    int64_t frame = 1;
    int64_t set = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            set += labels[i]->SetText(CountText(i, changed ? frame : 0));
        scene.engine->RunFrame();
        ++frame;
    }
    state.counters["labels"] = count;
    state.counters["changed"] =
        benchmark::Counter(static_cast<double>(set) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SetTextOnLabelsPerFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// 500 characters of words, wrapped to 300 pixels: each character is laid out as it joins.
void BM_AdjustText(benchmark::State& state) {
    TextScene scene;
    std::string text;
    const char* words[] = {"gold ", "jelly ", "bakery ", "resident ", "quest ", "harvest "};
    for (int i = 0; text.size() < 500; ++i) text += words[i % 6];
    text.resize(500);
    auto label = AddLabel(scene, "");
    auto object = town::platform::SceneObject::Create("boundary");
    object->SetParent(scene.view->sceneObject(), false);
    object->AddComponent<town::ZNAtlasSprite>()->size = town::platform::Vector2(300, 20);
    auto boundary = object->AddComponent<town::KXGUIAtlasImage>();
    scene.engine->RunFrame();
    for (auto _ : state) {
        label->Text(text);
        label->AdjustText(boundary.get());
        benchmark::DoNotOptimize(label->Width());
    }
    state.counters["chars"] = 500;
}
BENCHMARK(BM_AdjustText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
