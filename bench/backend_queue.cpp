// The backend request queue's own cost: one tick with 100 requests over mixed channels, and the
// per-frame step of an idle queue. Attempts complete at once, so no network time is measured.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/transport/CirrantConnection.h"
#include "backend/transport/ZCWebQueue.h"

namespace {

using namespace town;

// An attempt that is done as soon as it is made.
class InstantConnection : public CirrantConnection {
  public:
    bool Create(std::shared_ptr<ZCWebQueue::ZCData> properties) override {
        mProperties = std::move(properties);
        return true;
    }
    bool IsDone() override { return true; }
    bool HasError() override { return false; }
    float Progress() override { return 1.0f; }
    bool IsValid() override { return true; }
    std::optional<std::string> ContentAsText() override { return body_; }

  private:
    std::string body_ = "{\"data\":{\"ok\":true}}";
};

void QueueHundred(ZCWebQueue& queue, int& replies) {
    static const int32_t kChannels[] = {
        ZCWebQueue::Channel_Core, ZCWebQueue::Channel_User, ZCWebQueue::Channel_Components,
        ZCWebQueue::Channel_Analytics, ZCWebQueue::Channel_Transport};
    for (int i = 0; i < 100; ++i) {
        queue.StartConnection(
            kChannels[i % 5], nullptr, "https://backend.test/api", std::nullopt, nullptr, nullptr,
            [&replies](ZCWebQueue::ZCWebQueueState state, auto&&, auto&&, auto&&) {
                if (state != ZCWebQueue::ZCWebQueueState::Updated) ++replies;
                return true;
            },
            {});
    }
}

void BM_TickWithHundredRequests(benchmark::State& state) {
    ZCWebQueue queue;
    queue.Initialize("2.1.0");
    queue.SetConnectionFactory([] { return std::make_shared<InstantConnection>(); });
    int replies = 0;
    for (auto _ : state) {
        QueueHundred(queue, replies);
        // The routine's first tick: places all 100 and completes one request per channel.
        queue.Update(0.0);
        state.PauseTiming();
        queue.ClearConnections();
        queue.Update(ZCWebQueue::QueueUpdateTime);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(replies);
    state.counters["finished_per_tick"] =
        benchmark::Counter(static_cast<double>(replies) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TickWithHundredRequests)->Unit(benchmark::kMicrosecond);

void BM_IdleUpdate(benchmark::State& state) {
    ZCWebQueue queue;
    queue.Initialize("2.1.0");
    for (auto _ : state) queue.Update(0.016);
    benchmark::DoNotOptimize(queue.IsActive());
}
BENCHMARK(BM_IdleUpdate)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
