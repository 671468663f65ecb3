// Text sprites: 1,000 sprites of 20 characters rewritten in one frame (layout, build and push at
// the end of the frame), and laying out and building one text of 1,000 characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "TextScene.h"

namespace {

using bench::TextScene;
using town::ZNTextSprite;

// Twenty characters that change every frame: a score line.
std::string ScoreText(int sprite, int64_t frame) {
    std::string text =
        "Total Value: " + std::to_string(1000000 + (sprite * 7919 + frame) % 8999999);
    return text.substr(0, 20);
}

void BM_RewriteTextSpritesPerFrame(benchmark::State& state) {
    TextScene scene;
    std::vector<std::shared_ptr<ZNTextSprite>> sprites;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) sprites.push_back(scene.Add(ScoreText(i, 0)));
    scene.engine->RunFrame();
    int64_t frame = 1;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) sprites[i]->SetText(ScoreText(i, frame));
        scene.engine->RunFrame();
        ++frame;
    }
    state.counters["sprites"] = count;
}
BENCHMARK(BM_RewriteTextSpritesPerFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LayOutAndBuildCharacters(benchmark::State& state) {
    TextScene scene;
    std::string text;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) text += (i % 50 == 49) ? '|' : char('A' + i % 58);
    auto sprite = scene.Add(text);
    scene.engine->RunFrame();
    for (auto _ : state) {
        sprite->dirty = true;
        sprite->Load();
        benchmark::DoNotOptimize(sprite->CurrentMesh());
    }
    state.counters["chars"] = count;
}
BENCHMARK(BM_LayOutAndBuildCharacters)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
