// The rewarded-ad manager: ad placements and their rewards.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace town {

class Session;

// So far it keeps the session and pays the backend's verdict on a reward; the ad service's
// reward event and the ad scopes are taken up once rewarded ads are built.
class KXUpsightADManager {
  public:
    // The reward the ad service reported last.
    struct Reward {
        std::string productIdentifier;
        int32_t quantity = 0;
        std::string signatureData;
    };
    // The caller's callback: reward name and amount.
    using WatchADDelegate = std::function<void(const std::string&, int32_t)>;

    // Becomes the newest manager.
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
    bool IsAdAvailable(const std::string& scope, const std::string& calledFrom) const;
    // Shows the scope's video; the callback hears the reward once its signature was checked
    // (SignatureValidated).
    void ShowUpsightAd(const std::string& scope, std::map<std::string, std::string> data,
                       WatchADDelegate callback);

    // The session whose game the rewards go to; not owned.
    Session* session;
    std::string currentContentScope;
    Reward pendingReward;
    // The caller's analytics data for the video shown last; none when it gave none.
    std::optional<std::map<std::string, std::string>> callData;
    WatchADDelegate watchADDelegate;
    // The scopes the ad service reported a video ready for; this build has no ad service yet,
    // so none until one reports.
    std::set<std::string> readyScopes;

  private:
    static inline KXUpsightADManager* _instance = nullptr;
};

}  // namespace town
