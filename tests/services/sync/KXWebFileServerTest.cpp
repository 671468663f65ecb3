// The saved-game calls reach the backend library with their context: a signed-out player's
// calls come back refused through the context's callback.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "gamestate/Game.h"
#include "gamestate/GameCirrantResponder.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXWebFileServer.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

// Drives the save and load calls of one server object, and then its ETag file as the player
// changes. Each call gets a context built by Game whose callback must run before the call returns,
// since the count is checked straight afterwards without a wait. The ETag half sets one player
// after another and expects the path, the read and the delete to follow whichever was set last.
TEST(KXWebFileServerTest, EachCallReachesTheLibraryWithItsContext) {
    StaticStateGuard guard;
    LogCapture log;
    KXWebFileServer server;
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<CirrantContext>&)> call;
    };
    const Case cases[] = {
        {"text", [&](const auto& c) { server.SaveGameData(R"({"farm":{"resources":[]}})", c); }},
        {"text that is no object", [&](const auto& c) { server.SaveGameData("[1,2]", c); }},
        {"dictionary",
         [&](const auto& c) { server.SaveGameData(std::make_shared<CirrantDictionary>(), c); }},
        {"latest save", [&](const auto& c) { server.GetGameData("", -1, c); }},
        {"newer save", [&](const auto& c) { server.GetGameData("unused", 1700000000, c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        std::shared_ptr<CirrantContext> heard;
        // A new context for each case keeps the status and error of one call from satisfying the
        // checks of the next.
        auto context = Game::CreateCirrantGameResponderContext(
            [&](const std::shared_ptr<CirrantContext>& answered) {
                ++calls;
                heard = answered;
            });
        c.call(context);
        // Fatal on a wrong count, because the checks below read what the answer put into the
        // context.
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(heard, context);
        EXPECT_FALSE(CirrantValue::ToBool(context->cirrantValue("status")));
        auto error =
            std::dynamic_pointer_cast<CirrantError>(context->objectWithKey("error_message"));
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->ErrorCode(), -2);
    }
    // The list covers all five cases and is compared whole: only "[1,2]" may log an error, and
    // that call must still be answered like the others.
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              std::vector<std::string>{"KXWebFileServer: the game state is not a JSON object"});
}

class KXWebFileServerETagTest : public TempFolderTest {
  protected:
    StaticStateGuard guard_;
    LogCapture log_;
    KXWebFileServer server_;
};

TEST_F(KXWebFileServerETagTest, TheFileFollowsThePlayerAndIsReadAndDeletedThere) {
    // The folder has to be set before the first Player is made; the last step below shows what a
    // player made without it gets.
    MVUtils::ApplicationPersistentDataPath = temp_.Join("data");
    temp_.Write("data/p1/lastETag", "etag-1");
    temp_.Write("data/p2/lastETag", "etag-2");
    // Both files are already on disk, so the empty results come from the missing player alone.
    EXPECT_EQ(server_.ETagFile(), std::nullopt);
    EXPECT_EQ(server_.ReadETag(), std::nullopt);

    server_.SetPlayerInfo(std::make_shared<Player>("p1"));
    EXPECT_EQ(server_.ETagFile(), temp_.Join("data/p1/lastETag"));
    EXPECT_EQ(server_.ReadETag(), "etag-1");
    server_.DeleteETagFile();
    EXPECT_FALSE(platform::FileSystem::FileExists(temp_.Join("data/p1/lastETag")));
    EXPECT_EQ(server_.ReadETag(), std::nullopt);
    // Deleting a file that is gone does nothing more.
    server_.DeleteETagFile();

    server_.SetPlayerInfo(std::make_shared<Player>("p2"));
    EXPECT_EQ(server_.ReadETag(), "etag-2");
    // Clearing the player takes the path away, so the delete that follows has no target and p2's
    // file must survive it.
    server_.SetPlayerInfo(nullptr);
    EXPECT_EQ(server_.ETagFile(), std::nullopt);
    server_.DeleteETagFile();
    EXPECT_TRUE(platform::FileSystem::FileExists(temp_.Join("data/p2/lastETag")));
    // One warning for each of the three calls: with the file present, with it already gone, and
    // with no player set.
    EXPECT_EQ(log_.Texts(platform::LogLevel::Warning),
              (std::vector<std::string>{"DeleteETagFile", "DeleteETagFile", "DeleteETagFile"}));

    // A player made before the persistent folder is known has no file.
    MVUtils::ApplicationPersistentDataPath.clear();
    server_.SetPlayerInfo(std::make_shared<Player>("p2"));
    EXPECT_EQ(server_.ETagFile(), std::nullopt);
}

}  // namespace
}  // namespace town::test
