/*
 * Runs query_simulated conditions, and some keyword conditions that read the game, against a town
 * whose contents are known exactly. The setup plays a short script to get a game, then adds
 * objects, one stored item and two running tasks. A test loads a condition from JSON, hands its
 * state a trigger and compares the count and the result. The numbers in the expectations are
 * counts of what the setup placed, so adding or removing an object there changes them. Replaced
 * services are held in scoped objects that put the old ones back.
 */
#include <gtest/gtest.h>

#include "content/ResourceManager.h"
#include "economy/tasks/TaskManager.h"
#include "gamestate/PlayerInventory.h"
#include "quests/ConditionFixture.h"
#include "quests/ConditionTypes.h"
#include "quests/QuerySimulatedCondition.h"
#include "support/LogCapture.h"
#include "support/NamedTasks.h"
#include "support/ScopedService.h"
#include "support/ScriptedCrafting.h"
#include "support/TestStates.h"
#include "support/TownScript.h"
#include "support/WorldBlueprints.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

// A demo-content town with small objects: three finished buildings of 101 and one under
// construction, a stored 101, residents of 7 (one in costume 512), a building of 40 holding
// finished crafts with 12 of resource 9, a wanderer of 300 that queries may not see, and the
// running tasks 55 (done) and 56 (running) of definitions the test supplies.
class QueryTown : public ::testing::Test {
  protected:
    void SetUp() override {
        // The script has a single step, which creates the game; everything after it needs that
        // game.
        script_ = std::make_unique<TownScript>(
            Dict(R"({"player":"p","files":{"game.json":"tests/gamestate/fixtures/game.json"},)"
                 R"("steps":[{"at":0,"do":"game"}]})"));
        script_->Run();
        game_ = &script_->TheGame();
        for (int i = 0; i < 3; ++i) Add(EntityType::BUILDING, 101, "b" + std::to_string(i));
        // Add has already marked the building as finished, so the activation time is put back to
        // 0, which counts as still under construction.
        Add(EntityType::BUILDING, 101, "unfinished")
            ->GetEntity<ActivatableDecorator>()
            ->SetActivated(0);
        Add(EntityType::RESIDENT, 7, "plain");
        Add(EntityType::RESIDENT, 7, "dressed")->GetEntity<ResidentEntity>()->SetCostumeDID(512);
        // Two resources are held so that a query for one must pick its own amount: 12 of resource
        // 9, not the 5 of resource 3 or the sum.
        Add(EntityType::BUILDING, 40, "crafter")
            ->GetEntity<BuildingEntity>()
            ->SetCraftRewards(Reward::FromDict(Dict(R"({"resources":{"9":12,"3":5}})")));
        // Add makes each object queryable, so this has to come after it.
        Add(EntityType::WANDERER, 300, "hidden")->SetSimulatedQueryable(false);
        // Goes into the inventory and not into the simulation, so it counts only in queries that
        // include the inventory.
        game_->inventory->AddItem(
            WorldBlueprints::Entity(BlueprintOf(EntityType::BUILDING, 101), "stored"),
            std::nullopt);

        // Names 55 and 56 only, which is why a query for task 57 finds no definition.
        namedTasks_.emplace(
            game_->services.tasks,
            std::make_unique<NamedTasks>(
                *game_, std::map<int32_t, std::string>{{55, "task 55"}, {56, "task 56"}}));
        // Read once, so both tasks are placed relative to the same moment.
        const uint64_t now = MVUtils::EpochTime();
        // Task 55 was due a second ago and is ready to collect; task 56 has ten minutes left, far
        // longer than the test takes.
        for (auto [did, completes] : {std::pair{55, now - 1}, std::pair{56, now + 600}}) {
            // Saved forms without a definition, each of a resident that is not in the town.
            auto saved = Dictionary::Create();
            saved->Set("did", did);
            // Gives 1055 and 1056, dids that no resident placed above has.
            saved->Set("source_did", 1000 + did);
            saved->Set("partner_did", -1);
            saved->Set("start_time", now - 10);
            saved->Set("complete_time", completes);
            game_->taskManager->AddActiveTask(*game_, std::make_shared<Task>(nullptr, saved, true),
                                              true);
        }
    }

    // Cached by did alone: the type counts only on the first call for a did, so one did must not
    // be used for two entity types.
    std::shared_ptr<town::Blueprint> BlueprintOf(EntityType type, int32_t did) {
        // The lookup inserts an empty entry for a new did, and the reference lets the next step
        // fill it in place.
        auto& blueprint = blueprints_[did];
        if (!blueprint)
            blueprint = WorldBlueprints::Make(type, did, WorldBlueprints::Machine({idle_}), idle_);
        return blueprint;
    }

    // Adds an object that queries can see and, if it can be activated, that is finished. Tests
    // change the returned object when they need an exception. The pointer is not owned by the
    // caller; the object lives on in the simulation.
    Simulated* Add(EntityType type, int32_t did, const std::string& id) {
        auto simulated =
            game_->simulation->CreateSimulated(WorldBlueprints::Entity(BlueprintOf(type, did), id),
                                               idle_.get(), platform::Vector2(0, 0));
        simulated->SetSimulatedQueryable(true);
        // Asked first so that residents and wanderers are left as they are. Any nonzero time would
        // do as a finished marker; SetUp uses 0 for the opposite.
        if (simulated->HasEntity<ActivatableDecorator>())
            simulated->GetEntity<ActivatableDecorator>()->SetActivated(1577836800);
        return simulated.get();
    }

    // The count a fresh state of the condition reaches on its first trigger, and its result.
    std::pair<uint32_t, ConditionResult> Run(const std::string& json) {
        // A new state for each call, so no count is carried from one query to the next.
        ConditionState state(Load(json));
        // The trigger only sets off the calculation; what is counted comes from the town.
        state.Recalculate(game_, Tap("any"));
        return {state.Count, state.Examine()};
    }

    std::unique_ptr<TownScript> script_;
    // Not owned; it refers to the game of script_.
    Game* game_ = nullptr;
    // Put back before the town goes.
    std::optional<ScopedService<TaskService>> namedTasks_;
    // One waiting state shared by all blueprints, as their machine's only state and as the state
    // objects start in.
    StateActionPtr idle_ = std::make_shared<WaitingState>("idle");
    std::map<int32_t, std::shared_ptr<town::Blueprint>> blueprints_;
};

// A query without a craft reward counts 1 when its conditions hold and 0 when not. With a craft
// reward it counts the amount held.
TEST_F(QueryTown, QueriesCountTheTownAsItIs) {
    // Read from the game, so the resource rows do not depend on the starting balance in the demo
    // content.
    const int32_t coins = game_->resourceManager->Query(3);
    struct Row {
        std::string query;
        uint32_t count;
    };
    // Four buildings of 101 stand in the town: three finished and one not. So at least 4 holds and
    // at least 5 fails until the stored one is added. Only include_inventory 1 adds it; with 2 the
    // total stays at 4. Counting complete buildings only leaves 3.
    const std::vector<Row> rows = {
        {R"("simulated_id":101,"instance_count":{"operator":">=","roperand":4})", 1},
        {R"("simulated_id":101,"instance_count":{"operator":">=","roperand":5})", 0},
        {R"("simulated_id":101,"include_inventory":1,"instance_count":{"operator":">=","roperand":5})",
         1},
        {R"("simulated_id":101,"include_inventory":2,"instance_count":{"operator":">=","roperand":5})",
         0},
        {R"("simulated_id":101,"complete_buildings_only":true,"instance_count":3)", 1},
        {R"("simulated_id":101,"complete_buildings_only":true,"instance_count":4)", 0},
        {R"("simulated_id":999)", 1},  // nothing asked: passes even without such an object
        {R"("simulated_id":7,"costume_id":512)", 1},
        {R"("simulated_id":7,"costume_id":513)", 0},
        {R"("simulated_id":7,"costume_id":{"operator":">","roperand":500})", 1},
        {R"("simulated_id":101,"costume_id":512)", 0},  // buildings wear nothing
        {R"("simulated_id":40,"count":20,"craft_reward":{"resource_id":9})", 12},
        {R"("simulated_id":40,"craft_reward":{"resource_id":8})", 0},
        {R"("simulated_id":7,"craft_reward":{"resource_id":9})", 0},  // residents hold no crafts
        {R"("simulated_guid":"b1","instance_count":1)", 1},
        {R"("simulated_guid":"hidden","instance_count":0)", 1},  // not queryable: no candidate
        {R"("simulated_guid":"unfinished","complete_buildings_only":true,"instance_count":0)", 1},
        {R"("simulated_guid":"stored","include_inventory":1,"instance_count":1)", 1},
        {R"("task_id":55)", 1},
        {R"("task_id":55,"ready_to_collect":1)", 1},
        {R"("task_id":56,"ready_to_collect":1)", 0},
        {R"("task_id":57)", 0},  // no such definition
        {R"("task_id":56,"task_count":0)", 0},
        {R"("resource_id":3,"instance_count":)" + std::to_string(coins), 1},
        {R"("resource_id":3,"instance_count":{"operator":">=","roperand":)" +
             std::to_string(coins + 1) + "}",
         0},
        {R"("resource_id":77,"instance_count":0)", 1},  // unknown resource: 0
        {R"("resource_id":3,"costume_id":512)", 0},     // no candidate in a resource query
    };
    for (const Row& row : rows) {
        const std::string json = R"({"type":"query_simulated","id":1,)" + row.query + "}";
        const auto [count, result] = Run(json);
        EXPECT_EQ(count, row.count) << json;
        // The needed count is 20 in the one row that says so and 1 elsewhere. That row reaches 12
        // and so stays undecided, although its query found something.
        EXPECT_EQ(result, count >= (json.find("\"count\":20") != std::string::npos ? 20u : 1u)
                              ? ConditionResult::PASS
                              : ConditionResult::UNDECIDED)
            << json;
    }
    // A building asked for a costume is not given a resident decorator by the query.
    Simulated* building = game_->simulation->FindSimulated(Identity("b0"));
    // The result is ignored here; the query is run for what it might do to the building.
    Run(R"({"type":"query_simulated","id":1,"simulated_id":101,"costume_id":512})");
    EXPECT_FALSE(building->HasEntity<ResidentEntity>());
    Simulated* resident = game_->simulation->FindSimulated(Identity("plain"));
    // The same check the other way round: asking a resident for crafts must not turn it into a
    // building.
    Run(R"({"type":"query_simulated","id":1,"simulated_id":7,"craft_reward":{"resource_id":9}})");
    EXPECT_FALSE(resident->HasEntity<BuildingEntity>());
}

// An instance_count of 0 would be met by finding nothing, so this also shows that a missing finder
// is not treated as an empty result.
TEST_F(QueryTown, AQueryWithoutAFinderIsLoggedOnceAndNeverPasses) {
    LogCapture log;
    ConditionState state(Load(R"({"type":"query_simulated","id":6,"instance_count":0})"));
    // Repeated so that a message written on every calculation would appear three times.
    for (int i = 0; i < 3; ++i) state.Recalculate(game_, Tap("any"));
    EXPECT_EQ(state.Examine(), ConditionResult::UNDECIDED);
    const std::string errors = LogCapture::ErrorLog();
    const std::string message =
        "Not enough information to find a simulated to query. Requires either "
        "'simulated_guid' or 'simulated_id' or 'task_id'\nData=[Dictionary Debug View]";
    // Must stop the test on failure: if the message is absent, npos + 1 wraps to 0 and the next
    // search would start again from the beginning.
    ASSERT_NE(errors.find(message), std::string::npos) << errors;
    // Searching from one past the first hit finds nothing, so the message was logged exactly once.
    EXPECT_EQ(errors.find(message, errors.find(message) + 1), std::string::npos);
}

// Only some properties are written. The ids used to find the object, ready_to_collect and
// include_inventory do not appear, so this form alone does not rebuild the condition.
TEST_F(QueryTown, TheSavedFormHoldsTheRegisteredPropertiesAsText) {
    auto query = std::dynamic_pointer_cast<const QuerySimulatedCondition>(
        Load(R"({"type":"query_simulated","id":2,"task_id":55,"ready_to_collect":1})"));
    EXPECT_TRUE(query->IsExpensiveToCalculate());
    EXPECT_EQ(query->Description(game_), "");
    // task_count appears as "1" although the input did not give it, so the default is written too.
    EXPECT_EQ(Json::Write(Value(query->ToDict())),
              R"({"type":"query_simulated","id":2,"count":1,"task_count":"1"})");
    auto objects = std::dynamic_pointer_cast<const QuerySimulatedCondition>(
        Load(R"({"type":"query_simulated","id":3,"simulated_id":7,"include_inventory":1,)"
             R"("instance_count":{"operator":">=","roperand":3},"costume_id":512,)"
             R"("craft_reward":{"resource_id":9}})"));
    // Values become text: the comparison turns into ">= 3", and the reward becomes JSON inside a
    // string. The order is fixed and differs from the input, where costume_id came before
    // craft_reward.
    EXPECT_EQ(Json::Write(Value(objects->ToDict())),
              R"({"type":"query_simulated","id":3,"count":1,"instance_count":">= 3",)"
              R"("craft_reward":"{\"resource_id\":9}","costume_id":"512"})");
}

// A restored query runs once on hydration and adds its amount to the restored count.
TEST_F(QueryTown, HydrationRunsTheQueryOnce) {
    ConditionState state(Load(R"({"type":"query_simulated","id":4,"count":20,"simulated_id":40,)"
                              R"("craft_reward":{"resource_id":9}})"));
    // The id 4 listed three times restores a count of 3.
    state.Hydrate(ConditionalProgress(std::make_shared<ConditionalProgress::IdList>(
                      ConditionalProgress::IdList{4, 4, 4})),
                  game_);
    // 3 restored plus the 12 crafts held makes 15. A second run would give 27 and pass the 20
    // needed.
    EXPECT_EQ(state.Count, 15u);
    EXPECT_EQ(state.Examine(), ConditionResult::UNDECIDED);
}

// Keyword conditions that read the game: the exists id, the balance and unlocked recipes.
TEST_F(QueryTown, KeywordConditionsThatReadTheGame) {
    // The wanderer from the setup is hidden from queries, so a second one of the same did is added
    // that they may see.
    Add(EntityType::WANDERER, 300, "w2");
    ConditionState tap(
        Load(R"({"type":"tap_wanderer","id":4,"simulated_id":300,"simulated_exists":300})"));
    // The trigger has to match simulated_id, while simulated_exists is looked up in the town.
    tap.Recalculate(game_, Fire("TapWandererAction", R"({"simulated_id":300})"));
    EXPECT_EQ(tap.Examine(), ConditionResult::PASS);

    const int32_t coins = game_->resourceManager->Query(3);
    struct Row {
        std::string condition;
        ConditionResult result;
    };
    // Built around the current balance: the exact amount passes, one more does not, and "greater
    // than one less" passes again. Resource 77 fails although a balance of 0 would fit, as the
    // trigger carries only resource 3.
    const std::vector<Row> rows = {
        {R"("resource_id":3,"balance":)" + std::to_string(coins), ConditionResult::PASS},
        {R"("resource_id":3,"balance":)" + std::to_string(coins + 1), ConditionResult::UNDECIDED},
        {R"("resource_id":3,"balance":{"operator":">","roperand":)" + std::to_string(coins - 1) +
             "}",
         ConditionResult::PASS},
        {R"("resource_id":77,"balance":0)", ConditionResult::UNDECIDED},  // carries no 77
    };
    for (const Row& row : rows) {
        // The balance is the holding now; the trigger only has to carry the resource.
        ConditionState state(Load(R"({"type":"update_resource","id":1,)" + row.condition + "}"));
        state.Recalculate(game_, Fire("UpdateResource", R"({"resource_amounts":{"3":1}})"));
        EXPECT_EQ(state.Examine(), row.result) << row.condition;
    }
    // Here the trigger does carry 77, so the balance of 0 is what gets tested. With a needed count
    // of 2, one match shows as a count of 1.
    ConditionState unknown(
        Load(R"({"type":"feed_unit","id":1,"count":2,"resource_id":77,"balance":0})"));
    unknown.Recalculate(game_, Fire("FeedUnitAction", R"({"resource_amounts":{"77":1}})"));
    EXPECT_EQ(unknown.Count, 1u);  // an unknown resource holds 0

    // Captured by reference in the answers below, so flipping it changes what the crafting service
    // says without replacing the service. It is declared first so that it outlives them.
    bool unlocked = false;
    const ScopedService<CraftingService> recipes(
        game_->services.crafting,
        std::make_unique<ScriptedCrafting>(
            *game_, ScriptedCrafting::Answers{
                        [&unlocked](int32_t id) { return unlocked && id == 42; }, std::nullopt}));
    ConditionState recipe(
        Load(R"({"type":"got_unlockable","id":1,"unlockable_type":"recipe","unlockable_id":42})"));
    // The recipe is still locked, so the trigger adds nothing.
    recipe.Recalculate(game_, Fire("reevaluate"));
    EXPECT_EQ(recipe.Examine(), ConditionResult::UNDECIDED);
    unlocked = true;
    // The same state is used again: an earlier miss does not stop it from passing once the recipe
    // is unlocked.
    recipe.Recalculate(game_, Fire("reevaluate"));
    EXPECT_EQ(recipe.Examine(), ConditionResult::PASS);

    // Subjects of unknown definitions fall back to the text without a game.
    for (const char* json : {R"({"type":"complete_quest","id":1,"quest_id":7})",
                             R"({"type":"task_complete","id":1,"task_id":7})",
                             R"({"type":"change_costume","id":1,"costume_id":7})"})
        EXPECT_EQ(std::dynamic_pointer_cast<const MatchableCondition>(Load(json))
                      ->Matchers()[0]
                      ->DescribeSubject(game_),
                  "did 7");
    // Task 55 is one the setup named, so its name is shown in place of the did.
    EXPECT_EQ(std::dynamic_pointer_cast<const MatchableCondition>(
                  Load(R"({"type":"task_complete","id":1,"task_id":55})"))
                  ->Matchers()[0]
                  ->DescribeSubject(game_),
              "task 55");
    // A guid found in the town is shown by the name of its blueprint, not by the guid.
    EXPECT_EQ(std::dynamic_pointer_cast<const MatchableCondition>(
                  Load(R"({"type":"move","id":1,"simulated_guid":"b1"})"))
                  ->Matchers()[0]
                  ->DescribeSubject(game_),
              "test_101");
    // A guid that is not in the town is put into a fallback text instead.
    EXPECT_EQ(std::dynamic_pointer_cast<const MatchableCondition>(
                  Load(R"({"type":"move","id":1,"simulated_guid":"nobody"})"))
                  ->Matchers()[0]
                  ->DescribeSubject(game_),
              "simulated with id nobody");
    // An unknown resource gives empty text, unlike the quests, tasks and costumes above, which
    // fall back to their did.
    EXPECT_EQ(std::dynamic_pointer_cast<const MatchableCondition>(
                  Load(R"({"type":"update_resource","id":1,"resource_id":77})"))
                  ->Matchers()[0]
                  ->DescribeSubject(game_),
              "");
}

}  // namespace
}  // namespace town::test
