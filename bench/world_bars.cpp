// The world bars' pools: taking 11 timebars from the screen builder's pool (one beyond the 10 made
// in advance, so the pool grows once and then reuses all 11), setting each up and releasing them
// all, against making the 11 bars from the shipped template and destroying them; and a frame of
// two bars following their host against a frame without them. All run over the main view on the
// null renderer; allocations per round or frame are counted.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "LayerHooksAtStart.h"
#include "content/Cost.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gui/screens/KXGUINamebar.h"
#include "gui/screens/KXGUITimebar.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/ScreenWorldBars.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "session/Session.h"

namespace {

using namespace town;

constexpr int kBars = 11;

// The main view over the repository's content on a 1280 x 720 screen, a session and the scratch
// screen the bars hang under.
struct BarScene {
    // Recording keeps each frame's text, which a frame's count of allocations would include.
    explicit BarScene(bool recordFrames = true) {
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
        platform::Screen::SetResolution(1280, 720);
        host = std::make_unique<platform::EngineHost>(
            std::make_shared<platform::FixedStepClock>(1.0 / 60.0),
            std::make_unique<platform::NullRenderer>(recordFrames));
        GUIMainView::GetInstance();
        host->Run(1);
        session = std::make_unique<Session>();
        parent = KXGUIScreen::Create(nullptr, session.get());
        rush = std::make_shared<Cost>();
    }
    ~BarScene() {
        KXUIBuilder::sTimebarPool.reset();
        parent.reset();
        session.reset();
        host.reset();
        platform::Screen::Reset();
        platform::Resources::Clear();
        platform::Folders::Reset();
        platform::LogSink::SetHandler(nullptr);
    }
    std::unique_ptr<platform::EngineHost> host;
    std::unique_ptr<Session> session;
    std::shared_ptr<KXGUIScreen> parent;
    std::shared_ptr<Cost> rush;
};

// Eleven bars out of the pool, set up over a host at the screen's middle, then all released.
void BM_TakeAndRelease11PooledBars(benchmark::State& state) {
    BarScene scene;
    const std::vector<int32_t> noCharacters;
    auto round = [&scene, &noCharacters] {
        for (int i = 0; i < kBars; ++i) {
            benchmark::DoNotOptimize(KXUIBuilder::MakeAndAddTimebar(
                scene.session.get(), scene.parent.get(), 40u, "Building", 2000, 600, 3.0f,
                scene.rush, nullptr, [] { return platform::Vector3(640.0f, 360.0f, 0.0f); },
                nullptr, noCharacters, nullptr, nullptr));
        }
        KXUIBuilder::ReleaseTimebars();
    };
    round();  // the pool made, grown to 11
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) round();
    state.counters["allocs/round"] =
        benchmark::Counter(static_cast<double>(town::bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["pool"] = KXUIBuilder::sTimebarPool->SizeOfPool();
}
BENCHMARK(BM_TakeAndRelease11PooledBars)->Unit(benchmark::kMicrosecond);

// The same round as the play modes ask for it, through the bar service: each bar with a rush
// price, its guidance tag and two residents at work (the shipped template lists none).
void BM_TakeAndRelease11ServiceBars(benchmark::State& state) {
    BarScene scene;
    ScreenWorldBars bars;
    WorldBar::TimebarRequest request;
    request.parent = scene.parent.get();
    request.ownerDid = 40u;
    request.description = "Building";
    request.completeTime = MVUtils::EpochTime() + 600;
    request.totalTime = 1200;
    request.duration = 3.0f;
    request.rushCost = Cost::FromDict(Json::Parse(R"({"2": 10})").AsDictionary());
    request.onRush = [] {};
    request.hPosition = [] { return platform::Vector3(640.0f, 360.0f, 0.0f); };
    request.pTaskCharacterDIDs = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{7, 8});
    auto round = [&] {
        for (int i = 0; i < kBars; ++i)
            benchmark::DoNotOptimize(bars.MakeTimebar(*scene.session, request));
        KXUIBuilder::ReleaseTimebars();
    };
    round();
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) round();
    state.counters["allocs/round"] =
        benchmark::Counter(static_cast<double>(town::bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TakeAndRelease11ServiceBars)->Unit(benchmark::kMicrosecond);

// Eleven bars made from the template, then destroyed.
void BM_Instantiate11Timebars(benchmark::State& state) {
    BarScene scene;
    std::vector<std::shared_ptr<KXGUITimebar>> bars;
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) {
        for (int i = 0; i < kBars; ++i)
            bars.push_back(
                KXUIBuilder::InstantiateScreen<KXGUITimebar>(KXUIBuilder::kTimebarTemplate));
        for (const auto& bar : bars)
            if (bar) platform::SceneObject::DestroyImmediate(bar->sceneObject());
        bars.clear();
    }
    state.counters["allocs/round"] =
        benchmark::Counter(static_cast<double>(town::bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Instantiate11Timebars)->Unit(benchmark::kMicrosecond);

// One frame of a timebar and a namebar from the pools following a host that moves a pixel a
// frame, the timebar with a price to rush; the frame without bars is the baseline in the same run.
void BM_TwoBarsFollowFrame(benchmark::State& state) {
    BarScene scene(false);
    const bool withBars = state.range(0) != 0;
    platform::Vector3 host(400.0f, 300.0f, 0.0f);
    auto at = [&host] { return host; };
    const std::vector<int32_t> noCharacters;
    std::shared_ptr<KXGUITimebar> timebar;
    std::shared_ptr<KXGUINamebar> namebar;
    if (withBars) {
        const uint64_t now = MVUtils::EpochTime();
        const CostPtr price = Cost::FromDict(Json::Parse(R"({"2": 10})").AsDictionary());
        timebar = KXUIBuilder::MakeAndAddTimebar(
            scene.session.get(), scene.parent.get(), 40u, "Building", now + 1'000'000, 2'000'000,
            1e9f, price, [] {}, at, nullptr, noCharacters, nullptr, nullptr);
        namebar = KXUIBuilder::MakeAndAddNamebar(scene.session.get(), scene.parent.get(), "House",
                                                 at, nullptr, noCharacters, nullptr);
    }
    scene.host->Run(40);  // grown in
    auto frame = [&] {
        host.x = host.x < 900.0f ? host.x + 1.0f : 400.0f;
        // The namebar goes after 5 s by itself; here it stays.
        if (namebar) namebar->Extend();
        scene.host->Run(1);
    };
    const uint64_t before = town::bench::Allocations();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(town::bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["shown"] = static_cast<double>((timebar && timebar->Shown() ? 1 : 0) +
                                                  (namebar && namebar->Shown() ? 1 : 0));
    KXUIBuilder::ReleaseTimebars();
    KXUIBuilder::ReleaseNamebars();
    KXUIBuilder::sNamebarPool.reset();
}
BENCHMARK(BM_TwoBarsFollowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
