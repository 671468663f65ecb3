/*
 * Stamps device and player values onto loading-funnel steps and passes them to one LoadingFunnel,
 * which the constructor obtains and the recorder keeps. A step goes from LogLoadingFunnelStep
 * through AddCommon into a new dictionary and then to the funnel. The other operations here have
 * empty bodies, so their arguments are ignored. Player values come from the header's setters and
 * must be set before the step that is meant to carry them.
 */
#include "services/analytics/KXAnalytics.h"

#include "foundation/MVUtils.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/DeviceFacts.h"
#include "services/analytics/LoadingFunnel.h"

namespace town {

KXAnalytics::KXAnalytics()
    : deviceId(MVUtils::GetDeviceId()),
      deviceInfo(platform::DeviceFacts::Model() + " " + platform::DeviceFacts::PlatformName() +
                 " " + platform::DeviceFacts::OperatingSystem()) {
    // The player setters cannot have run yet, so the first step carries an empty PlayerId, Offline
    // false and JJAmount 0; the device values come from the initializer list and are already
    // filled.
    DictPtr common = Dictionary::Create();
    AddCommon(common);
    if (platform::SceneGraph::Current())
        loadingFunnel =
            platform::SceneObject::Create("LoadingFunnel")->AddComponent<LoadingFunnel>();
    // Covers both a missing scene and an empty result from AddComponent; Funnel and
    // LogLoadingFunnelStep dereference the pointer without a check, so it has to be set here.
    if (!loadingFunnel) loadingFunnel = std::make_shared<LoadingFunnel>();
    loadingFunnel->Initialize(common);
}

KXAnalytics::~KXAnalytics() = default;

void KXAnalytics::AddCommon(const DictPtr& data) const {
    data->Set("DeviceId", deviceId);
    data->Set("DeviceInfo", deviceInfo);
    data->Set("PlayerId", playerId);
    data->Set("Offline", isOffline);
    data->Set("JJAmount", jjamount);
}

void KXAnalytics::LogLoadingFunnelStep(const std::string& stepName) {
    // A new dictionary per step keeps a later change of player, offline state or amount out of the
    // steps already handed over.
    DictPtr data = Dictionary::Create();
    AddCommon(data);
    loadingFunnel->LogStep(stepName, data);
}

void KXAnalytics::LogResourceEconomySink(const std::string& /*nameOfResource*/,
                                         int32_t /*amountOfResource*/, int32_t /*playerLevel*/) {}

void KXAnalytics::LogResourceEconomySource(const std::string& /*nameOfResource*/,
                                           int32_t /*amountOfResource*/,
                                           int32_t /*playerLevelBeforeEvent*/,
                                           int32_t /*playerLevelPostEvent*/,
                                           ResourceManager& /*resourceMgr*/) {}

void KXAnalytics::LogBuildingAddToInventory(const std::string& /*blueprintName*/,
                                            int32_t /*playerLevel*/) {}

void KXAnalytics::LogMovieDrop(const std::string& /*movieName*/, int32_t /*playerLevel*/) {}

void KXAnalytics::LogPlayMovie(const std::string& /*movie*/, uint64_t /*secondsPlayed*/,
                               int32_t /*playerLevel*/) {}

void KXAnalytics::LogDialog(const std::string& /*dialogName*/, const std::string& /*buttonName*/,
                            double /*elapsedTimeInMilliseconds*/, int32_t /*playerLevel*/) {}

void KXAnalytics::LogRushBuild(const std::string& /*blueprintName*/, int32_t /*premiumAmount*/,
                               bool /*canAfford*/) {}

void KXAnalytics::LogRushRent(const std::string& /*blueprintName*/, int32_t /*premiumAmount*/,
                              bool /*canAfford*/) {}

void KXAnalytics::LogRushClear(const std::string& /*blueprintName*/, int32_t /*premiumAmount*/,
                               bool /*canAfford*/) {}

void KXAnalytics::LogCollectCraftedGood(int32_t /*did*/, int32_t /*playerLevel*/) {}

void KXAnalytics::LogChestPickup(int32_t /*did*/) {}

void KXAnalytics::LogCollectRentReward(int32_t /*did*/, int32_t /*playerLevel*/) {}

void KXAnalytics::LogLevelPlaytime(int32_t /*level*/, int32_t /*walltimeMinutes*/,
                                   int32_t /*playtimeMinutes*/) {}

}  // namespace town
