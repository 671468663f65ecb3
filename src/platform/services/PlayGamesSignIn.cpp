/*
 * Guards the two listeners, the player info and its request counter with one mutex, and runs the
 * listeners outside it.
 */
#include "platform/services/PlayGamesSignIn.h"

#include <utility>

namespace town::platform {

void PlayGamesSignIn::SetAuthenticationListeners(SucceededListener succeeded,
                                                 FailedListener failed) {
    std::lock_guard lock(mutex_);
    succeeded_ = std::move(succeeded);
    failed_ = std::move(failed);
}

bool PlayGamesSignIn::HasAuthenticationListeners() const {
    std::lock_guard lock(mutex_);
    // True when either listener is set, so a subscription to just one event counts.
    return succeeded_ || failed_;
}

void PlayGamesSignIn::ReportAuthenticationSucceeded(const std::string& param) {
    SucceededListener listener;
    {
        // The lock ends before the call because std::mutex is not recursive: a listener that
        // subscribes anew would deadlock. A listener replaced after this copy still gets the
        // current report.
        std::lock_guard lock(mutex_);
        listener = succeeded_;
    }
    if (listener) listener(param);
}

void PlayGamesSignIn::ReportAuthenticationFailed(const std::string& error) {
    FailedListener listener;
    {
        std::lock_guard lock(mutex_);
        listener = failed_;
    }
    if (listener) listener(error);
}

PlayGamesSignIn::PlayerInfo PlayGamesSignIn::LocalPlayerInfo() {
    std::lock_guard lock(mutex_);
    ++playerInfoRequests_;
    return player_;
}

void PlayGamesSignIn::SetLocalPlayerInfo(PlayerInfo info) {
    std::lock_guard lock(mutex_);
    player_ = std::move(info);
}

int32_t PlayGamesSignIn::LocalPlayerInfoRequests() const {
    std::lock_guard lock(mutex_);
    return playerInfoRequests_;
}

}  // namespace town::platform
