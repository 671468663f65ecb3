// Screens: making a 200-element dialog from its template, pushing it on the screen stack and
// drawing its first frame (against the 16.7 ms of a frame at 60 per second), whitelisting
// then un-whitelisting one element over 1,000 stacked elements, and the screen builder's
// release of the contexts a change of mode leaves; the main HUD's frame over the demo town
// (labels, meter, countdown and ten goods in flight, with its allocations) against the same
// label texts written with fmt::format_to, and pushing and releasing the cached HUD against
// making it from its template afresh.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#define FMT_HEADER_ONLY
#include <fmt/format.h>

#include "CountedAllocations.h"
#include "HudTown.h"
#include "LayerHooksAtStart.h"
#include "TextScene.h"
#include "content/ResourceManager.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/services/LogSink.h"
#include "session/SessionStartup.h"
#include "world/behaviours/GoodWidgetTransfer.h"

namespace {

using namespace town;
using platform::SceneObject;

// The main view on a 1280 x 720 screen drawn by the null renderer, with the benches' font.
struct ScreenScene {
    ScreenScene() {
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        platform::Screen::SetResolution(1280, 720);
        host = std::make_unique<platform::EngineHost>(
            std::make_shared<platform::FixedStepClock>(1.0 / 60.0),
            std::make_unique<platform::NullRenderer>(true));
        view = GUIMainView::GetInstance();
        view->sceneObject()->AddComponent<ZNTextureLibrary>()->fontAtlases.push_back(
            ::bench::MakeFont());
        host->Run(1);
        gui = KXGUI::GetInstance();
    }
    ~ScreenScene() {
        host.reset();
        platform::Screen::Reset();
        platform::LogSink::SetHandler(nullptr);
    }
    std::unique_ptr<platform::EngineHost> host;
    GUIMainView* view = nullptr;
    KXGUI* gui = nullptr;
};

constexpr int kDialogElements = 200;

// A modal dialog root and 199 children in rows: images, buttons with a body and labels in turn.
std::string DialogTemplate() {
    std::string json = R"({"name": "BenchDialog", "layer": "__GUI__", "components": [)"
                       R"({"type": "KXGUIModalDialog"}], "children": [)";
    for (int i = 1; i < kDialogElements; ++i) {
        const std::string at = std::to_string(-6.0f + 0.6f * (i % 20)) + ", " +
                               std::to_string(3.0f - 0.6f * (i / 20)) + ", 1";
        std::string components;
        switch (i % 3) {
            case 0:
                components = R"({"type": "ZNAtlasSprite", "fields": {"size": [48, 48]}},
                    {"type": "KXGUIAtlasImage"})";
                break;
            case 1:
                components = R"({"type": "ZNAtlasSprite", "fields": {"size": [48, 32]}},
                    {"type": "ZN2DRectangle", "fields": {"size": [48, 32]}},
                    {"type": "TapButton"}, {"type": "KXGUIButton"})";
                break;
            default:
                components = R"({"type": "ZNTextSprite", "fields": {"text": "Label )" +
                             std::to_string(i) + R"("}}, {"type": "KXGUILabel"})";
        }
        json += (i > 1 ? ",\n" : "\n") + std::string(R"({"name": "e)") + std::to_string(i) +
                R"(", "layer": "__GUI__", "transform": {"position": [)" + at +
                R"(]}, "components": [)" + components + "]}";
    }
    return json + "]}";
}

void BM_DialogFirstFrame(benchmark::State& state) {
    ScreenScene scene;
    KXGUI::RegisterComponentTypes();
    platform::AssetFormats::Context context;
    context.path = "Prefabs/GUI/Screens/BenchDialog";
    std::string error;
    auto dialogTemplate = platform::ObjectTemplate::Parse(DialogTemplate(), context, error);
    if (!dialogTemplate) std::abort();
    for (auto _ : state) {
        platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(dialogTemplate);
        auto dialog = copy->GetComponent<KXGUIModalDialog>();
        scene.gui->PushGUIScreen(dialog.get());
        scene.host->Run(1);
        state.PauseTiming();
        scene.gui->PopGUIScreen();
        SceneObject::DestroyImmediate(copy.get());
        scene.host->Run(1);
        state.ResumeTiming();
    }
    state.counters["elements"] = kDialogElements;
}
BENCHMARK(BM_DialogFirstFrame)->Unit(benchmark::kMillisecond);

// Ten stacked screens of 100 elements each, every fourth a button with a body.
void BM_WhitelistOver1000StackedElements(benchmark::State& state) {
    ScreenScene scene;
    std::vector<std::shared_ptr<KXGUIElement>> elements;
    for (int s = 0; s < 10; ++s) {
        auto screen = KXGUIScreen::Create(nullptr, nullptr);
        elements.push_back(screen);
        for (int i = 1; i < 100; ++i) {
            auto object = SceneObject::Create("e" + std::to_string(i));
            object->SetParent(screen->sceneObject(), false);
            if (i % 4 == 0) {
                object->AddComponent<ZN2DRectangle>();
                elements.push_back(object->AddComponent<KXGUIButton>());
            } else {
                elements.push_back(object->AddComponent<KXGUIElement>());
            }
        }
        scene.gui->PushGUIScreen(screen.get());
    }
    scene.host->Run(1);
    KXGUIElement* target = elements[elements.size() / 2].get();
    for (auto _ : state) {
        scene.gui->WhitelistElement(target);
        scene.gui->UnWhitelistElement(target);
    }
    state.counters["elements"] = static_cast<double>(elements.size());
}
BENCHMARK(BM_WhitelistOver1000StackedElements)->Unit(benchmark::kMicrosecond);

using town::bench::HudTown;

// A good that never arrives: its target keeps 1,000 pixels ahead of its icon.
class EndlessFlight : public GoodWidgetTransfer {
  public:
    EndlessFlight() : GoodWidgetTransfer(7, "HudCoin.png", 30.0f, 20.0f) {}
    platform::Vector2 GetOriginalScreenPosition(Session&, platform::Vector2 widget) override {
        return widget;
    }
    platform::Vector2 GetTargetScreenPosition(Session&, platform::Vector2) override {
        return icon->GetScreenPosition() + platform::Vector2(1000.0f, 0.0f);
    }
};

// One HUD frame: the amount labels and experience meter written, the countdown, 0 or 10 flights,
// the drop keys looked up.
void BM_HudFrame(benchmark::State& state) {
    HudTown scene;
    KXGUIStandardScreen& hud = *scene.hud;
    for (int64_t n = 0; n < state.range(0); ++n) {
        auto flight = std::make_shared<EndlessFlight>();
        flight->icon = KXGUIPulseImage::Create(&hud, flight->materialName, hud.FoodDeliverySize,
                                               2.0f, 0.5f, nullptr);
        hud.goodWidgetTransfers.push_back(flight);
    }
    hud.Update();
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) hud.Update();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(town::bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

// The same three amount texts written into the labels through fmt::format_to.
void BM_HudLabelsWithFmt(benchmark::State& state) {
    HudTown scene;
    KXGUIStandardScreen& hud = *scene.hud;
    const ResourceManager& resources = *scene.town->TheGame()->resourceManager;
    KXGUILabel* labels[] = {dynamic_cast<KXGUILabel*>(hud.FindChild("money_label").get()),
                            dynamic_cast<KXGUILabel*>(hud.FindChild("premium_label").get()),
                            dynamic_cast<KXGUILabel*>(hud.FindChild("level_label").get())};
    const int32_t ids[] = {ResourceManager::SOFT_CURRENCY, ResourceManager::HARD_CURRENCY,
                           ResourceManager::LEVEL};
    std::string text;
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            char buffer[16];
            const auto end = fmt::format_to(buffer, "{}", resources.Query(ids[i]));
            text.assign(buffer, end);
            labels[i]->SetText(text);
        }
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(town::bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HudLabelsWithFmt)->Unit(benchmark::kMicrosecond);

// The builder pushing the cached HUD in the play form, then releasing it into the cache.
void BM_HudPushAndReleaseCached(benchmark::State& state) {
    HudTown scene;
    Session* session = &scene.town->TheSession();
    KXUIBuilder::PushNewScreenContext();
    for (auto _ : state) {
        KXUIBuilder::MakeAndPushStandardUI(session, true, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, false);
        KXUIBuilder::ReleaseTopScreen();
        scene.hud->StopAllRoutines();
        scene.hud->uiInterpolator.locks = 0;
        scene.hud->isUiOn = true;
    }
}
BENCHMARK(BM_HudPushAndReleaseCached)->Unit(benchmark::kMicrosecond);

// A new HUD made from its template, then destroyed.
void BM_HudFromTemplate(benchmark::State& state) {
    HudTown scene;
    for (auto _ : state) {
        auto made =
            KXUIBuilder::InstantiateScreen<KXGUIStandardScreen>("Prefabs/GUI/Screens/StandardUI");
        SceneObject::DestroyImmediate(made->sceneObject());
    }
}
BENCHMARK(BM_HudFromTemplate)->Unit(benchmark::kMicrosecond);

// The frame step after a change of mode: ten left contexts of one screen each, between the new
// mode's context and the simulation's, released in one call. Making and destroying the screens
// is not timed.
void BM_ReleaseScreenContexts(benchmark::State& state) {
    constexpr int kLeftContexts = 10;
    ScreenScene scene;
    const auto simulation = KXUIBuilder::PushNewScreenContext();
    auto scratch = KXGUIScreen::Create(nullptr, nullptr);
    KXUIBuilder::PushScreen(scratch.get());
    std::vector<std::shared_ptr<KXGUIScreen>> screens;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kLeftContexts; ++i) {
            KXUIBuilder::PushNewScreenContext();
            screens.push_back(KXGUIScreen::Create(nullptr, nullptr));
            KXUIBuilder::PushScreen(screens.back().get());
        }
        const auto current = KXUIBuilder::PushNewScreenContext();
        screens.push_back(KXGUIScreen::Create(nullptr, nullptr));
        KXUIBuilder::PushScreen(screens.back().get());
        state.ResumeTiming();
        KXUIBuilder::ReleaseScreenContexts(current->next, simulation);
        state.PauseTiming();
        if (scene.gui->GUIScreenCount() != 2) std::abort();
        KXUIBuilder::ReleaseTopScreen();
        // The released screens go at the end of the frame.
        scene.host->Run(1);
        screens.clear();
        state.ResumeTiming();
    }
    state.counters["contexts"] = kLeftContexts;
}
BENCHMARK(BM_ReleaseScreenContexts)->Unit(benchmark::kMicrosecond);

}  // namespace

// The HUD's town needs the game's registries and the prepared session start-up, as the tests
// have them.
int main(int argc, char** argv) {
    town::SessionStartup::SetCurrent(town::SessionStartup::Prepared());
    return town::bench::RunWithLayerHooks(argc, argv);
}
