/*
 * Passes this component's version, key and endpoints to the event-analytics service, version
 * before start.
 */
#include "services/analytics/DeltaDNAInit.h"

#include "platform/services/EventAnalyticsService.h"

namespace town {

void DeltaDNAInit::Start() {
    platform::EventAnalyticsService::SetClientVersion(kClientVersion);
    platform::EventAnalyticsService::Start(developmentKey, collectUrl, engageUrl);
}

}  // namespace town
