/*
 * Runs each JSON script of the gamestate scripts folder as a test and adds tests that look inside
 * the game once a script is done. A TownScript comes from a file or from a parsed dictionary,
 * Run() carries out its steps, and TheGame() then gives the game to inspect. The order matters: a
 * game exists only after a "game" step has run, and a step that needs one before that throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Json.h"
#include "foundation/List.h"
#include "gamestate/Player.h"
#include "gamestate/actions/PurchaseCraftingSlotAction.h"
#include "guidance/SessionActionManager.h"
#include "platform/services/FileSystem.h"
#include "quests/QuestManager.h"
#include "services/store/NotificationManager.h"
#include "support/ScriptSuite.h"
#include "support/SimulatedKeys.h"
#include "support/TownScript.h"
#include "world/simulation/KindBlueprints.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityCtor.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town::test {
namespace {

// Every script of this subsystem runs as a test of its own.
class GamestateScriptTest : public ::testing::TestWithParam<std::string> {};

// Loading is inside the check as well, so a script that can't be loaded fails under its own test
// name, just like one whose steps throw.
TEST_P(GamestateScriptTest, Runs) { EXPECT_NO_THROW(TownScript::Load(GetParam()).Run()); }

INSTANTIATE_TEST_SUITE_P(Scripts, GamestateScriptTest,
                         ::testing::ValuesIn(ScriptsIn("tests/gamestate/scripts")), ScriptTestName);

// With the action file on, the same records are logged a line each, in order, and not
// confirmed.
TEST(TownScriptTest, FirstPurchasesWithTheActionFile) {
    TownScript script = TownScript::Load("tests/gamestate/scripts/first_purchases.json");
    script.Script()->Set("action_file", true);
    ListPtr steps = List::Create();
    // Drops the script's own "expect" steps and keeps the others in their order, so this run is
    // judged by the checks below alone.
    for (const Value& step : *script.Script()->Get("steps").AsList())
        if (step.AsDictionary()->Get("do").AsString() != "expect") steps->Add(step);
    script.Script()->Set("steps", steps);
    script.Run();
    // A file that can't be read becomes an empty text, which leaves the list of types empty and
    // fails the comparison below.
    const std::string text = platform::FileSystem::ReadAllText(
                                 *Player::PlayerCacheFile(script.PlayerId(), "actions.json"))
                                 .value_or("");
    std::vector<std::string> types;
    size_t start = 0;
    // After each round start stands just past the last line feed found. Text after the final line
    // feed is not parsed and leaves start short of the size: "a\nb" would end with start 2 and
    // size 3.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        types.push_back(
            Json::Parse(text.substr(start, end - start)).AsDictionary()->Get("type").AsString());
    EXPECT_EQ(types, (std::vector<std::string>{"pr", "ub", "uf", "bt"}));
    EXPECT_EQ(start, text.size());  // every line ends in a line feed
    EXPECT_EQ(Json::Write(script.TheGame().LastAction()), "null");
    EXPECT_EQ(script.TheGame().actionBuffer->GetAllUnackedActions().size(), 4u);  // read back
}

// Over the demo content's managers, triggers reach quests, notifications and guidance in order.
TEST(TestTownTest, TriggersReachTheThreeManagersInOrder) {
    TownScript script(
        Json::Parse(R"({"player":"p","files":{"game.json":"tests/gamestate/fixtures/game.json"},)"
                    R"("steps":[{"at":0,"do":"game"}]})")
            .AsDictionary());
    script.Run();
    Game& game = script.TheGame();
    const auto& observers = game.triggerRouter->Observers();
    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(observers.size(), 4u);  // the three, then the test's recording observer
    EXPECT_EQ(observers[0], game.questManager);
    EXPECT_EQ(observers[1], game.notificationManager);
    EXPECT_EQ(observers[2], game.sessionActionManager);
    EXPECT_EQ(game.questManager->DialogManager(), game.dialogPackageManager.get());
}

// Replaying "pcs" adds a slot to the building in the world; the record's count is only saved.
TEST(TestTownTest, CraftingSlotReplayAddsASlotToTheBuildingInTheWorld) {
    TownScript script(
        Json::Parse(R"({"player":"p","files":{"game.json":"tests/gamestate/fixtures/game.json"},)"
                    R"("steps":[{"at":0,"do":"game"}]})")
            .AsDictionary());
    script.Run();
    Game& game = script.TheGame();
    ASSERT_NE(game.simulation, nullptr);
    std::shared_ptr<Blueprint> blueprint = KindBlueprints::Building();
    AddSimulatedKeys(blueprint->Invariable());
    EntityPtr entity = EntityCtor(blueprint).Create(Identity("b1"));
    game.simulation->CreateSimulated(entity, nullptr, platform::Vector2(0, 0));
    std::shared_ptr<BuildingEntity> building = entity->GetDecorator<BuildingEntity>();
    ASSERT_NE(building, nullptr);
    building->SetSlots(2);

    // The building has 2 slots and the record carries 7. The replay gives 2 + 1 = 3, so the 7 has
    // no part in the result.
    PurchaseCraftingSlotAction(Identity("b1"), nullptr, 7).Apply(game, 0);
    EXPECT_EQ(building->Slots(), 3);
}

TEST(TownScriptTest, AFailingStepNamesItself) {
    TownScript script(Json::Parse(R"({"steps":[{"at":0,"do":"save"}]})").AsDictionary());
    try {
        script.Run();
        // Reached only when Run() returns normally. The message expected below counts steps from 1
        // and puts the step's "do" in brackets.
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "step 1 (save): no game yet (run \"game\")");
    }
}

}  // namespace
}  // namespace town::test
