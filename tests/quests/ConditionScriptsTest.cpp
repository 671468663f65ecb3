/*
 * Runs JSON scripts against a game and checks how conditions progress on the triggers that the
 * game itself raises. RegisterConditionVerbs adds the script steps and has to run before a script
 * does. The "condition" step stores a named state in a ConditionWatcher, which sits in the game's
 * trigger router and recalculates its states on each routed trigger; the "expect" step later reads
 * the state back by name. Expectations report a mismatch by throwing, so a script passes when Run
 * returns normally. Auto quest prompts are kept in static members of QuestDefinition, outside any
 * one game.
 */
#include <gtest/gtest.h>

#include <map>

#include "content/Cost.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/actions/PurchaseResourcesAction.h"
#include "platform/services/FileSystem.h"
#include "quests/ConditionFactory.h"
#include "quests/ConditionState.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "support/ScriptSuite.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

// The condition states a script watches, each fed every trigger the game routes.
class ConditionWatcher : public ITriggerObserver {
  public:
    // Whether a state changed is ignored here, because scripts look at the outcome later. Passing
    // the game lets conditions read it while they evaluate, unlike the unit tests that pass null.
    void ProcessTrigger(const TriggerPtr& trigger, Game& game) override {
        for (auto& [name, state] : states) state->Recalculate(&game, trigger);
    }
    // Keyed by the "as" name of the script step that made the state.
    std::map<std::string, std::unique_ptr<ConditionState>> states;
};

// Finds the game's watcher or adds one, so the steps of a script share the same states. The
// router's observer list keeps it alive, so the returned reference is good while the watcher stays
// in that list.
ConditionWatcher& WatcherOf(Game& game) {
    for (const auto& observer : game.triggerRouter->Observers())
        if (auto watcher = std::dynamic_pointer_cast<ConditionWatcher>(observer)) return *watcher;
    auto watcher = std::make_shared<ConditionWatcher>();
    game.triggerRouter->Observers().push_back(watcher);
    return *watcher;
}

// "condition" {condition (its JSON), as}: a state of it, watched from now on.
// "buy" {price, resources}: what the store does when premium currency buys resources: the
// amounts change (raising their triggers), then the purchase is recorded.
// "expect" {condition, result, count (optional)}: the watched state's result and count.
// "expect" {prompt (10002 intro or 10003 outro), did, value}: the auto quest's stored prompt.
void RegisterConditionVerbs() {
    TownScript::AddVerb("condition", [](TownScript& script, const DictPtr& step) {
        ConditionPtr condition = ConditionFactory::FromDict(MVUtils::LoadDict(step, "condition"));
        // FromDict answers an unknown keyword with null instead of throwing, so the step has to
        // turn that into a failure. Malformed data has already thrown by this point.
        if (!condition) throw ArgumentException("not a condition");
        const std::string name = MVUtils::LoadString(step, "as").value_or("");
        // The state starts with no progress and does not see earlier triggers. Using a name again
        // replaces the state and starts its count over.
        WatcherOf(script.TheGame()).states[name] = std::make_unique<ConditionState>(condition);
        return true;
    });
    TownScript::AddVerb("buy", [](TownScript& script, const DictPtr& step) {
        Game& game = script.TheGame();
        const int32_t price = MVUtils::LoadInt(step, "price");
        CostPtr resources = Cost::FromDict(MVUtils::LoadDict(step, "resources"));
        game.resourceManager->PurchaseResourcesWithHardCurrency(price, resources, game);
        // The action takes the same price and resources as the call above, so the record matches
        // the purchase that was made.
        game.ModifyGameState(
            std::make_shared<PurchaseResourcesAction>(Identity(), price, resources));
        return true;
    });
    TownScript::AddExpectation("condition", [](TownScript& script, const DictPtr& step) {
        const std::string name = MVUtils::LoadString(step, "condition").value_or("");
        auto& states = WatcherOf(script.TheGame()).states;
        auto it = states.find(name);
        // A misspelt name in a script is an error of its own and is not mistaken for a condition
        // that has made no progress.
        if (it == states.end()) throw KeyNotFoundException("no condition " + name);
        const std::string result = ConditionResultName(it->second->Examine());
        const std::string expected = MVUtils::LoadString(step, "result").value_or("");
        if (result != expected)
            throw std::runtime_error("condition " + name + " is " + result + ", not " + expected);
        // A step that gives no count checks the result alone. A count of 0 is still compared,
        // because the test is whether the key could be loaded, not whether its value is nonzero.
        if (const std::optional<uint32_t> count = MVUtils::TryLoadUint(step, "count"))
            if (*count != it->second->Count)
                throw std::runtime_error("condition " + name + " counted " +
                                         std::to_string(it->second->Count) + ", not " +
                                         std::to_string(*count));
        return true;
    });
    TownScript::AddExpectation("prompt", [](TownScript&, const DictPtr& step) {
        // The start dialog's number selects the intro prompts; every other number falls through to
        // the completion prompts.
        const bool intro =
            MVUtils::LoadUint(step, "prompt") == QuestDefinition::AUTO_QUEST_START_DIALOG;
        const uint32_t did = MVUtils::LoadUint(step, "did");
        const auto& prompts =
            intro ? QuestDefinition::StartInputPrompts : QuestDefinition::CompleteInputPrompts;
        auto it = prompts.find(did);
        // The bare word none is not JSON, so it can equal no written value: a missing prompt fails
        // whatever the step expects, and the message shows why.
        const std::string actual = it == prompts.end() ? "none" : Json::Write(Value(it->second));
        const std::string expected = Json::Write(step->Get("value"));
        if (actual != expected)
            throw std::runtime_error("prompt of " + std::to_string(did) + " is " + actual +
                                     ", not " + expected);
        return true;
    });
}

class ConditionScriptTest : public ::testing::TestWithParam<std::string> {
  protected:
    // Runs before each script, so the same names are registered repeatedly in one process, and
    // AddVerb and AddExpectation have to accept that.
    void SetUp() override { RegisterConditionVerbs(); }
};

// One test per script path. Any exception fails it, whether it comes from an expectation or from a
// step that could not run.
TEST_P(ConditionScriptTest, Runs) { EXPECT_NO_THROW(TownScript::Load(GetParam()).Run()); }

INSTANTIATE_TEST_SUITE_P(Scripts, ConditionScriptTest,
                         ::testing::ValuesIn(ScriptsIn("tests/quests/scripts")), ScriptTestName);

// A failed expectation names the condition and what it found.
TEST(ConditionScriptTest, AMissedExpectationSaysWhatTheConditionIs) {
    // Plain TEST cases do not go through the fixture's SetUp, so the verbs are registered by hand.
    RegisterConditionVerbs();
    // No tap comes between making the condition and expecting PASS, so the third step has to fail
    // with the state still UNINITIALIZED. Steps are numbered from one in the message.
    TownScript script(
        Json::Parse(R"({"player":"p","files":{"game.json":"tests/gamestate/fixtures/game.json"},)"
                    R"("steps":[{"at":0,"do":"game"},)"
                    R"({"do":"condition","as":"tap","condition":{"type":"button_tap","id":1}},)"
                    R"({"do":"expect","condition":"tap","result":"PASS"}]})")
            .AsDictionary());
    try {
        script.Run();
        // Reached when Run returns without throwing, which would mean that the missed expectation
        // went unreported.
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "step 3 (expect): condition tap is UNINITIALIZED, not PASS");
    }
}

// The reload itself rebuilds the newest auto quest's prompts from the saved definition.
TEST(ConditionScriptTest, AReloadRebuildsTheAutoQuestPrompts) {
    RegisterConditionVerbs();
    TownScript script = TownScript::Load("tests/quests/scripts/auto_quest.json");
    // Drops the script's own reloads and its prompt checks, so that the one reload under test is
    // the LoadGame call below. The kept steps go into a new list that is swapped in after the
    // loop, so the list being read does not change.
    ListPtr steps = List::Create();
    for (const Value& step : *script.Script()->Get("steps").AsList())
        if (step.AsDictionary()->Get("do").AsString() != "reload" &&
            !step.AsDictionary()->ContainsKey("prompt"))
            steps->Add(step);
    script.Script()->Set("steps", steps);
    script.Run();
    // These members are static and still hold what the run put there. Clearing them before the
    // load means that whatever is found afterwards was rebuilt by the load.
    QuestDefinition::StartInputPrompts.clear();
    QuestDefinition::CompleteInputPrompts.clear();
    QuestDefinition::LastAutoQuestId = 0;
    script.Town().LoadGame(script.PlayerId());
    EXPECT_EQ(QuestDefinition::LastAutoQuestId, 500001u);
    // The intro map is checked just for the key. For the outro map, at() throws if the entry is
    // missing, which fails the test as well.
    ASSERT_TRUE(QuestDefinition::StartInputPrompts.contains(500001));
    EXPECT_EQ(Json::Write(Value(QuestDefinition::CompleteInputPrompts.at(500001))),
              R"({"type":"character","character_icon":"portrait_auto_quest",)"
              R"("text":"Thank you! That smells wonderful."})");
    ASSERT_NE(script.TheGame().questManager->GetQuestDefinition(500001), nullptr);
}

}  // namespace
}  // namespace town::test
