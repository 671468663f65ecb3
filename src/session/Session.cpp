#include "session/Session.h"

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "services/analytics/KXAnalytics.h"
#include "services/sync/KXSettings.h"
#include "services/sync/KXWebFileServer.h"

namespace town {

Session::Session()
    : WebFileServer(std::make_shared<KXWebFileServer>()),
      Analytics(std::make_shared<KXAnalytics>()) {}

void Session::AddAsyncResponse(const std::string& key, Value value, bool warnDuplicate) {
    std::string replaced;
    bool duplicate = false;
    {
        std::lock_guard<std::mutex> lock(asyncResponsesLock_);
        auto found = asyncResponses_.find(key);
        if (found != asyncResponses_.end()) {
            duplicate = true;
            if (warnDuplicate) replaced = found->second.ToString();
            found->second = std::move(value);
        } else {
            asyncResponses_.emplace(key, std::move(value));
        }
    }
    // Logged outside the lock, so a log sink that posts back cannot deadlock.
    if (duplicate && warnDuplicate)
        MVUtils::WarningLog("Warning: got second async response for " + key +
                            "; Existing value was: " + replaced);
}

Value Session::CheckAsyncRequest(const std::string& key) {
    std::lock_guard<std::mutex> lock(asyncResponsesLock_);
    auto found = asyncResponses_.find(key);
    if (found == asyncResponses_.end()) return Value();
    Value taken = std::move(found->second);
    asyncResponses_.erase(found);
    return taken;
}

void Session::OnAppQuit() {
    if (!theGame_ || KXSettings::UseActionFile() || InFriendsGame) return;
    if (MVUtils::isFastForwarding) theGame_->FastForwardSimulationFinished();
    theGame_->SaveLocally(0, false, false, true);
}

}  // namespace town
