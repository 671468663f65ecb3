// The town script's "complete_quest" verb: a running demo quest ends as its end conditions would
// end it, its follow-up starting in the same step; an unknown or not running quest fails it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Json.h"
#include "quests/QuestManager.h"
#include "support/ScriptErrors.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

// The demo game loaded as the player starts it, which activates its quests (the first demo
// quest starts), then the steps.
std::string Script(const std::string& steps) {
    return R"({"seed":1,"clock":1577836800,"player":"quest-verbs",)"
           R"("files":{"game.json":"tests/gamestate/fixtures/game.json"},)"
           R"("steps":[{"at":0,"do":"load"},)" +
           steps + "]}";
}

TEST(QuestVerbTest, CompletingARunningQuestStartsItsFollowUpAtOnce) {
    TownScript script(
        Json::Parse(Script(R"({"at":0,"do":"complete_quest","did":1001})")).AsDictionary());
    script.Run();
    const QuestManager& quests = *script.TheGame().questManager;
    EXPECT_TRUE(quests.IsQuestCompleted(1001));
    EXPECT_TRUE(quests.IsQuestActivated(1002));
}

TEST(QuestVerbTest, QuestsThatAreNotRunningFailTheStep) {
    ExpectScriptErrors(
        {
            {"no such quest", R"({"at":0,"do":"complete_quest","did":999})",
             "step 2 (complete_quest): no quest 999"},
            {"not started yet", R"({"at":0,"do":"complete_quest","did":1002})",
             "step 2 (complete_quest): quest 1002 is not running"},
            {"already completed",
             R"({"at":0,"do":"complete_quest","did":1001},{"at":0,"do":"complete_quest","did":1001})",
             "step 3 (complete_quest): quest 1001 is not running"},
        },
        Script);
}

}  // namespace
}  // namespace town::test
