// Text sprites: 1,000 sprites of 20 characters rewritten in one frame (layout, build and push at
// the end of the frame), and laying out and building one text of 1,000 characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/FontAtlas.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ZNTextSprite.h"
#include "gui/toolkit/ZNTextureLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Screen.h"

namespace {

using town::ZNTextSprite;
using town::platform::Vector2;

// Printable ASCII, each glyph 10 x 14 in a 256 x 256 page, with a few kerning pairs.
std::shared_ptr<town::Quen::FontAtlas> MakeFont() {
    std::string text =
        "info face=\"Bench\" size=16 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
        "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n"
        "common lineHeight=18 base=14 scaleW=256 scaleH=256 pages=1 packed=0\n"
        "page id=0 file=\"bench-16.png\"\nchars count=95\n";
    for (int id = 32; id < 127; ++id) {
        int cell = id - 32;
        std::string letter = id == 32 ? "space" : id == '"' ? "\"" : std::string(1, char(id));
        text += "char id=" + std::to_string(id) + " x=" + std::to_string((cell % 16) * 16) +
                " y=" + std::to_string((cell / 16) * 16) +
                " width=10 height=14 xoffset=1 yoffset=2 xadvance=11 page=0 chnl=15 letter=\"" +
                letter + "\"\n";
    }
    text +=
        "kernings count=3\nkerning first=65 second=86 amount=-2\n"
        "kerning first=84 second=111 amount=-1\nkerning first=76 second=84 amount=-2\n";
    return std::shared_ptr<town::Quen::FontAtlas>(town::Quen::FontAtlas::Load(text).release());
}

struct Scene {
    Scene() {
        town::platform::Screen::SetResolution(1280, 720);
        engine = std::make_unique<town::platform::Engine>(
            std::make_shared<town::platform::FixedStepClock>(1.0 / 60.0));
        view = town::GUIMainView::GetInstance();
        auto library = view->sceneObject()->AddComponent<town::ZNTextureLibrary>();
        library->fontAtlases.push_back(MakeFont());
        engine->RunFrame();
    }
    ~Scene() {
        engine->Shutdown();
        town::platform::Screen::Reset();
    }
    std::shared_ptr<ZNTextSprite> Add(const std::string& text) {
        auto object = town::platform::SceneObject::Create("text");
        object->SetActive(false);
        object->SetParent(view->sceneObject(), false);
        auto sprite = object->AddComponent<ZNTextSprite>();
        sprite->text = text;
        sprite->useKerning = true;
        sprite->textureSize = Vector2(256, 256);
        object->SetActive(true);
        return sprite;
    }

    std::unique_ptr<town::platform::Engine> engine;
    town::GUIMainView* view = nullptr;
};

// Twenty characters that change every frame: a score line.
std::string ScoreText(int sprite, int64_t frame) {
    std::string text =
        "Total Value: " + std::to_string(1000000 + (sprite * 7919 + frame) % 8999999);
    return text.substr(0, 20);
}

void BM_RewriteTextSpritesPerFrame(benchmark::State& state) {
    Scene scene;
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
    Scene scene;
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
