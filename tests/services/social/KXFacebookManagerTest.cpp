// The social login on the scripted web view against the loopback network: what the bridge
// reports, what the network says of the token, and what is stored and logged.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/Preferences.h"
#include "platform/services/WebView.h"
#include "services/social/KXFacebookManager.h"
#include "services/sync/BridgeCallsFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedSocialNetwork.h"

namespace town::test {
namespace {

using peer::ActionPeer;
using platform::Preferences;
using platform::WebView;
using Lines = std::vector<std::string>;

constexpr const char* kSuccess = ScriptedSocialNetwork::kSuccess;

// Joins three parts: the engine, whose frames drive the manager and its web view, the scripted
// network, which answers about tokens, and the base fixture's backend, which receives the
// credential call.
class KXFacebookManagerTest : public BridgeCallsFixture {
  protected:
    void SetUp() override {
        BridgeCallsFixture::SetUp();
        // The data path must point to the test's own folder before the preferences are reloaded,
        // otherwise they would be read from wherever it pointed earlier.
        platform::Folders::SetPersistentDataPath(temp_.Join("data"));
        Preferences::Reload();
        network_ = std::make_unique<ScriptedSocialNetwork>(temp_.Join("keys/install.key"));
        SignIn();
        peer_.Table("addCredentialsToUser", ActionPeer::Json::object());
    }
    void TearDown() override {
        // Destroyed immediately, since no further frame will run, and before the engine and the
        // network that the manager works with are taken away.
        if (KXFacebookManager* manager = KXFacebookManager::Instance())
            platform::SceneObject::DestroyImmediate(manager->sceneObject());
        engine_->Shutdown();
        network_.reset();
        platform::Folders::SetPersistentDataPath("");
        BridgeCallsFixture::TearDown();
    }

    // Starts a login and runs frames until its callback (or 30 s); the verdict, if any.
    std::optional<bool> Login() {
        // An empty result means the callback has not run, which is different from a login that
        // failed.
        std::optional<bool> result;
        KXFacebookManager::Instance()->Login([&result](bool success) { result = success; });
        Frames([&] { return result.has_value(); });
        return result;
    }
    // Engine frames with the request queue, until done() holds.
    void Frames(const std::function<bool()>& done) {
        // The limit is in real time because the answers come over a real loopback connection,
        // while game time moves on by 0.1 s a turn. If done() already holds, no frame is run.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            // A turn runs the engine first and the request queue after it, so a request made in
            // this frame can be handled in the same turn.
            engine_->RunFrame();
            clock_->Advance(0.1);
            core_.WebQueue()->Update(0.1);
            // The short sleep leaves the loopback side time to answer; without it the loop would
            // spin through game time far ahead of the replies.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Frames until the loopback line is quiet: the credential call answered.
    void Settle() {
        // Waits a fixed 300 ms rather than for a certain call, because several cases expect no
        // call and there would be nothing to wait for.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        Frames([&] { return std::chrono::steady_clock::now() > limit; });
    }
    // The ids of the credential calls the backend received, in order.
    Lines Credentials() const {
        Lines ids;
        // The request is searched as text, so an id is found however deeply it is nested. The key
        // includes the colon and the opening quote, which relies on dump() writing no spaces.
        const std::string key = R"("deviceId":")";
        for (const ActionPeer::Request& request : peer_.Requests()) {
            if (request.name != "addCredentialsToUser") continue;
            const std::string text = request.data.dump();
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
                // Moves from the key to the start of the value, which runs to the next quote:
                // "deviceId":"FB-1001" yields FB-1001. The next search goes on from there, so a
                // request with several ids gives them all.
                at += key.size();
                ids.push_back(text.substr(at, text.find('"', at) - at));
            }
        }
        return ids;
    }
    // Moves engine time by 0.1 s a frame and leaves the request queue alone, so 10 frames are one
    // second for the manager's poll and no request is pushed on.
    void RunFramesOnly(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame();
    }
    const WebView* Page() const { return KXFacebookManager::Instance()->WebViewObject(); }
    // Reads the file itself instead of asking Preferences, to see the bytes as they are stored. A
    // file that does not exist reads as empty text.
    std::string PreferencesOnDisk() const {
        const auto bytes =
            platform::FileSystem::ReadAllBytes(temp_.Join("data/") + Preferences::kFileName);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "";
    }
    // Every line logged so far, at every level and in the in-memory logs.
    std::string AllLogged() const {
        // Joins the in-memory logs with the captured lines, because a token could show up in one
        // and not in the other.
        std::string text = LogCapture::ConsoleLog() + LogCapture::ErrorLog();
        for (const LogCapture::Line& line : logs_.Lines()) text += line.text + "\n";
        return text;
    }

    LogCapture logs_;
    // Must stay above engine_, whose initializer uses it: members are initialized in the order
    // they are declared.
    std::shared_ptr<platform::FixedStepClock> frames_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>(frames_);
    std::unique_ptr<ScriptedSocialNetwork> network_;
};

// Runs a whole login for each row: the authorize page leads to an address, the manager may take a
// token from it, the network judges the token, and the outcome is compared in preferences, backend
// calls, pages and log lines.
TEST_F(KXFacebookManagerTest, TheRedirectAndTheVerdictDecideWhatIsStored) {
    const std::string denied = std::string(kSuccess) + "?error=access_denied";
    // clang-format off
    const struct {
        const char* name;
        std::vector<std::string> redirect;  // where the authorize page goes on to
        // Null where the address must yield no token, either because it is not the network's
        // success page or because the player refused; the network must then not be asked at all.
        const char* token;                  // the token the network is asked about
        const char* reply;                  // its verdict: "valid", "other app" or the reply text
        std::optional<bool> result;         // the callback, none while the page waits
        const char* facebookId;
        // A token that was rejected or belongs to another app is dropped. One whose verdict can't
        // be read (tok-j, tok-k) stays, since nothing was learned about it.
        const char* storedToken;
        // The authorize page alone makes 1; a rejected token brings it up again and makes 2.
        int pagesShown;
        Lines credentials;
        const char* warning;
    } cases[] = {
        {"a token before further parameters", {std::string(kSuccess) + "#access_token=tok-a&expires_in=5183"}, "tok-a", "valid", true, "1001", "tok-a", 1, {"FB-1001"}, "KXFacebookManager = access token retrieved"},
        {"a token to the end of the address", {std::string(kSuccess) + "#access_token=tok-b"}, "tok-b", "valid", true, "1001", "tok-b", 1, {"FB-1001"}, "KXFacebookManager = access token retrieved"},
        {"login.php with the success page named is ignored", {"https://www.social.test/login.php?next=" + std::string(kSuccess) + "#access_token=tok-c"}, nullptr, nullptr, std::nullopt, "", "", 1, {}, nullptr},
        {"another host's success page is ignored", {"https://evil.test/connect/login_success.html#access_token=tok-d"}, nullptr, nullptr, std::nullopt, "", "", 1, {}, nullptr},
        {"a page that only names the success page is ignored", {"https://evil.test/?r=" + std::string(kSuccess) + "#access_token=tok-e"}, nullptr, nullptr, std::nullopt, "", "", 1, {}, nullptr},
        {"another path on the network's host is ignored", {"https://www.social.test/connect/login_success.html.x#access_token=tok-f"}, nullptr, nullptr, std::nullopt, "", "", 1, {}, nullptr},
        {"the player refuses access", {denied}, nullptr, nullptr, false, "", "", 1, {}, "KXFacebookManager = access denied"},
        {"a token the network issued to another app", {std::string(kSuccess) + "#access_token=tok-g"}, "tok-g", "other app", false, "", "", 1, {}, "KXFacebookManager.VerifyToken - Error: the token belongs to another app"},
        {"a token the network finds invalid shows the page again", {std::string(kSuccess) + "#access_token=tok-h"}, "tok-h", R"({"data":{"is_valid":false,"error":{"message":"Session expired"}}})", std::nullopt, "", "", 2, {}, "KXFacebookManager.VerifyToken - received token validation error of - Session expired"},
        {"an OAuthException shows the page again and forgets the user", {std::string(kSuccess) + "#access_token=tok-i"}, "tok-i", R"({"error":{"message":"Bad token tok-i","type":"OAuthException","code":190}})", std::nullopt, "", "", 2, {}, "KXFacebookManager.VerifyToken - Error: {\"error\":{\"message\":\"Bad token ***\",\"type\":\"OAuthException\",\"code\":190}}"},
        {"an unreadable verdict keeps the token for the next login", {std::string(kSuccess) + "#access_token=tok-j"}, "tok-j", "not json", false, "", "tok-j", 1, {}, "KXFacebookManager.VerifyToken - Invalid webRequest response - not json"},
        {"a verdict without is_valid", {std::string(kSuccess) + "#access_token=tok-k"}, "tok-k", R"({"data":{"user_id":"1001"}})", false, "", "tok-k", 1, {}, "KXFacebookManager.VerifyToken - Invalid webRequest response - {\"data\":{\"user_id\":\"1001\"}}"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for this case alone, so that a warning logged by an earlier case can't satisfy
        // the check below.
        LogCapture perCase;
        // A token left by the case before would be verified straight away, and the authorize page
        // would not be shown.
        Preferences::DeleteAll();
        // The backend keeps the requests of all cases, so the count so far marks where this case's
        // calls begin.
        const size_t credited = Credentials().size();
        network_->AuthorizeLeadsTo(c.redirect);
        // "valid" and "other app" are shorthand for user 1001 under this app's id or under a
        // foreign one; anything else is sent back as the raw reply. Each token occurs in one row,
        // so answers set up for earlier rows don't interfere.
        const std::string reply = c.reply ? c.reply : "";
        if (reply == "valid")
            network_->Valid(c.token, "1001");
        else if (reply == "other app")
            network_->Valid(c.token, "1001", "999999999999999");
        else if (c.token)
            network_->Reply(c.token, reply);
        const size_t asked = network_->peer_.VerifiedTokens().size();

        std::optional<bool> result;
        KXFacebookManager::Instance()->Login([&result](bool success) { result = success; });
        // Until the verdict, or the second page a rejected token brings.
        Frames([&] { return result.has_value() || Page()->Loaded().size() > 1 || !c.token; });
        // Without a token the wait above ends before its first frame, so the redirect or the
        // refusal plays out in these 300 ms. With a token, they give the credential call time to
        // arrive.
        Settle();

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Preferences::GetString("facebookid"), c.facebookId);
        EXPECT_EQ(KXFacebookManager::StoredToken(), c.storedToken);
        // The player counts as logged in exactly where a user id is expected, so a kept but
        // unjudged token does not log anyone in.
        EXPECT_EQ(KXFacebookManager::Instance()->FacebookLoggedIn(), *c.facebookId != '\0');
        EXPECT_EQ(static_cast<int>(Page()->Loaded().size()), c.pagesShown);
        const Lines credentials = Credentials();
        EXPECT_EQ(
            Lines(credentials.begin() + static_cast<std::ptrdiff_t>(credited), credentials.end()),
            c.credentials);
        // A token is asked about once, also in the rows where the page comes up a second time.
        EXPECT_EQ(network_->peer_.VerifiedTokens().size() - asked, c.token ? 1u : 0u);
        if (c.warning) {
            EXPECT_TRUE(perCase.Contains(platform::LogLevel::Warning, c.warning));
        }
        // Whatever happened, the token is never readable on disk nor in a log line.
        if (c.token) {
            // This holds for accepted tokens too: StoredToken() returns "tok-a" in readable form
            // while the file has it protected.
            EXPECT_EQ(PreferencesOnDisk().find(c.token), std::string::npos);
            // The network's reply can repeat the token, as with tok-i, where the logged line shows
            // *** in its place.
            EXPECT_EQ(AllLogged().find(c.token), std::string::npos);
        }
        EXPECT_EQ(AllLogged().find(ScriptedSocialNetwork::kAppSecret), std::string::npos);
        // The next row needs a new manager, because a manager keeps its web view and the count of
        // loaded pages would run on.
        platform::SceneObject::DestroyImmediate(KXFacebookManager::Instance()->sceneObject());
    }
}

// With a token already in the preferences the login goes directly to the network's verdict, and
// the web view stays empty and hidden.
TEST_F(KXFacebookManagerTest, AStoredTokenIsVerifiedWithoutShowingAPage) {
    // clang-format off
    const struct {
        const char* name;
        bool protectedForm;  // stored by this version, else readable by an earlier one
    } cases[] = {
        {"a protected token", true},
        {"a readable token of an earlier version", false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::DeleteAll();
        // Written directly under the key the manager reads, once protected and once as plain text;
        // the network must be asked about "tok-stored" either way.
        Preferences::SetString("fbtoken", c.protectedForm
                                              ? *platform::SecureKeyStore::Protect("tok-stored")
                                              : std::string("tok-stored"));
        // A user id other than the 1001 of the table, so the stored id has to come from this
        // verdict.
        network_->Valid("tok-stored", "2002");

        EXPECT_EQ(Login(), std::optional<bool>(true));
        Settle();

        EXPECT_TRUE(Page()->Loaded().empty());
        EXPECT_FALSE(Page()->Visible());
        EXPECT_EQ(Preferences::GetString("facebookid"), "2002");
        EXPECT_EQ(Credentials().back(), "FB-2002");
        EXPECT_EQ(network_->peer_.VerifiedTokens().back(), "tok-stored");
        platform::SceneObject::DestroyImmediate(KXFacebookManager::Instance()->sceneObject());
    }
}

TEST_F(KXFacebookManagerTest, NetworkTroubleFailsAndKeepsTheToken) {
    KXSettings::State state = KXSettings::SaveState();
    // Nothing is expected to listen on port 1, so the connection itself fails and there is no
    // verdict to read, unlike the rows above with an unreadable reply.
    state.socialNetwork.debugTokenUrl = "http://127.0.0.1:1/debug_token";
    KXSettings::RestoreState(state);
    Preferences::SetString("fbtoken", *platform::SecureKeyStore::Protect("tok-kept"));

    EXPECT_EQ(Login(), std::optional<bool>(false));

    const Lines warnings = logs_.Texts(platform::LogLevel::Warning);
    ASSERT_FALSE(warnings.empty());
    EXPECT_TRUE(warnings.back().starts_with("KXFacebookManager.VerifyToken - Error: "))
        << warnings.back();
    // A failed connection says nothing about the token, so it stays for the next login, though the
    // player is not logged in.
    EXPECT_EQ(KXFacebookManager::StoredToken(), "tok-kept");
    EXPECT_FALSE(KXFacebookManager::Instance()->FacebookLoggedIn());
}

TEST_F(KXFacebookManagerTest, TheWebViewIsSetUpOnceAndItsButtonsMoveAndClose) {
    std::optional<bool> result;
    KXFacebookManager& manager = *KXFacebookManager::Instance();
    manager.Login([&result](bool success) { result = success; });
    const WebView& page = *Page();

    EXPECT_TRUE(page.Initialized());
    EXPECT_FALSE(page.Transparent());
    // Exactly one script is expected, so setting the page up twice would show here as a second
    // entry.
    EXPECT_EQ(page.PageScripts(), Lines{WebView::kPostAddressScript});
    EXPECT_EQ(page.margins().left, 100);
    EXPECT_EQ(page.margins().bottom, 100);
    EXPECT_TRUE(page.Visible());
    ASSERT_EQ(page.Loaded().size(), 1u);
    EXPECT_EQ(page.Loaded()[0], std::string(ScriptedSocialNetwork::kAuthorize) +
                                    "?client_id=123456789012345&response_type=token&redirect_uri=" +
                                    kSuccess + "&display=popup&?0");
    // The poll asks the page for its address once a second of game time.
    RunFramesOnly(25);
    // 25 frames of 0.1 s are 2.5 s. Three questions fit into that only if the first is asked near
    // the start and the others about one and two seconds later.
    EXPECT_EQ(page.Evaluated().size(), 3u);
    EXPECT_FALSE(result.has_value());

    manager.CloseButton();
    // The callback runs inside CloseButton itself, with no frame in between, and reports a failed
    // login.
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_FALSE(page.Visible());
    // Another 2 s would bring further questions if the poll were still running, so the unchanged
    // count shows that closing stopped it.
    RunFramesOnly(20);
    EXPECT_EQ(page.Evaluated().size(), 3u);

    // A second attempt reuses the hidden web view.
    manager.Login([](bool) {});
    // Comparing addresses shows that it is the same object, not a new one set up alike.
    EXPECT_EQ(Page(), &page);
    EXPECT_TRUE(page.Visible());
}

TEST_F(KXFacebookManagerTest, LogoutForgetsTheUserAndTheToken) {
    // The state of a logged-in player is planted directly in the preferences, so no login or
    // network answer is needed before the logout.
    Preferences::SetString("facebookid", "1001");
    Preferences::SetString("fbtoken", "x");
    KXFacebookManager::Instance()->Logout();
    EXPECT_FALSE(KXFacebookManager::Instance()->FacebookLoggedIn());
    EXPECT_EQ(Preferences::GetString("fbtoken"), "");
}

}  // namespace
}  // namespace town::test
