// The social login and logout states: the offer, its two buttons, the login's result and where
// each path continues.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/screens/KXGUIConfirmationDialog.h"
#include "gui/screens/KXGUIFacebookConnectDialog.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Preferences.h"
#include "platform/services/WebView.h"
#include "services/social/KXFacebookManager.h"
#include "session/states/Movie.h"
#include "support/ScriptedSocialNetwork.h"
#include "support/StartupScreenTest.h"

namespace town::test {
namespace {

using platform::WebView;

// Drives the login and logout states through their screens against a scripted network, and checks
// the queued state, the log lines and the stored preferences. The login tests set the session's
// next state and player before entering, because these decide where the state continues. Logins
// are refused unless a test scripts another answer before it presses "connect".
class FacebookLoginTest : public StartupScreenTest {
  protected:
    void SetUp() override {
        StartupScreenTest::SetUp();
        network_ = std::make_unique<ScriptedSocialNetwork>(temp_.Join("keys/install.key"));
        // The default answer carries an error and no token, so a case that connects without its
        // own script ends not logged in.
        network_->AuthorizeLeadsTo(
            {std::string(ScriptedSocialNetwork::kSuccess) + "?error=access_denied"});
        Idle({"resolve_user", "Options"});
        // Puts the game folder inside the temporary directory. The path is static, so TearDown
        // clears it to keep it from reaching later tests.
        MVUtils::ApplicationPersistentDataPath = temp_.Join("cache");
        player_ = std::make_shared<Player>("p1");
    }
    void TearDown() override {
        network_.reset();
        MVUtils::ApplicationPersistentDataPath.clear();
        StartupScreenTest::TearDown();
    }
    // Deleting asks the game for the path while writing spells out "cache/p1", so the player id
    // and the cache folder set in SetUp must stay in step with it.
    void GameFile(bool exists) {
        const std::string path = Game::GamePath(*player_).value_or("");
        if (exists)
            temp_.Write("cache/p1/" + std::string(Game::GAME_FILE), "{}");
        else
            platform::FileSystem::DeleteFile(path);
    }
    std::string MovieAfter() const {
        return dynamic_cast<Session::Movie&>(*Session::FindState("Movie")->state)
            .NextSessionState();
    }

    // The page shown by the login under way; null when none was.
    static const WebView* Page() {
        const KXFacebookManager* manager = KXFacebookManager::Instance();
        return manager ? manager->WebViewObject() : nullptr;
    }

    std::shared_ptr<Player> player_;
    std::unique_ptr<ScriptedSocialNetwork> network_;
};

// The intro comes first only when the next state is "resolve_user", a player is set and no game
// file exists. The first row meets all three and queues "Movie"; the fourth also lacks the file,
// but its next state is "Options", which is queued directly.
TEST_F(FacebookLoginTest, ClosingOrFailingTheOfferContinuesToTheNextState) {
    // clang-format off
    const struct {
        const char* name;
        const char* next;
        bool player;
        // Applied to the fixture's player even when the session is given none, so the third row
        // has neither a player nor a file.
        bool gameFile;
        bool connect;  // connect with a refused login, else close
        bool background;
        std::vector<std::string> queued;
        // Tells apart rows that queue the same state: the second and third both end in
        // "resolve_user", one for an existing game and one for a missing player.
        const char* line;
    } cases[] = {
        {"start-up without a game: the intro first", "resolve_user", true, false, false, true, {"Movie"}, "FacebookLogin - game does not exist"},
        {"start-up with a game", "resolve_user", true, true, false, true, {"resolve_user"}, "FacebookLogin -game exists"},
        {"start-up without a player", "resolve_user", false, false, false, true, {"resolve_user"}, "FacebookLogin - the player is null"},
        {"options: no video whatever the game", "Options", true, false, false, false, {"Options"}, "FacebookLogin - next session = Options"},
        {"a refused login at start-up", "resolve_user", true, false, true, true, {"Movie"}, "FacebookLogin - not logged in"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Four rows expect the same "next session = resolve_user" line, so each needs a log of its
        // own.
        LogCapture perCase;
        session_->NextState = c.next;
        session_->SetThePlayer(c.player ? player_ : nullptr);
        GameFile(c.gameFile);
        Enter("FacebookLogin");

        auto* offer = dynamic_cast<KXGUIFacebookConnectDialog*>(Top());
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(Shown(*offer, "fbloginbackground"), c.background);
        EXPECT_EQ(Shown(*offer, "logo"), c.background);
        EXPECT_TRUE(Queued().empty());
        Press(c.connect ? "connect" : "close");

        // Only the address is compared, as the offer may no longer exist here.
        EXPECT_NE(Top(), offer);
        EXPECT_EQ(Queued(), c.queued);
        // With the intro in between, the requested state is not in the queue; the movie state
        // holds it and continues to it.
        if (c.queued.front() == "Movie") {
            EXPECT_EQ(MovieAfter(), c.next);
        }
        EXPECT_TRUE(Logged("FacebookLogin - next session = " + std::string(c.next)));
        EXPECT_TRUE(Logged(c.line));
        EXPECT_EQ(Page() ? Page()->Loaded().size() : 0u, c.connect ? 1u : 0u);
        session_->ProcessStateChanges();
        // The next row must start without a manager, or the page loaded by a connecting row would
        // be counted again. No frame runs between rows, so the object is destroyed at once.
        if (KXFacebookManager* manager = KXFacebookManager::Instance())
            platform::SceneObject::DestroyImmediate(manager->sceneObject());
    }
}

TEST_F(FacebookLoginTest, AlreadyLoggedInGoesStraightOnWithoutTheOffer) {
    // The stored id is enough to count as logged in; this test sets no token and scripts no login.
    platform::Preferences::SetString("facebookid", "1234");
    session_->NextState = "resolve_user";
    session_->SetThePlayer(player_);
    // With a game file present the expected state is "resolve_user" and not the intro.
    GameFile(true);
    KXGUIScreen* before = Top();

    Enter("FacebookLogin");

    EXPECT_EQ(Top(), before);
    EXPECT_EQ(Queued(), std::vector<std::string>{"resolve_user"});
}

TEST_F(FacebookLoginTest, ASuccessfulLoginStoresTheUserAndEndsWithTheQuitDialog) {
    WebView::Reset();
    // Replaces the refusal from SetUp. The token in this address is the one made valid for user
    // "1234" below, and that id must end up in the preferences.
    network_->AuthorizeLeadsTo(
        {std::string(ScriptedSocialNetwork::kSuccess) + "#access_token=tok-1234&expires_in=60"});
    network_->Valid("tok-1234", "1234");
    session_->NextState = "resolve_user";
    session_->SetThePlayer(player_);
    Enter("FacebookLogin");

    Press("connect");
    // The network's verdict comes back over the loopback line.
    for (int frame = 0; frame < 3000 && !Logged("FacebookLogin - Logged in"); ++frame) {
        // The answer needs both real time and frames to arrive. If the line never comes, the loop
        // gives up after 3000 rounds, at least three seconds, and the checks below fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        host_->Run(1);
    }

    EXPECT_TRUE(KXFacebookManager::Instance()->FacebookLoggedIn());
    // Reading after a reload shows that the id was saved and not just held in memory.
    platform::Preferences::Reload();
    EXPECT_EQ(platform::Preferences::GetString("facebookid"), "1234");
    EXPECT_TRUE(Logged("FacebookLogin - Logged in"));
    auto* dialog = dynamic_cast<KXGUIConfirmationDialog*>(Top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ChildText("title_label"), "Connected!");
    EXPECT_FALSE(Shown(*dialog, "cancel_button"));
    EXPECT_TRUE(Queued().empty());

    // Checked before the press as well, so the quit request is known to come from the button and
    // not from the login.
    EXPECT_FALSE(host_->engine().quitRequested());
    Press("okay_button");
    EXPECT_TRUE(host_->engine().quitRequested());
    EXPECT_TRUE(Queued().empty());
}

TEST_F(FacebookLoginTest, LogoutForgetsTheUserAndReturnsToOptions) {
    // Both values are set first, so the checks after the logout can't pass just because nothing
    // was stored.
    platform::Preferences::SetString("facebookid", "1234");
    platform::Preferences::SetString("fbtoken", "t");

    Enter("FacebookLogout");

    EXPECT_FALSE(KXFacebookManager::Instance()->FacebookLoggedIn());
    EXPECT_EQ(platform::Preferences::GetString("fbtoken"), "");
    EXPECT_TRUE(Logged("FacebookLogout - Starting"));
    EXPECT_EQ(Queued(), std::vector<std::string>{"Options"});
}

}  // namespace
}  // namespace town::test
