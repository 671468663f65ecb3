/*
 * Runs a rewarded video from request to payout through callbacks. ShowUpsightAd stores the
 * caller's data, callback and scope; the reward event then reaches AdRewardCallback, which keeps
 * the reward and sends its signature off; SignatureValidated joins the stored pieces and calls the
 * caller back. The members hold the state of one video and one reward at a time.
 */
#include "services/ads/KXUpsightADManager.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "services/ads/AdSessionService.h"
#include "services/analytics/KXJTDeltaDNA.h"
#include "services/store/PlayHavenController.h"
#include "services/sync/KXJTCirrant.h"

namespace town {

namespace {

// A null session and an absent service give the same null, so the helpers below need one check.
AdSessionService* Access(Session* session) {
    return session ? ServiceRegistry<AdSessionService>::Installed() : nullptr;
}

Game* GameOf(Session* session) {
    AdSessionService* access = Access(session);
    return access ? access->GameOf(*session) : nullptr;
}

void MuteMusic(Session* session, bool mute) {
    if (AdSessionService* access = Access(session)) access->MuteMusic(*session, mute);
}

}  // namespace

KXUpsightADManager::KXUpsightADManager(Session* session) : session(session) {
    // The replaced manager may still be alive. Zeroing its handle makes Subscribed false for it
    // and keeps its destructor from dropping a subscription it no longer has.
    if (_instance) {
        platform::AdService::Unsubscribe(_instance->rewardSubscription_);
        _instance->rewardSubscription_ = 0;
    }
    _instance = this;
    rewardSubscription_ = platform::AdService::SubscribeReward(
        [this](const Reward& reward) { AdRewardCallback(reward); });
    for (const char* scope : scopes) platform::AdService::RecordMilestone(scope);
}

KXUpsightADManager::~KXUpsightADManager() {
    platform::AdService::Unsubscribe(rewardSubscription_);
    // A replaced manager destroyed late must not clear the pointer to its successor.
    if (_instance == this) _instance = nullptr;
}

void KXUpsightADManager::SignatureValidated(bool isValid) {
    const std::string name = pendingReward.productIdentifier;
    // Stays 0 unless the verdict is valid and call data is present, and the callback is told that
    // 0.
    int32_t amount = 0;
    if (isValid && callData) {
        amount = pendingReward.quantity;
        (*callData)["rewardName"] = name;
        (*callData)["rewardAmount"] = std::to_string(amount);
        if (Game* game = GameOf(session))
            KXJTDeltaDNA::LogAdCompleted(*game, currentContentScope, *callData);
    }
    if (watchADDelegate) watchADDelegate(name, amount);
    if (callData) callData->clear();
}

bool KXUpsightADManager::IsAdAvailable(const std::string& scope,
                                       const std::string& calledFrom) const {
    if (!platform::AdService::IsContentReady(scope)) {
        platform::AdService::RecordMilestone(scope);
        return false;
    }
    if (calledFrom.find("unknown") == std::string::npos)
        if (Game* game = GameOf(session)) KXJTDeltaDNA::LogAdAvailable(*game, scope, calledFrom);
    return true;
}

void KXUpsightADManager::ShowUpsightAd(const std::string& scope,
                                       std::map<std::string, std::string> data,
                                       WatchADDelegate callback) {
    // Stored before the video is requested and shown, because the verdict reads these members
    // later; it also makes the dereference of callData below valid.
    callData = std::move(data);
    watchADDelegate = std::move(callback);
    currentContentScope = scope;
    if (AdSessionService* access = Access(session))
        if (PlayHavenController* placements = access->PlacementsOf(*session))
            placements->RequestContent(scope);
    MuteMusic(session, true);
    if (Game* game = GameOf(session)) KXJTDeltaDNA::LogAdStarted(*game, scope, *callData);
    platform::AdService::ShowContent(scope);
}

void KXUpsightADManager::AdRewardCallback(const Reward& reward) {
    // Kept before the check is sent, since SignatureValidated takes the name and quantity from
    // pendingReward.
    pendingReward = reward;
    ValidateReward(reward);
    MuteMusic(session, false);
}

void KXUpsightADManager::ValidateReward(const Reward& reward) {
    MVUtils::DebugLog("AdReward signature data - " + reward.signatureData);
    KXJTCirrant::ValidateUpsightRewardSignature(reward.signatureData, nullptr);
}

}  // namespace town
