// The debug screen's clock line over the demo town: the screen's frame when the second or the
// added time has moved (the line formatted and written into its label) and when nothing has (the
// usual frame), and the line's formatting alone, against a plain strftime of the date plus an
// snprintf of the added time doing the same formatting.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "HudTown.h"
#include "LayerHooksAtStart.h"
#include "foundation/MVUtils.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/menus/KXGUIDebugScreen.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/services/Clock.h"
#include "session/SessionStartup.h"

namespace {

using namespace town;

// A wall clock the bench moves by hand.
class SteppedClock final : public platform::Clock::Source {
  public:
    // 2026-12-30 07:00:00 UTC.
    static constexpr int64_t kStart =
        platform::Clock::kUnixEpochTicks + 1798614000LL * platform::Clock::kTicksPerSecond;

    int64_t UtcNowTicks() const override { return ticks.load(); }
    double RealtimeSinceStartup() const override { return 0.0; }

    std::atomic<int64_t> ticks{kStart};
};

// 9 days and 30 s added by the debug clock.
constexpr uint64_t kAdded = 9 * 86400 + 30;

// The debug screen made by the builder from the demo template, over the demo town in play.
struct DebugScreenTown : bench::HudTown {
    DebugScreenTown() {
        previous = platform::Clock::GetSource();
        platform::Clock::SetSource(clock);
        savedOffset = MVUtils::AddTimeOffset.load();
        MVUtils::AddTimeOffset = kAdded;
        Session* session = &town->TheSession();
        layer = KXUIBuilder::MakeAndPushScratchLayer(session);
        screen = KXUIBuilder::MakeAndParentDebugUI(
            session, layer.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    ~DebugScreenTown() {
        screen.reset();
        layer.reset();
        MVUtils::AddTimeOffset = savedOffset;
        platform::Clock::SetSource(previous);
    }
    std::shared_ptr<platform::Clock::Source> previous;
    std::shared_ptr<SteppedClock> clock = std::make_shared<SteppedClock>();
    uint64_t savedOffset = 0;
    std::shared_ptr<KXGUIScreen> layer;
    std::shared_ptr<KXGUIDebugScreen> screen;
};

// Each frame a second later: the line is formatted and written into the label every time.
void BM_DebugScreenFrameClockMoved(benchmark::State& state) {
    DebugScreenTown scene;
    if (!scene.screen || !scene.screen->simTimeLabel)
        return state.SkipWithError("no debug screen or clock label");
    for (auto _ : state) {
        scene.clock->ticks += platform::Clock::kTicksPerSecond;
        scene.screen->Update();
    }
    benchmark::DoNotOptimize(scene.screen->simTimeLabel->Text().data());
}
BENCHMARK(BM_DebugScreenFrameClockMoved)->Unit(benchmark::kMicrosecond);

// Frames within the same second and added time: the line is left as it is.
void BM_DebugScreenFrameClockStill(benchmark::State& state) {
    DebugScreenTown scene;
    if (!scene.screen || !scene.screen->simTimeLabel)
        return state.SkipWithError("no debug screen or clock label");
    scene.screen->Update();
    for (auto _ : state) scene.screen->Update();
}
BENCHMARK(BM_DebugScreenFrameClockStill)->Unit(benchmark::kMicrosecond);

// The line's formatting alone, into a buffer on the stack.
void BM_ClockLine(benchmark::State& state) {
    int64_t ticks = SteppedClock::kStart;
    char text[96];
    size_t length = 0;
    for (auto _ : state) {
        ticks += platform::Clock::kTicksPerSecond;
        length = KXGUIDebugScreen::ClockLine(ticks, kAdded, text, sizeof text);
        benchmark::DoNotOptimize(text);
    }
    state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_ClockLine)->Unit(benchmark::kNanosecond);

// The same line from the C library: gmtime_r and strftime for the date ("%a, %b %e, %Y", the
// day's blank pad dropped), then snprintf for the added time.
void BM_StrftimeSnprintfBaseline(benchmark::State& state) {
    std::time_t seconds =
        static_cast<std::time_t>((SteppedClock::kStart - platform::Clock::kUnixEpochTicks) /
                                 platform::Clock::kTicksPerSecond);
    char date[48];
    char text[96];
    int length = 0;
    for (auto _ : state) {
        ++seconds;
        std::tm parts{};
        gmtime_r(&seconds, &parts);
        std::strftime(date, sizeof date, "%a, %b %d, %Y", &parts);
        // "%d" pads the day to two digits; the line has it without a leading zero.
        const char* day = date[9] == '0' ? date + 10 : date + 9;
        const uint64_t days = kAdded / 86400;
        const uint64_t rest = kAdded % 86400;
        length = std::snprintf(
            text, sizeof text,
            "%.9s%s|+%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64, date, day,
            days / 7, days % 7, rest / 3600, rest / 60 % 60, rest % 60);
        benchmark::DoNotOptimize(text);
    }
    const int64_t last = platform::Clock::kUnixEpochTicks +
                         static_cast<int64_t>(seconds) * platform::Clock::kTicksPerSecond;
    if (KXGUIDebugScreen::ClockLine(last, kAdded) != std::string(text, static_cast<size_t>(length)))
        return state.SkipWithError("the baseline's line differs from the screen's");
    state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_StrftimeSnprintfBaseline)->Unit(benchmark::kNanosecond);

}  // namespace

// The town needs the game's registries and the prepared session start-up, as the tests have them.
int main(int argc, char** argv) {
    town::SessionStartup::SetCurrent(town::SessionStartup::Prepared());
    return town::bench::RunWithLayerHooks(argc, argv);
}
