// The task records on the demo town: their saved forms, their confirmation into farm
// "tasks_v2" and their replay onto the task manager, the upgrade a task drives, and a task
// collection paying its reward once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/tasks/TaskCompleteAction.h"
#include "economy/tasks/TaskManager.h"
#include "economy/tasks/TaskRushAction.h"
#include "economy/tasks/TaskStartAction.h"
#include "economy/tasks/TaskUpdateAction.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gamestate/actions/CollectMatchBonusAction.h"
#include "platform/services/FileSystem.h"
#include "support/TestTown.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

using platform::LogLevel;
using Action = PersistedActionBuffer::PersistedAction;

constexpr uint64_t T = 1577836800;  // the town's clock: 2020-01-01

DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }

// The saved form of a running demo task: the gardener (201) stands at the house for 300 s
// from T; the json's keys go over these.
DictPtr Saved(const std::string& json = "{}") {
    DictPtr data = Dict(R"({"did":401,"source_did":201,"target_did":10,"partner_did":-1,
        "micro_event_did":-1,"active_quest_did":-1,"quest_unlock_did":-1,"min_level":1,
        "target_type":"building","source_unit_required_costume":-1,
        "partner_unit_required_costume":-1,"task_type":2,"quest_relock_did":-1,
        "quest_re_unlock_did":-1,"upgrade_building_did":-1,"start_time":1577836800,
        "complete_time":1577837100,"target_id":"house"})");
    const DictPtr overrides = Dict(json);
    for (const auto& [key, value] : *overrides) data->Set(key, value);
    return data;
}

// A task made from its saved form alone, as the records read it.
TaskPtr TaskOf(const std::string& json = "{}") {
    return std::make_shared<Task>(nullptr, Saved(json), true);
}

RewardPtr Coins(int32_t amount) {
    return Reward::FromDict(Dict(R"({"resources":{"3":)" + std::to_string(amount) + "}}"));
}

// The demo town (coins 500) with the gardener's house and the baker's bakery placed, each with
// its saved entry, and the gardener and baker in the world.
class TaskRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        town_ = std::make_unique<TestTown>();
        platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + "tasks");
        platform::FileSystem::WriteFileAtomic(
            *Player::PlayerCacheFile("tasks", "game.json"),
            *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                               "/tests/economy/fixtures/task_game.json"));
        game_ = &town_->LoadGame("tasks");
        struct Placed {
            const char* label;
            int32_t did;
            float x;
            int32_t resident;
        };
        for (const Placed& p : {Placed{"house", 10, 5, 201}, Placed{"bakery", 20, 9, 202}}) {
            const Identity id(p.label);
            EntityPtr entity = game_->entities->Create(EntityType::BUILDING, p.did, &id, true);
            entity->GetDecorator<ErectableDecorator>()->SetErectionCompleteTime(T - 100);
            auto building = game_->services.worldObjects->LoadBuilding(
                entity, *game_->simulation, platform::Vector2(p.x, 6), false, T);
            building->GetEntity<ActivatableDecorator>()->SetActivated(T - 100);
            ASSERT_NE(Simulated::Building::TryAddResident(*game_->simulation, *building, p.resident,
                                                          std::nullopt),
                      nullptr);
            Farm()
                ->Get("buildings")
                .AsList()
                ->Add(Dict(R"({"label":")" + std::string(p.label) + R"(","did":)" +
                           std::to_string(p.did) + R"(,"upgrade_level":0})"));
        }
    }

    Game& game() { return *game_; }
    TaskManager& tasks() { return *game_->taskManager; }
    DictPtr Farm() { return game_->gameState->Get("farm").AsDictionary(); }
    std::string SavedKey(const char* key) {
        const Value* value = Farm()->Find(key);
        return value ? Json::Write(*value) : "<absent>";
    }
    int64_t SavedCoins() {
        for (const Value& entry : Farm()->Get("resources").AsList()->Items()) {
            const DictPtr resource = entry.AsDictionary();
            if (MVUtils::LoadInt(resource, "did") == 3)
                return MVUtils::LoadInt(resource, "amount_earned") -
                       MVUtils::LoadInt(resource, "amount_spent");
        }
        return -1;
    }
    Simulated* Object(const char* label) {
        return game_->simulation->FindSimulated(Identity(label));
    }
    Simulated& Resident(int32_t did) {
        return *game_->simulation->FindSimulated(std::optional<int32_t>(did));
    }
    std::vector<std::string>& Triggers() { return town_->Observer().types; }
    // Reads the record back from its saved line and replays it as a game load does.
    void Replay(const Action& action) {
        const std::shared_ptr<Action> read =
            Action::FromDict(Dict(Json::Write(Value(action.ToDict()))));
        ASSERT_NE(read, nullptr);
        read->Apply(game(), MVUtils::EpochTime());
        read->Confirm(game().gameState);
    }

    std::unique_ptr<TestTown> town_;
    Game* game_ = nullptr;
};

TEST_F(TaskRecordsTest, SavedFormsAreExactAndReadBack) {
    const std::string task = Json::Write(Value(Saved()));
    const std::string drop = R"("entityId":"u1","definitionId":201,"simType":"resident")";
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Action>()> record;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"tsa", [] { return std::make_shared<TaskStartAction>(TaskOf()); },
         R"({"ts":0,"type":"tsa","target":"00000000-0000-0000-0000-000000000000","tag":null,)"
         R"("task_invariable":)" +
             task + "}"},
        {"tua", [] { return std::make_shared<TaskUpdateAction>(TaskOf()); },
         R"({"ts":0,"type":"tua","target":"00000000-0000-0000-0000-000000000000","tag":null,)"
         R"("task_invariable":)" +
             task + "}"},
        {"tca with a drop",
         [] {
             auto record =
                 std::make_shared<TaskCompleteAction>(Identity("u1"), TaskOf(), Coins(15), 3);
             record->DropTargetDataFromDict(Dict(
                 R"({"entityId":"u1","definitionId":201,"simType":"resident","dropID":"d1"})"));
             return record;
         },
         R"({"ts":0,"type":"tca","target":"u1","tag":null,"task_invariable":)" + task +
             R"(,"reward":)" + Json::Write(Value(Coins(15)->ToDict())) +
             R"(,"task_completion_count":3,)" + drop + R"(,"dropID":"d1"})"},
        {"tra",
         [] {
             return std::make_shared<TaskRushAction>(TaskOf(), Cost::FromDict(Dict(R"({"2":4})")));
         },
         R"({"ts":0,"type":"tra","target":"00000000-0000-0000-0000-000000000000","tag":null,)"
         R"("task_invariable":)" +
             task + R"(,"cost":{"2":4}})"},
        {"tra free", [] { return std::make_shared<TaskRushAction>(TaskOf(), nullptr); },
         R"({"ts":0,"type":"tra","target":"00000000-0000-0000-0000-000000000000","tag":null,)"
         R"("task_invariable":)" +
             task + R"(,"cost":{}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Json::Write(Value(c.record()->ToDict())), c.expected);
        const std::shared_ptr<Action> back = Action::FromDict(Dict(c.expected));
        ASSERT_TRUE(back);
        EXPECT_EQ(Json::Write(Value(back->ToDict())), c.expected);
    }

    // A start read back yields the recorded start, complete and target.
    auto read =
        std::dynamic_pointer_cast<TaskStartAction>(Action::FromDict(Dict(cases[0].expected)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetTask()->m_ulStartTime, T);
    EXPECT_EQ(read->GetTask()->m_ulCompleteTime, T + 300);
    EXPECT_EQ(read->GetTask()->m_pTargetIdentity, Identity("house"));
    // A completion without a count reads 0; without its reward it cannot be read.
    DictPtr noCount = Dict(cases[2].expected);
    noCount->Remove("task_completion_count");
    EXPECT_EQ(std::dynamic_pointer_cast<TaskCompleteAction>(Action::FromDict(noCount))
                  ->TaskCompletionCount(),
              0);
    for (const auto& [code, key] : std::vector<std::pair<int, const char*>>{
             {0, "task_invariable"}, {2, "reward"}, {3, "cost"}}) {
        DictPtr lacking = Dict(cases[code].expected);
        lacking->Remove(key);
        EXPECT_ANY_THROW(Action::FromDict(lacking)) << key;
    }
}

TEST_F(TaskRecordsTest, AStartIsSavedRaisesItsTriggerAndReplaysOntoTheManager) {
    auto start = std::make_shared<TaskStartAction>(TaskOf());
    const TriggerPtr trigger = start->CreateTrigger(Dictionary::Create());
    EXPECT_EQ(trigger->Type(), "TaskStartAction");
    EXPECT_EQ(Json::Write(Value(trigger->Data())),
              R"({"simulated_guid":null,"simulated_id":0,"simulated_type":null,"task_id":401})");
    const auto built = std::static_pointer_cast<Trigger>(trigger);
    EXPECT_FALSE(built->Target());
    EXPECT_FALSE(built->DropID());

    game().ModifyGameState(start);
    EXPECT_EQ(SavedKey("tasks_v2"), "[" + Json::Write(Value(Saved())) + "]");
    EXPECT_EQ(Triggers().back(), "TaskStartAction");

    Replay(*start);
    const TaskPtr running = tasks().GetActiveTask(401);
    ASSERT_TRUE(running);
    EXPECT_EQ(running->m_ulCompleteTime, T + 300);
    EXPECT_EQ(running->m_pTargetIdentity, Identity("house"));
    // The gardener is busy now: a second start of his leaves the manager as it was.
    Replay(TaskStartAction(TaskOf(R"({"did":402})")));
    EXPECT_FALSE(tasks().IsTaskActive(402));
    EXPECT_EQ(tasks().GetActiveTask(401), running);
}

TEST_F(TaskRecordsTest, AnUpgradeTaskStartChainsOneUpgradeStart) {
    auto erectable = Object("bakery")->GetEntity<ErectableDecorator>();
    game().ModifyGameState(
        std::make_shared<TaskStartAction>(TaskOf(R"({"upgrade_building_did":20})")));
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"UpgradeStartAction", "TaskStartAction"}));
    EXPECT_EQ(Farm()->Get("tasks_v2").AsList()->Count(), 1u);
    ASSERT_TRUE(erectable->UpgradeCompleteTime());
    EXPECT_EQ(
        Json::Write(
            Farm()->Get("buildings").AsList()->Get(1).AsDictionary()->Get("upgrade_finish_time")),
        std::to_string(*erectable->UpgradeCompleteTime()));

    // Naming a building that is not in the town: the line, no upgrade, the start saved.
    Triggers().clear();
    LogCapture log;
    game().ModifyGameState(
        std::make_shared<TaskStartAction>(TaskOf(R"({"did":402,"upgrade_building_did":77})")));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Task 402: upgrade building 77 is not in the town"));
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"TaskStartAction"}));
    EXPECT_EQ(Farm()->Get("tasks_v2").AsList()->Count(), 2u);
}

TEST_F(TaskRecordsTest, UpdatesMoveTheTimesAndTheLaterOneHolds) {
    Replay(TaskStartAction(TaskOf()));
    Replay(TaskStartAction(TaskOf(R"({"did":402,"source_did":202})")));
    const std::string other = Json::Write(Farm()->Get("tasks_v2").AsList()->Get(1));
    Replay(TaskUpdateAction(TaskOf(R"({"start_time":1577836812,"complete_time":1577837112})")));
    Replay(TaskUpdateAction(TaskOf(R"({"start_time":1577836830,"complete_time":1577837130})")));
    const DictPtr saved = Farm()->Get("tasks_v2").AsList()->Get(0).AsDictionary();
    EXPECT_EQ(MVUtils::LoadUlong(saved, "start_time", 0), T + 30);
    EXPECT_EQ(MVUtils::LoadUlong(saved, "complete_time", 0), T + 330);
    EXPECT_EQ(Json::Write(Farm()->Get("tasks_v2").AsList()->Get(1)), other);
    EXPECT_EQ(tasks().GetActiveTask(401)->m_ulStartTime, T + 30);
    EXPECT_EQ(tasks().GetActiveTask(401)->m_ulCompleteTime, T + 330);
    EXPECT_EQ(tasks().GetActiveTask(402)->m_ulCompleteTime, T + 300);

    // A task no longer running and not saved: nothing changes, the record still confirms.
    const std::string before = SavedKey("tasks_v2");
    Replay(TaskUpdateAction(TaskOf(R"({"did":999,"start_time":5,"complete_time":6})")));
    EXPECT_EQ(SavedKey("tasks_v2"), before);
    EXPECT_FALSE(tasks().IsTaskActive(999));
}

// The collection records "tca" and then "cmb" without a reward of its own: the reward reaches
// the saved resources once, and once more only when the drop is picked up.
TEST_F(TaskRecordsTest, ACollectionPaysTheRewardOnce) {
    Replay(TaskStartAction(TaskOf()));
    Replay(TaskStartAction(TaskOf()));  // a second saved entry of the same did (an old log)
    Simulated& gardener = Resident(201);
    const int64_t coins = SavedCoins();
    auto complete = std::make_shared<TaskCompleteAction>(gardener.Id(), TaskOf(), Coins(15), 3);
    complete->AddDropData(gardener, Identity("drop-1"));
    auto bonus =
        std::make_shared<CollectMatchBonusAction>(gardener.Id(), std::make_shared<Reward>());
    bonus->AddDropData(gardener, Identity("drop-1"));
    Triggers().clear();
    game().ModifyGameStateSimulated(gardener, complete);
    game().ModifyGameStateSimulated(gardener, bonus);

    EXPECT_EQ(SavedCoins(), coins + 15);
    EXPECT_EQ(game().resourceManager->Query(3), 500);  // live only with the pickup
    EXPECT_EQ(Farm()->Get("tasks_v2").AsList()->Count(), 1u);
    EXPECT_EQ(SavedKey("task_completion_counts"), R"({"401":3})");
    EXPECT_EQ(Triggers(),
              (std::vector<std::string>{"TaskCompleteAction", "CollectMatchBonusAction"}));
    const ListPtr pickups = Farm()->Get("drop_pickups").AsList();
    ASSERT_EQ(pickups->Count(), 2u);
    EXPECT_EQ(pickups->Get(0).AsDictionary()->Get("type").AsString(), "TaskPickup");
    EXPECT_EQ(pickups->Get(1).AsDictionary()->Get("type").AsString(), "BonusPickup");

    DictPtr data = Dictionary::Create();
    data->Set(PersistedSimulatedAction::SIMULATED, Value::FromObject(gardener.shared_from_this()));
    const DictPtr held = complete->CreateTrigger(data)->Data();
    EXPECT_EQ(held->Get("task_id").AsInt32(), 401);
    EXPECT_EQ(held->Get("simulated_id").AsInt32(), 201);

    // Replayed from the log the reward reaches the live game once as well.
    Replay(*complete);
    Replay(*bonus);
    EXPECT_EQ(game().resourceManager->Query(3), 515);
    EXPECT_EQ(tasks().GetTaskCompletionCount(401), 3);
    EXPECT_EQ(Farm()->Get("tasks_v2").AsList()->Count(), 0u);
    EXPECT_FALSE(tasks().IsTaskActive(401));
}

TEST_F(TaskRecordsTest, ARushCompletesTheTaskNowAndSpendsItsCost) {
    Replay(TaskStartAction(TaskOf()));
    town_->Clock().Advance(60);
    const int64_t coins = SavedCoins();
    const std::string buildings = SavedKey("buildings");
    Triggers().clear();
    game().ModifyGameState(std::make_shared<TaskRushAction>(TaskOf(), nullptr));
    EXPECT_EQ(MVUtils::LoadUlong(Farm()->Get("tasks_v2").AsList()->Get(0).AsDictionary(),
                                 "complete_time", 0),
              T + 60);
    EXPECT_EQ(SavedCoins(), coins);
    EXPECT_EQ(SavedKey("buildings"), buildings);
    EXPECT_EQ(Triggers(), (std::vector<std::string>{Trigger::NULL_TYPE}));

    Replay(TaskRushAction(TaskOf(), Cost::FromDict(Dict(R"({"3":7})"))));
    EXPECT_EQ(SavedCoins(), coins - 7);
    EXPECT_EQ(game().resourceManager->Query(3), 500 - 7);
    EXPECT_EQ(tasks().GetActiveTask(401)->m_ulCompleteTime, T + 60);

    // A saved entry without "complete_time" keeps it absent.
    Farm()->Get("tasks_v2").AsList()->Get(0).AsDictionary()->Remove("complete_time");
    Replay(TaskRushAction(TaskOf(), nullptr));
    EXPECT_FALSE(
        Farm()->Get("tasks_v2").AsList()->Get(0).AsDictionary()->ContainsKey("complete_time"));
}

TEST_F(TaskRecordsTest, ARushFinishesTheUpgradeItsTaskDrives) {
    Simulated& bakery = *Object("bakery");
    auto erectable = bakery.GetEntity<ErectableDecorator>();
    const TaskPtr task = TaskOf(R"({"did":402,"source_did":202,"upgrade_building_did":20})");
    const DictPtr saved = Farm()->Get("buildings").AsList()->Get(1).AsDictionary();

    // Not upgrading: the building is left alone; the record still confirms.
    auto idle = std::make_shared<TaskRushAction>(task, nullptr);
    idle->AddEnvelope(T, std::string("rush-1"));
    game().ModifyGameState(idle);
    EXPECT_EQ(SavedKey("last_action"), R"("rush-1")");
    EXPECT_EQ(Json::Write(Value(saved)), R"({"label":"bakery","did":20,"upgrade_level":0})");
    EXPECT_EQ(erectable->UpgradeLevel().value_or(0), 0);

    // Upgrading with a worker: level one up in the world and the saved entry, the finish
    // time gone, the worker sent back and the building "inactive".
    erectable->SetUpgradeCompleteTime(T + 500);
    saved->Set("upgrade_finish_time", T + 500);
    std::shared_ptr<Simulated> worker = game().simulation->SpawnWorker(bakery);
    ASSERT_TRUE(worker);
    bakery.Variable().SetItem("employee",
                              Value::FromObject(std::make_shared<Identity>(worker->Id())));
    game().ModifyGameState(std::make_shared<TaskRushAction>(task, nullptr));
    EXPECT_EQ(Json::Write(Value(saved)), R"({"label":"bakery","did":20,"upgrade_level":1})");
    EXPECT_EQ(erectable->UpgradeLevel(), 1);
    EXPECT_EQ(erectable->UpgradeCompleteTime(), T);
    EXPECT_FALSE(erectable->IsUpgrading(T));
    EXPECT_EQ(bakery.Action(), EntityManager::BuildingActions->at("inactive").get());
    game().simulation->Router().Route();
    ASSERT_FALSE(worker->Commands().empty());
    EXPECT_EQ(worker->Commands().back()->Type(), Command::TYPE::RETURN);

    // At level 3 the level stays.
    for (int i = 0; i < 3; ++i) {
        erectable->SetUpgradeCompleteTime(T + 500);
        game().ModifyGameState(std::make_shared<TaskRushAction>(task, nullptr));
    }
    EXPECT_EQ(saved->Get("upgrade_level").AsInt32(), 3);
}

}  // namespace
}  // namespace town::test
