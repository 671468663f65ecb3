// The character chat's line wrap: `AdjustText` over prompts of 100, 300 and 1,000 characters,
// each character laid out by the label as it joins, against a plain greedy wrap that sums the
// same font's advance widths word by word.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "TextScene.h"
#include "gui/screens/KXGUICharacterDialog.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"

namespace {

using bench::TextScene;
using town::KXGUICharacterDialog;
using town::platform::SceneObject;

constexpr float kBubbleWidth = 540.0f;

std::string Prompt(size_t length) {
    std::string text;
    const char* words[] = {"Welcome ", "to ",     "our ",   "little ", "town, ", "neighbour! ",
                           "The ",     "bakery ", "opens ", "at ",     "dawn. "};
    for (int i = 0; text.size() < length; ++i) text += words[i % 11];
    text.resize(length);
    return text;
}

// A chat with the label and the boundary its wrap reads, built in code under the main view.
struct ChatScene {
    ChatScene() {
        auto root = SceneObject::Create("CharacterChat");
        root->SetActive(false);
        root->SetParent(scene.view->sceneObject(), false);
        auto label = SceneObject::Create("dialog_label");
        label->SetParent(root.get(), false);
        auto sprite = label->AddComponent<town::ZNTextSprite>();
        sprite->textureSize = town::platform::Vector2(256, 256);
        label->AddComponent<town::KXGUILabel>();
        auto boundary = SceneObject::Create("dialog_area_boundary");
        boundary->SetParent(root.get(), false);
        boundary->AddComponent<town::ZNAtlasSprite>()->size =
            town::platform::Vector2(kBubbleWidth, 20);
        boundary->AddComponent<town::KXGUIAtlasImage>();
        chat = root->AddComponent<KXGUICharacterDialog>();
        root->SetActive(true);
        scene.engine->RunFrame();
    }

    TextScene scene;
    std::shared_ptr<KXGUICharacterDialog> chat;
};

void BM_ChatAdjustText(benchmark::State& state) {
    ChatScene chatScene;
    const std::string text = Prompt(static_cast<size_t>(state.range(0)));
    size_t breaks = 0;
    for (auto _ : state) {
        chatScene.chat->localizedPrompt = text;
        chatScene.chat->AdjustText();
        benchmark::DoNotOptimize(chatScene.chat->localizedPrompt.data());
    }
    for (char c : chatScene.chat->localizedPrompt) breaks += c == '|';
    state.counters["chars"] = static_cast<double>(text.size());
    state.counters["breaks"] = static_cast<double>(breaks);
}
BENCHMARK(BM_ChatAdjustText)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The baseline: one pass, each word's advance summed from the font's table, a break at the
// blank before the word that would pass the width.
void BM_GreedyWrap(benchmark::State& state) {
    TextScene scene;
    std::shared_ptr<town::Quen::FontAtlas> font = bench::MakeFont();
    int32_t advance[128] = {};
    for (char16_t c = 32; c < 127; ++c) advance[c] = font->Item(c).xadvance;
    const std::string text = Prompt(static_cast<size_t>(state.range(0)));
    std::string wrapped;
    size_t breaks = 0;
    for (auto _ : state) {
        wrapped = text;
        breaks = 0;
        int32_t line = 0;
        size_t lastBlank = std::string::npos;
        int32_t sinceBlank = 0;
        for (size_t i = 0; i < wrapped.size(); ++i) {
            const int32_t width = advance[static_cast<unsigned char>(wrapped[i]) & 127];
            if (wrapped[i] == ' ') {
                lastBlank = i;
                sinceBlank = 0;
            } else {
                sinceBlank += width;
            }
            line += width;
            if (line > static_cast<int32_t>(kBubbleWidth) && lastBlank != std::string::npos) {
                wrapped[lastBlank] = '|';
                ++breaks;
                line = sinceBlank;
                lastBlank = std::string::npos;
            }
        }
        benchmark::DoNotOptimize(wrapped.data());
    }
    state.counters["chars"] = static_cast<double>(text.size());
    state.counters["breaks"] = static_cast<double>(breaks);
}
BENCHMARK(BM_GreedyWrap)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
