#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Json.h"
#include "gamestate/GameFixture.h"
#include "gamestate/actions/InitializeAction.h"

namespace town::test {
namespace {

using Action = PersistedActionBuffer::PersistedAction;

class InitializeActionTest : public GameFixture {};

TEST_F(InitializeActionTest, ReadsBackAsTheEnvelopeAloneAndOnlyMarksTheLastAction) {
    // Extra keys in the line are ignored; the stored envelope is kept.
    auto read = Action::FromDict(
        Json::Parse(R"({"ts":5,"type":"i","target":"x","tag":"5_3","level":9})").AsDictionary());
    ASSERT_NE(std::dynamic_pointer_cast<InitializeAction>(read), nullptr);
    EXPECT_EQ(Json::Write(Value(read->ToDict())), R"({"ts":5,"type":"i","target":")" +
                                                      std::string(Identity::kNullText) +
                                                      R"(","tag":"5_3"})");

    std::unique_ptr<Game> game = MakeGame(State());
    const std::string before = Json::Write(Value(game->gameState));
    read->Process(*game);
    read->Apply(*game, 100);
    EXPECT_EQ(Json::Write(Value(game->gameState)), before);
    read->Confirm(game->gameState);
    EXPECT_EQ(game->LastAction().AsString(), "5_3");

    // A new record has no tag yet: its confirmation writes a null last action.
    InitializeAction fresh;
    fresh.Confirm(game->gameState);
    EXPECT_TRUE(game->LastAction().IsNull());
}

}  // namespace
}  // namespace town::test
