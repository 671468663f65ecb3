// The social network as a test sees it: its settings pointed at a loopback peer, its pages
// scripted on the web-view stand-in, and the token key kept in the test's folder.
#pragma once

#include <string>
#include <vector>

#include "app/peer/LoopbackBackend.h"
#include "app/peer/SocialNetworkPeer.h"
#include "platform/services/SecureKeyStore.h"
#include "platform/services/WebView.h"
#include "services/sync/KXSettings.h"

namespace town::test {

class ScriptedSocialNetwork {
  public:
    static constexpr const char* kAppId = "123456789012345";
    static constexpr const char* kAppSecret = "s3cr3tAppSecretForTheTests0";
    static constexpr const char* kAuthorize = "https://graph.social.test/oauth/authorize";
    static constexpr const char* kSuccess = "https://www.social.test/connect/login_success.html";

    explicit ScriptedSocialNetwork(const std::string& keyPath) {
        platform::SecureKeyStore::SetKeyPath(keyPath);
        platform::WebView::Reset();
        KXSettings::State state = saved_;
        state.socialNetwork = {kAuthorize, kSuccess, backend_.Url("/debug_token"), kAppId,
                               AppAccessToken()};
        KXSettings::RestoreState(state);
        peer_.SetAppAccessToken(AppAccessToken());
    }
    ~ScriptedSocialNetwork() {
        KXSettings::RestoreState(saved_);
        platform::WebView::Reset();
        platform::SecureKeyStore::SetKeyPath("");
    }
    ScriptedSocialNetwork(const ScriptedSocialNetwork&) = delete;
    ScriptedSocialNetwork& operator=(const ScriptedSocialNetwork&) = delete;

    static std::string AppAccessToken() { return std::string(kAppId) + "|" + kAppSecret; }

    // The authorize page goes on to these addresses (a redirect to the success page).
    void AuthorizeLeadsTo(std::vector<std::string> addresses) {
        platform::WebView::ScriptPages(kAuthorize, std::move(addresses));
    }
    // The network's verdict on a token: valid for an app and a user, or the reply text itself.
    void Valid(const std::string& token, const std::string& userId,
               const std::string& appId = kAppId) {
        peer_.SetTokenReply(token, R"({"data":{"app_id":")" + appId +
                                       R"(","is_valid":true,"user_id":")" + userId + R"("}})");
    }
    void Reply(const std::string& token, std::string reply) {
        peer_.SetTokenReply(token, std::move(reply));
    }

    KXSettings::State saved_ = KXSettings::SaveState();
    peer::LoopbackBackend backend_;
    peer::SocialNetworkPeer peer_{backend_};
};

}  // namespace town::test
