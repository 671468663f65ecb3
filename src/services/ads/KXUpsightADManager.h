// The rewarded-ad manager: ad placements and their rewards.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/services/AdService.h"

namespace town {

class Session;

// Shows a rewarded video for a scope, has the backend check the reward's signature and hands
// the reward's name and amount to whoever asked for the video. Each content load makes a new
// one; only the newest listens to the ad service's rewards.
class KXUpsightADManager {
  public:
    // A reward the ad service reported.
    using Reward = platform::AdService::Reward;
    // The caller's callback: reward name and amount.
    using WatchADDelegate = std::function<void(const std::string&, int32_t)>;

    // The ad scopes, each prepared by a milestone as a manager starts.
    static constexpr std::array<const char*, 6> scopes = {
        "rewardedvideo_speedup_building", "rewardedvideo_speedup_tasks",
        "rewardedvideo_speedup_junk",     "rewardedvideo_speedup_crafting",
        "rewardedvideo_award_jelly",      "rewardedvideo_speedup_wish",
    };

    // Becomes the newest manager and takes the reward subscription over from the one it
    // replaces, so a reward is validated and paid once whatever the number of content loads.
    explicit KXUpsightADManager(Session* session);
    ~KXUpsightADManager();
    KXUpsightADManager(const KXUpsightADManager&) = delete;
    KXUpsightADManager& operator=(const KXUpsightADManager&) = delete;

    // The newest manager; none before the first or after it is gone.
    static KXUpsightADManager* Instance() { return _instance; }

    // The backend's verdict on the pending reward: with a valid one and call data the amount is
    // the reward's quantity and the call data gets "rewardName" and "rewardAmount"; the callback
    // hears (name, amount) in every case; the call data is emptied afterwards.
    void SignatureValidated(bool isValid);

    // Whether the ad service has a video ready for the scope (calledFrom names the show point).
    // Not ready: a milestone asks the service to fetch one. Ready: the opportunity is recorded
    // unless calledFrom contains "unknown".
    bool IsAdAvailable(const std::string& scope, const std::string& calledFrom) const;
    // Shows the scope's video without checking it is ready; the callback hears the reward once
    // its signature was checked (SignatureValidated). Mutes the music until a reward arrives.
    void ShowUpsightAd(const std::string& scope, std::map<std::string, std::string> data,
                       WatchADDelegate callback);
    // The ad service's reward event: kept as pending, validated, music back on.
    void AdRewardCallback(const Reward& reward);
    // Sends the reward's signature to the backend.
    void ValidateReward(const Reward& reward);
    // Whether this manager listens to the ad service's rewards.
    bool Subscribed() const { return rewardSubscription_ != 0; }

    // The session whose game the rewards go to; not owned.
    Session* session;
    std::string currentContentScope;
    Reward pendingReward;
    // The caller's analytics data for the video shown last; none when it gave none.
    std::optional<std::map<std::string, std::string>> callData;
    WatchADDelegate watchADDelegate;

  private:
    static inline KXUpsightADManager* _instance = nullptr;
    platform::AdService::Subscription rewardSubscription_ = 0;
};

}  // namespace town
