#include "services/analytics/OmnitureInit.h"

#include "platform/services/MarketingAnalytics.h"

namespace town {

using platform::MarketingAnalytics;

void OmnitureInit::Awake() { MarketingAnalytics::SetContext(); }

void OmnitureInit::OnEnable() {
    MarketingAnalytics::CollectLifecycleData(
        MarketingAnalytics::ContextData{{"launch.data", "added"}});
}

void OmnitureInit::OnDisable() { MarketingAnalytics::PauseCollectingLifecycleData(); }

void OmnitureInit::OnApplicationPause(bool paused) {
    if (paused)
        MarketingAnalytics::PauseCollectingLifecycleData();
    else
        MarketingAnalytics::CollectLifecycleData(std::nullopt);
}

void OmnitureInit::Start() {
    MarketingAnalytics::SetDebugLogging(true);
    MarketingAnalytics::TrackState("testState",
                                   MarketingAnalytics::ContextData{{"cdataKey", "cdataValue"}});
    MarketingAnalytics::TrackAction("testAction", std::nullopt);
}

}  // namespace town
