// Stand-in for the phone platform's game sign-in plug-in: its success and failure events, and
// the local player's info once signed in. The results are reported to it (by its event listener
// object, or by tests).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace town::platform {

// A listener may replace or clear the listeners while it runs: each report copies the listener
// before calling it. Safe from any thread.
class PlayGamesSignIn {
  public:
    using SucceededListener = std::function<void(const std::string& param)>;
    using FailedListener = std::function<void(const std::string& error)>;

    struct PlayerInfo {
        std::string playerId;
        std::string displayName;
    };

    // Subscribes both events; null listeners unsubscribe.
    void SetAuthenticationListeners(SucceededListener succeeded, FailedListener failed);
    bool HasAuthenticationListeners() const;

    // A sign-in result as the plug-in reports it: to the subscribed listener, if any.
    void ReportAuthenticationSucceeded(const std::string& param);
    void ReportAuthenticationFailed(const std::string& error);

    // The signed-in player (empty until set); each ask is counted.
    PlayerInfo LocalPlayerInfo();
    void SetLocalPlayerInfo(PlayerInfo info);
    int32_t LocalPlayerInfoRequests() const;

  private:
    mutable std::mutex mutex_;
    SucceededListener succeeded_;
    FailedListener failed_;
    PlayerInfo player_;
    int32_t playerInfoRequests_ = 0;
};

}  // namespace town::platform
