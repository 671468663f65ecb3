#include "services/social/KXFacebookManager.h"

#include <memory>
#include <utility>

#include "platform/services/Preferences.h"
#include "platform/services/SocialLogin.h"

namespace town {

KXFacebookManager* KXFacebookManager::Instance() {
    static std::unique_ptr<KXFacebookManager> instance(new KXFacebookManager());
    return instance.get();
}

bool KXFacebookManager::FacebookLoggedIn() const {
    return !platform::Preferences::GetString(kFacebookIdKey).empty();
}

void KXFacebookManager::Login(Callback loginCallback) {
    LoginCallback = std::move(loginCallback);
    // The network's token is never kept: the stored user id is all the game reads.
    platform::SocialLogin::Request([this](const platform::SocialLogin::Outcome& outcome) {
        const bool success = outcome.success && !outcome.userId.empty();
        if (success) {
            platform::Preferences::SetString(kFacebookIdKey, outcome.userId);
            platform::Preferences::Save();
        }
        // Taken first: the callback may start the next attempt.
        Callback callback = std::move(LoginCallback);
        LoginCallback = nullptr;
        if (callback) callback(success);
    });
}

void KXFacebookManager::Logout() {
    platform::Preferences::SetString(kFacebookIdKey, "");
    platform::Preferences::SetString(kTokenKey, "");
    platform::Preferences::Save();
}

}  // namespace town
