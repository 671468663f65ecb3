// The dialog queue over the demo town: a visit that drains 1,000 records no screen is made for
// (each removed, with its saved copy, one after another in one call), and the level-up screen's
// set-up with 2,000 more blueprints in the entity table, which it walks for what the new level
// makes available.
// And the character chat's line wrap: `AdjustText` over prompts of 100, 300 and 1,000 characters,
// each character laid out by the label as it joins, against a plain greedy wrap that sums the
// same font's advance widths word by word.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HudTown.h"
#include "LayerHooksAtStart.h"
#include "TextScene.h"
#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/chat/KXGUICharacterDialog.h"
#include "gui/screens/levelup/KXGUILevelUpScreen.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "session/Session.h"
#include "session/SessionStartup.h"

namespace {

using namespace town;

// A record of a class the queue knows no screen for.
class UnshowableRecord : public DialogInputData {
  public:
    UnshowableRecord() : DialogInputData(NO_ID, "unshowable", std::nullopt, std::nullopt) {}
};

// The demo town on the road, in play (the HUD's bench town).
struct DialogTown : town::bench::HudTown {
    Game* game = town->TheGame();
    Session& TheSession() { return town->TheSession(); }
    DialogPackageManager& Queue() { return *game->dialogPackageManager; }
};

void BM_DrainUnshowableRecords(benchmark::State& state) {
    DialogTown scene;
    const int count = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<DialogInputData>> records;
    for (int i = 0; i < count; ++i) records.push_back(std::make_shared<UnshowableRecord>());
    Session& session = scene.TheSession();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Queue().ClearDialogs(*scene.game);
        scene.Queue().AddDialogInputBatch(*scene.game, records, DialogInputData::NO_ID);
        session.ChangeState("ShowingDialog", true);
        state.ResumeTiming();
        // The visit's entry: every record taken, found without a screen and removed.
        session.ProcessStateChanges();
        state.PauseTiming();
        if (scene.Queue().GetNumQueuedDialogInputs() != 0)
            return state.SkipWithError("records left in the queue");
        session.ProcessStateChanges();  // back to "Playing"
        state.ResumeTiming();
    }
    state.counters["records"] = count;
    state.counters["per record"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrainUnshowableRecords)->Arg(1000)->Unit(benchmark::kMillisecond);

// 2,000 building blueprints beside the demo's; every hundredth becomes available at the
// player's level, so the screen finds 20 more (and shows three portraits).
struct ManyBlueprints {
    ManyBlueprints(int count, int32_t level) {
        for (int i = 0; i < count; ++i) {
            auto blueprint = std::make_shared<Blueprint>();
            blueprint->Invariable().SetItem("did", 700000 + i);
            blueprint->Invariable().SetItem("level.minimum", i % 100 == 0 ? level : level + 50);
            blueprint->Invariable().SetItem("portrait", std::string("RecipeIcon.png"));
            const std::string name = "building_bench_" + std::to_string(i);
            EntityManager::Blueprints()[name] = blueprint;
            names.push_back(name);
        }
    }
    ~ManyBlueprints() {
        for (const std::string& name : names) EntityManager::Blueprints().erase(name);
    }
    std::vector<std::string> names;
};

void BM_LevelUpSetup(benchmark::State& state) {
    DialogTown scene;
    Session& session = scene.TheSession();
    const int32_t level = scene.game->resourceManager->PlayerLevelAmount();
    ManyBlueprints extra(static_cast<int>(state.range(0)), level);
    std::shared_ptr<KXGUIScreen> layer = KXUIBuilder::MakeAndPushScratchLayer(&session);
    auto gold = std::make_shared<AmountMap>();
    (*gold)[ResourceManager::SOFT_CURRENCY] = 100;
    auto reward = std::make_shared<Reward>(gold, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, false, std::nullopt);
    // The demo's first level-up; what became available is read at the player's level.
    auto record = std::make_shared<LevelUpDialogInputData>(2, std::vector<RewardPtr>{reward});
    std::shared_ptr<KXGUILevelUpScreen> screen =
        KXUIBuilder::MakeAndAddLevelUpDialog(layer.get(), &session, record);
    if (!screen) return state.SkipWithError("no level-up screen");
    for (auto _ : state) {
        screen->Setup(&session, record);
        state.PauseTiming();
        scene.Queue().ClearDialogs(*scene.game);
        state.ResumeTiming();
    }
    state.counters["blueprints"] = static_cast<double>(EntityManager::Blueprints().size());
    state.counters["available"] = static_cast<double>(screen->unlockedItems.size());
    screen->Close();
    KXUIBuilder::ReleaseTopScreen();
}
BENCHMARK(BM_LevelUpSetup)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The chat's line wrap.

using ::bench::TextScene;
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
    std::shared_ptr<town::Quen::FontAtlas> font = ::bench::MakeFont();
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

// The town needs the game's registries and the prepared session start-up, as the tests have them.
int main(int argc, char** argv) {
    town::SessionStartup::SetCurrent(town::SessionStartup::Prepared());
    return town::bench::RunWithLayerHooks(argc, argv);
}
