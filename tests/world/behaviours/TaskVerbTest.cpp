// The town script's "task" verb refuses what the resident's window could not start, naming why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Json.h"
#include "support/ScriptErrors.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

// A new demo town whose House is built and opened (the Gardener comes out), then the steps.
std::string Script(const std::string& steps) {
    return R"({"seed":1,"clock":1577836800,"player":"verbs",)"
           R"("files":{"game.json":"tests/world/behaviours/fixtures/new_town_game.json"},)"
           R"("steps":[{"at":0,"do":"game"},)"
           R"({"at":0,"do":"place","did":10,"x":200,"y":200,"as":"house"},)"
           R"({"at":100,"do":"tap","target":"@house"},)" +
           steps + "]}";
}

TEST(TaskVerbTest, TasksTheWindowCouldNotStartFailTheStep) {
    ExpectScriptErrors(
        {
            {"another resident's task", R"({"at":101,"do":"task","target":"did:201","task":402})",
             "step 4 (task): task 402 is not for this resident"},
            {"no such task", R"({"at":101,"do":"task","target":"did:201","task":999})",
             "step 4 (task): no task 999"},
            {"no such resident", R"({"at":101,"do":"task","target":"did:202","task":402})",
             "step 4 (task): no object of did:202"},
            {"already running",
             R"({"at":101,"do":"task","target":"did:201","task":401},)"
             R"({"at":102,"do":"task","target":"did:201","task":401})",
             "step 5 (task): task 401 cannot start"},
        },
        Script);
}

}  // namespace
}  // namespace town::test
