// The level-up record read back from its line: replayed onto the live game and confirmed into
// the saved one.
#include <gtest/gtest.h>

#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/actions/LevelUpAction.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

// The record is sent through its JSON text before use, so Apply and Confirm run on what a reader
// restores and not on the object built here. Apply is checked on the live resource manager and
// Confirm on the saved game state.
TEST(LevelUpActionTest, ReplayRaisesTheLevelGivesTheRewardAndRestartsPlaytime) {
    TownScript script(
        Json::Parse(R"({"player":"p","files":{"game.json":"tests/gamestate/fixtures/game.json"},)"
                    R"("steps":[{"at":0,"do":"game"}]})")
            .AsDictionary());
    script.Run();
    Game& game = script.TheGame();
    const uint64_t now = MVUtils::EpochTime();

    LevelUpAction made(2, Reward::FromDict(Json::Parse(R"({"resources":{"3":20}})").AsDictionary()),
                       now - 10);
    EXPECT_EQ(made.CreateTrigger(Dictionary::Create())->Type(), "nulltrigger");
    auto line = Json::Parse(Json::Write(Value(made.ToDict()))).AsDictionary();
    // No envelope was added, hence "ts" 0 and a null tag. The comparison is on text, so the order
    // of the keys is part of what is checked.
    EXPECT_EQ(Json::Write(Value(line)),
              R"({"ts":0,"type":"lu","target":"00000000-0000-0000-0000-000000000000","tag":null,)"
              R"("reward":)" +
                  Json::Write(Value(made.reward->ToDict())) + R"(,"build_complete_time":)" +
                  std::to_string(now - 10) + R"(,"level":2})");
    // FromDict picks the class from "type", here "lu". Any other class makes the cast give null,
    // and the assertion below stops the test before the pointer is used.
    auto read = std::dynamic_pointer_cast<LevelUpAction>(
        PersistedActionBuffer::PersistedAction::FromDict(line));
    ASSERT_NE(read, nullptr);
    // Taken before Apply, so the check below needs only the gain of 20. It stays 20 and not 40
    // after Confirm, so the live amount takes the reward once.
    const int32_t coins = game.resourceManager->Query(3);
    read->Apply(game, now);
    read->Confirm(game.gameState);

    EXPECT_EQ(game.resourceManager->Query(ResourceManager::LEVEL), 2);
    EXPECT_EQ(game.resourceManager->Query(3), coins + 20);
    const DictPtr farm = game.gameState->Get("farm").AsDictionary();
    // This list is fetched once and read again after the second Confirm, which works only while
    // Confirm changes the entries in place.
    const ListPtr resources = farm->Get("resources").AsList();
    EXPECT_EQ(resources->Get(1).AsDictionary()->Get("amount_earned").AsInt32(), 520);
    EXPECT_EQ(resources->Get(2).AsDictionary()->Get("amount_earned").AsInt32(), 2);
    const std::string t = std::to_string(read->GetTime());
    EXPECT_EQ(Json::Write(game.gameState->Get("playtime")),
              R"({"level":2,"wts_start":)" + t + R"(,"last":)" + t + R"(,"time_at":0})");

    // Without a reward only the level moves.
    LevelUpAction bare(3, nullptr, 0);
    bare.Confirm(game.gameState);
    EXPECT_EQ(resources->Get(2).AsDictionary()->Get("amount_earned").AsInt32(), 3);
    EXPECT_EQ(resources->Get(1).AsDictionary()->Get("amount_earned").AsInt32(), 520);
}

}  // namespace
}  // namespace town::test
