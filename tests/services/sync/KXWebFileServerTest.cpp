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
#include "services/sync/KXWebFileServer.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"

namespace town::test {
namespace {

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
        auto context = Game::CreateCirrantGameResponderContext(
            [&](const std::shared_ptr<CirrantContext>& answered) {
                ++calls;
                heard = answered;
            });
        c.call(context);
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(heard, context);
        EXPECT_FALSE(CirrantValue::ToBool(context->cirrantValue("status")));
        auto error =
            std::dynamic_pointer_cast<CirrantError>(context->objectWithKey("error_message"));
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->ErrorCode(), -2);
    }
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              std::vector<std::string>{"KXWebFileServer: the game state is not a JSON object"});
}

}  // namespace
}  // namespace town::test
