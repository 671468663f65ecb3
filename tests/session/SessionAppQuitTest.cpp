// The app quitting: which towns the session saves, with which timestamp, and the debug
// fast-forward ended first.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/MVUtils.h"
#include "gamestate/GameFixture.h"
#include "session/Session.h"

namespace town::test {
namespace {

// Calls Session::OnAppQuit on a game that may save and reads the result from disk: whether the
// game file exists and which timestamp the player reads back. OwnGame has to run before GameSaved,
// which asks for the path of the player made there.
class SessionAppQuitTest : public GameFixture {
  protected:
    // A saving game of a fresh player with a staged server time, as the session's game.
    void OwnGame(const std::string& playerId) {
        player_ = std::make_shared<Player>(playerId);
        player_->SetStagedTimestamp(1234);
        std::shared_ptr<Game> game = MakeGame(State());
        game->CanSave = true;
        session_.SetTheGame(game);
    }
    bool GameSaved() const {
        return platform::FileSystem::FileExists(Game::GamePath(*player_).value_or(""));
    }

    Session session_;
};

TEST_F(SessionAppQuitTest, OnlyTheOwnTownWithoutTheActionFileIsSavedWithTheStagedTimestamp) {
    const struct {
        const char* player;
        bool actionFile;
        bool inFriendsGame;
        bool saved;
    } cases[] = {
        {"own", false, false, true},
        {"logged", true, false, false},
        {"visiting", false, true, false},
    };
    // Each case has its own player id, and with it its own path, so a file written by an earlier
    // case can't pass for this one's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        StaticStateGuard::UseActionFile(c.actionFile);
        OwnGame(c.player);
        Session::InFriendsGame(c.inFriendsGame);
        session_.OnAppQuit();
        EXPECT_EQ(GameSaved(), c.saved);
        // The staged 1234 reaches ReadTimestamp only through a save; without one it gives -1.
        EXPECT_EQ(player_->ReadTimestamp(), c.saved ? 1234 : -1);
    }

    session_.SetTheGame(nullptr);
    EXPECT_NO_THROW(session_.OnAppQuit());
}

TEST_F(SessionAppQuitTest, ADebugFastForwardEndsBeforeTheSave) {
    OwnGame("forwarding");
    MVUtils::isFastForwarding = true;
    session_.OnAppQuit();
    EXPECT_FALSE(MVUtils::isFastForwarding.load());
    const std::string saved =
        platform::FileSystem::ReadAllText(*Game::GamePath(*player_)).value_or("");
    // The flag alone can't tell whether forwarding ended before or after the write, so the saved
    // text itself is searched for the adjusted time.
    EXPECT_NE(saved.find("adjusted_debug_time"), std::string::npos);
    EXPECT_EQ(player_->ReadTimestamp(), 1234);
}

}  // namespace
}  // namespace town::test
