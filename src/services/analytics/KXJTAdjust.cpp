#include "services/analytics/KXJTAdjust.h"

#include "foundation/MVUtils.h"
#include "platform/services/Preferences.h"
#include "services/analytics/KXJTDeltaDNA.h"

namespace town {

namespace {

// Made once: the check runs every frame until the age gate has been shown.
const std::string kShowAgeGate = "ShowFBAgeGate";

}  // namespace

void KXJTAdjust::Update() {
    if (initialized) return;
    if (!shownAgetGate) shownAgetGate = platform::Preferences::HasKey(kShowAgeGate);
    if (!shownAgetGate) return;
    initialized = true;
    // A player who failed the check is not tracked in this run, even after passing it later.
    if (platform::Preferences::GetInt("PassedFBAgeCheck", 0) < 1) return;

    MVUtils::DebugLog(Value("Starting the install-attribution service"));
    using Service = platform::AttributionService;
    Service::Config config;
    config.appToken = settings.appToken;
    config.environment = settings.environment;
    config.allowSuppressLogLevel = settings.logLevel == Service::LogLevel::Suppress;
    config.logLevel = settings.logLevel;
    config.sendInBackground = settings.sendInBackground;
    config.eventBuffering = settings.eventBuffering;
    config.launchDeferredDeeplink = settings.launchDeferredDeeplink;
    config.attributionChanged = &KXJTAdjust::attributionChangedDelegate;
    Service::Start(std::move(config));
}

void KXJTAdjust::attributionChangedDelegate(const platform::AttributionService::Attribution& a) {
    MVUtils::DebugLog(Value("Attribution changed"));
    KXJTDeltaDNA::LogAdjustAttributionUpgrade(nullptr, a.network, "SESSION", a.adgroup, a.campaign,
                                              a.creative, a.network, a.trackerName, a.trackerToken);
}

}  // namespace town
