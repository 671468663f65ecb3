#include "services/analytics/KXStatisticsTracker.h"

#include <limits>

#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "platform/engine/Engine.h"
#include "services/analytics/KXAnalytics.h"
#include "services/store/StoreSessionService.h"
#include "services/sync/KXSettings.h"

namespace town {

KXStatisticsTracker::KXStatisticsTracker() {
    for (int32_t i = 0; i < BUCKET_COUNT; ++i)
        names[i] = std::to_string(lowRanges[i]) + "to" + std::to_string(highRanges[i]);
}

void KXStatisticsTracker::Start() {
    MVUtils::DebugLog("Tracking Framerate statistics");
    StartRoutine(ReportEveryInterval());
}

void KXStatisticsTracker::Update() {
    const platform::Engine* engine = platform::Engine::Current();
    if (!engine) return;
    // Truncated toward zero; a frame beyond 32 bits of milliseconds counts as the largest.
    const double ms = engine->deltaTime() * 1000.0;
    Count(ms < static_cast<double>(std::numeric_limits<int32_t>::max())
              ? static_cast<int32_t>(ms)
              : std::numeric_limits<int32_t>::max());
}

int32_t KXStatisticsTracker::Count(int32_t ms) {
    for (int32_t i = 0; i < BUCKET_COUNT; ++i) {
        if (lowRanges[i] <= ms && ms < highRanges[i]) {
            ++frameRateBuckets[i];
            return i;
        }
    }
    MVUtils::ErrorLog("Error. Last Render MS " + std::to_string(ms) + " does not fit in a bucket");
    return -1;
}

platform::Routine KXStatisticsTracker::ReportEveryInterval() {
    for (;;) {
        if (!Paused) Report();
        co_await platform::WaitForSeconds{KXSettings::StatisticsTrackingInterval()};
    }
}

void KXStatisticsTracker::Report() {
    StoreSessionService* sessions = ServiceRegistry<StoreSessionService>::Installed();
    KXAnalytics* analytics = session && sessions ? sessions->AnalyticsOf(*session) : nullptr;
    for (int32_t i = 0; i < BUCKET_COUNT; ++i) {
        if (analytics) analytics->LogFrameRenderRates(names[i], frameRateBuckets[i]);
        frameRateBuckets[i] = 0;
    }
}

}  // namespace town
