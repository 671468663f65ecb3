// The social login and logout states: the offer, its two buttons, the login's result and where
// each path continues.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/screens/KXGUIConfirmationDialog.h"
#include "gui/screens/KXGUIFacebookConnectDialog.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Preferences.h"
#include "platform/services/SocialLogin.h"
#include "services/social/KXFacebookManager.h"
#include "session/states/Movie.h"
#include "support/StartupScreenTest.h"

namespace town::test {
namespace {

using platform::SocialLogin;

class FacebookLoginTest : public StartupScreenTest {
  protected:
    void SetUp() override {
        StartupScreenTest::SetUp();
        SocialLogin::Reset();
        Idle({"resolve_user", "Options"});
        MVUtils::ApplicationPersistentDataPath = temp_.Join("cache");
        player_ = std::make_shared<Player>("p1");
    }
    void TearDown() override {
        SocialLogin::Reset();
        MVUtils::ApplicationPersistentDataPath.clear();
        StartupScreenTest::TearDown();
    }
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

    std::shared_ptr<Player> player_;
};

TEST_F(FacebookLoginTest, ClosingOrFailingTheOfferContinuesToTheNextState) {
    // clang-format off
    const struct {
        const char* name;
        const char* next;
        bool player;
        bool gameFile;
        bool connect;  // connect with a refused login, else close
        bool background;
        std::vector<std::string> queued;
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

        EXPECT_NE(Top(), offer);
        EXPECT_EQ(Queued(), c.queued);
        if (c.queued.front() == "Movie") {
            EXPECT_EQ(MovieAfter(), c.next);
        }
        EXPECT_TRUE(Logged("FacebookLogin - next session = " + std::string(c.next)));
        EXPECT_TRUE(Logged(c.line));
        EXPECT_EQ(SocialLogin::Requests(), c.connect ? 1 : 0);
        session_->ProcessStateChanges();
        SocialLogin::Reset();
    }
}

TEST_F(FacebookLoginTest, AlreadyLoggedInGoesStraightOnWithoutTheOffer) {
    platform::Preferences::SetString("facebookid", "1234");
    session_->NextState = "resolve_user";
    session_->SetThePlayer(player_);
    GameFile(true);
    KXGUIScreen* before = Top();

    Enter("FacebookLogin");

    EXPECT_EQ(Top(), before);
    EXPECT_EQ(Queued(), std::vector<std::string>{"resolve_user"});
}

TEST_F(FacebookLoginTest, ASuccessfulLoginStoresTheUserAndEndsWithTheQuitDialog) {
    SocialLogin::SetScript({{true, "1234"}});
    session_->NextState = "resolve_user";
    session_->SetThePlayer(player_);
    Enter("FacebookLogin");

    Press("connect");

    EXPECT_TRUE(KXFacebookManager::Instance()->FacebookLoggedIn());
    platform::Preferences::Reload();
    EXPECT_EQ(platform::Preferences::GetString("facebookid"), "1234");
    EXPECT_TRUE(Logged("FacebookLogin - Logged in"));
    auto* dialog = dynamic_cast<KXGUIConfirmationDialog*>(Top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ChildText("title_label"), "Connected!");
    EXPECT_FALSE(Shown(*dialog, "cancel_button"));
    EXPECT_TRUE(Queued().empty());

    EXPECT_FALSE(host_->engine().quitRequested());
    Press("okay_button");
    EXPECT_TRUE(host_->engine().quitRequested());
    EXPECT_TRUE(Queued().empty());
}

TEST_F(FacebookLoginTest, LogoutForgetsTheUserAndReturnsToOptions) {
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
