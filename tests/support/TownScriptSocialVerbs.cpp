// The town-script verb of the social login and the "expect" of what it leaves: "social_login"
// signs in on the scripted web view against the road's loopback network, "preference" reads a
// stored player preference and "peer_credentials" the ids the backend was asked to attach.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Preferences.h"
#include "platform/services/WebView.h"
#include "services/social/KXFacebookManager.h"
#include "services/sync/KXSettings.h"
#include "support/ScriptWait.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

// The login's verdict, once its callback came.
struct Attempt {
    bool done = false;
    bool success = false;
};

std::shared_ptr<Attempt>& Current() {
    static std::shared_ptr<Attempt> attempt;
    return attempt;
}

// The shipped network settings with the token check on the road's loopback server.
void PointAtRoad(TownScript& script) {
    const RoadBackend* road = script.Town().Backend();
    if (!road) throw InvalidOperationException("the social login needs the road's backend");
    const std::optional<std::string> text = platform::FileSystem::ReadAllText(
        std::string(TOWN_SOURCE_DIR) + "/content/StreamingAssets/server_settings.json");
    if (!text) throw IOException("Cannot read the shipped server settings");
    const DictPtr shipped = Json::Parse(*text).AsDictionary();
    auto setting = [&shipped](const char* key) {
        return MVUtils::TryLoadString(shipped, key).value_or("");
    };
    KXSettings::State state = KXSettings::SaveState();
    state.socialNetwork = {setting("social_authorize_url"), setting("social_login_success_url"),
                           road->Url("/debug_token"), setting("social_app_id"),
                           setting("social_app_access_token")};
    KXSettings::RestoreState(state);
}

// {token, within (30)}: the network's authorize page redirects to the success page with the
// token, and the login runs until its callback, which must report success.
bool SocialLogin(TownScript& script, const DictPtr& step) {
    std::shared_ptr<Attempt>& attempt = Current();
    if (!step->ContainsKey("_since")) {
        PointAtRoad(script);
        const KXSettings::SocialNetworkSettings& network = KXSettings::SocialNetwork();
        platform::WebView::ScriptPages(
            network.authorizeUrl,
            {network.loginSuccessUrl + "#access_token=" +
             MVUtils::LoadString(step, "token").value_or("") + "&expires_in=5183"});
        attempt = std::make_shared<Attempt>();
        std::weak_ptr<Attempt> heard = attempt;
        KXFacebookManager::Instance()->Login([heard](bool success) {
            if (std::shared_ptr<Attempt> a = heard.lock()) *a = {true, success};
        });
        WaitedPast(script, step, 30);
    }
    if (attempt->done) {
        EndWait(step);
        if (!attempt->success) throw std::runtime_error("the social login failed");
        return true;
    }
    if (WaitedPast(script, step, 30)) throw std::runtime_error("the social login did not end");
    return false;
}

// {"preference": key, "value": text}: the player preference holds exactly the text.
bool ExpectPreference(TownScript&, const DictPtr& step) {
    const std::string key = MVUtils::LoadString(step, "preference").value_or("");
    const std::string expected = MVUtils::LoadString(step, "value").value_or("");
    const std::string actual = platform::Preferences::GetString(key);
    if (actual != expected)
        throw std::runtime_error("the preference " + key + " is \"" + actual + "\", not \"" +
                                 expected + "\"");
    return true;
}

// {"peer_credentials": [id, ...]}: the ids the road peer's "addCredentialsToUser" requests
// carried, in order, once as many as expected have come (within 30 s).
bool ExpectPeerCredentials(TownScript& script, const DictPtr& step) {
    peer::ActionPeer* peer = script.Town().BackendPeer();
    if (!peer) throw InvalidOperationException("the script has no road peer");
    const ListPtr expected = MVUtils::LoadList(step, "peer_credentials", ListKind::Any);
    std::vector<std::string> wanted;
    for (size_t i = 0; i < expected->Count(); ++i) wanted.push_back(expected->Get(i).AsString());
    std::vector<std::string> ids;
    for (const peer::ActionPeer::Request& request : peer->Requests()) {
        if (request.name != "addCredentialsToUser") continue;
        // Each identifier carries its id as "deviceId".
        const std::string text = request.data.dump();
        const std::string key = R"("deviceId":")";
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
            at += key.size();
            ids.push_back(text.substr(at, text.find('"', at) - at));
        }
    }
    // The requests come over the loopback network: wait for as many as expected.
    if (ids.size() < wanted.size() && !WaitedPast(script, step, 30)) return false;
    EndWait(step);
    if (ids != wanted) {
        std::string heard;
        for (const std::string& id : ids) heard += " \"" + id + "\"";
        throw std::runtime_error("the peer was asked to attach:" +
                                 (heard.empty() ? " none" : heard));
    }
    return true;
}

}  // namespace

void RegisterSocialVerbs() {
    TownScript::AddVerb("social_login", &SocialLogin);
    TownScript::AddExpectation("preference", &ExpectPreference);
    TownScript::AddExpectation("peer_credentials", &ExpectPeerCredentials);
}

}  // namespace town::test
