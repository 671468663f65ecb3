/*
 * Checks the running side of tasks in a small loaded town: what blocks a task, how its time is
 * counted, how it is registered and removed, and how targets are picked. Each test starts from a
 * fresh town with its clock at T, changes it through small helpers, and then asks the TaskManager.
 * Most tasks are built from JSON laid over a base that blocks on nothing, so a test names only the
 * keys it is about. Tasks 401 and 402 come from the demo content instead and exercise the path
 * through the definitions. Helpers reach the game through a pointer that is replaced with every
 * reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "economy/costumes/CostumeManager.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gamestate/PlayerInventory.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Random.h"
#include "quests/MicroEvent.h"
#include "quests/MicroEventManager.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "support/TestTown.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

using platform::LogLevel;
using Status = TaskManager::TaskBlockedStatus;
using State = TaskManager::_eBlueprintTaskingState;

constexpr uint64_t T = 1577836800;  // the town's clock: 2020-01-01

DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }

std::string Fixture(const std::string& name) {
    return std::string(TOWN_SOURCE_DIR) + "/tests/economy/fixtures/" + name;
}

// A task that blocks on nothing by itself: the gardener (201) stands for 600 s, nothing else
// set; the json's keys go over these.
DictPtr TaskDict(const std::string& json) {
    // The -1 values must be spelled out: TaskData reads a missing did as 0, which is not the value
    // for "none".
    DictPtr data = Dict(R"({"did":500,"source_did":201,"target_did":-1,"partner_did":-1,
        "micro_event_did":-1,"active_quest_did":-1,"quest_unlock_did":-1,"min_level":0,
        "target_type":"building","source_unit_required_costume":-1,
        "partner_unit_required_costume":-1,"task_type":2,"quest_relock_did":-1,
        "quest_re_unlock_did":-1,"upgrade_building_did":-1,"duration":600,"repeatable":true,
        "paytable_reward_icon":"n/a"})");
    const DictPtr overrides = Dict(json);
    // Each override replaces the whole value of its key, and keys the base lacks, such as
    // event_only, are added.
    for (const auto& [key, value] : *overrides) data->Set(key, value);
    return data;
}

TaskDataPtr Data(const std::string& json) {
    // With no definition, the dictionary passed as the saved entry gives every key, including
    // those that otherwise follow the definition.
    return std::make_shared<TaskData>(nullptr, TaskDict(json));
}

// A running task from its saved form alone, started at T and due at T + 600.
TaskPtr Running(const std::string& json) {
    DictPtr saved = TaskDict(json);
    saved->Set("start_time", T);
    saved->Set("complete_time", T + 600);
    // The final true lets the task take its data from the saved form, so neither a game nor a
    // definition for its did is needed. With false the definition is looked up in the game, as
    // task 703 below shows.
    return std::make_shared<Task>(nullptr, saved, true);
}

// The demo town with two houses (the gardener's and an empty one) and the baker's bakery, not
// yet activated, with the gardener (201) and the baker (202) they bring, at player level 9; the
// demo quests and micro events (1 open now, 2 of the closed kind).
class TaskTown : public ::testing::Test {
  public:
    void SetUp() override { Reset(); }
    // The log capture ends before the town is destroyed, in the same order as in Reset.
    void TearDown() override { log_.reset(); }

    // A fresh town (the previous one is put away first).
    void Reset() {
        log_.reset();
        game_ = nullptr;
        // The old town is destroyed before the new one is made; the assignment below alone would
        // build the second while the first still exists.
        town_.reset();
        town_ = std::make_unique<TestTown>();
        platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + "tasks");
        // The saved game has to be in the cache directory of player "tasks" before LoadGame is
        // called for that player.
        platform::FileSystem::WriteFileAtomic(
            *Player::PlayerCacheFile("tasks", "game.json"),
            *platform::FileSystem::ReadAllText(Fixture("task_game.json")));
        game_ = &town_->LoadGame("tasks");
        // Placed as a purchase places them: each building brings its residents.
        struct Placed {
            // Becomes the identity of the building, by which Object, Stash and target_id refer to
            // it.
            const char* label;
            int32_t did;
            float x;
            // 0 leaves the building not activated, which makes the bakery a blocked target.
            uint64_t activated;
            // Without a value the building stays empty, as house2 does.
            std::optional<int32_t> resident;
        };
        for (const Placed& p :
             {Placed{"house", 10, 5, T - 100, 201}, Placed{"house2", 10, 13, T - 100, std::nullopt},
              Placed{"bakery", 20, 9, 0, 202}}) {
            const Identity id(p.label);
            EntityPtr entity = game_->entities->Create(EntityType::BUILDING, p.did, &id, true);
            // Set before the building is loaded and 100 s before the town's clock, so the building
            // is already finished at T.
            entity->GetDecorator<ErectableDecorator>()->SetErectionCompleteTime(T - 100);
            auto building = game_->services.worldObjects->LoadBuilding(
                entity, *game_->simulation, platform::Vector2(p.x, 6), false, T);
            building->GetEntity<ActivatableDecorator>()->SetActivated(p.activated);
            if (p.resident) {
                // ASSERT_NE returns from the enclosing function on failure, so Reset has to stay
                // void.
                ASSERT_NE(Simulated::Building::TryAddResident(*game_->simulation, *building,
                                                              p.resident, std::nullopt),
                          nullptr);
            }
        }
        // Capturing starts last, so the log holds nothing from loading the game or placing the
        // buildings.
        log_ = std::make_unique<LogCapture>();
    }

    // The reference belongs to the current game, so it must not be kept across a Reset.
    TaskManager& tasks() { return *game_->taskManager; }
    Simulated* Object(const char* label) {
        return game_->simulation->FindSimulated(Identity(label));
    }
    void Wear(int32_t resident, int32_t costume) {
        // The explicit optional selects the lookup by did rather than by identity. The result is
        // used unchecked, so the resident must live in the town: 201 or 202.
        game_->simulation->FindSimulated(std::optional<int32_t>(resident))
            ->GetEntity<ResidentEntity>()
            ->SetCostumeDID(costume);
    }
    // Moves the object into the inventory, after which it no longer counts as a target. The label
    // must belong to a placed building.
    void Stash(const char* label) {
        game_->inventory->AddItem(Object(label)->Entity(), std::nullopt);
    }
    // A quest without definition remembered as completed; a demo quest started.
    void CompleteQuest(int32_t did) {
        // The completion time is what makes the quest count as done; its value does not matter to
        // these tests.
        game_->questManager->RegisterQuest(
            *game_, Quest::FromDict(Dict(R"({"did":)" + std::to_string(did) +
                                         R"(,"conditions":{"met_start_condition_ids":[]},)"
                                         R"("completion_time":9})")));
    }
    void StartQuest(int32_t did) {
        // Has a start time but no completion time, so the quest counts as active. The did must
        // belong to a demo quest, such as 1001.
        game_->questManager->RegisterQuest(
            *game_, Quest::FromDict(Dict(R"({"did":)" + std::to_string(did) +
                                         R"(,"conditions":{"met_start_condition_ids":[1]},)"
                                         R"("start_time":5})")));
    }
    // Returns the same event the manager holds, so a test can close or complete it after it is
    // registered and the manager sees the change.
    std::shared_ptr<MicroEvent> StartEvent(int32_t did) {
        auto event = std::make_shared<MicroEvent>(game_, did, T);
        game_->microEventManager->AddMicroEvent(game_, event, false);
        return event;
    }
    // An overwrite of -1 means no costume was picked, so the worn one counts. Null data is passed
    // on as a null pointer and gives eNoTask.
    Status Blocked(const TaskDataPtr& data, int32_t overwrite = -1) {
        return tasks().GetTaskBlockedStatus(*game_, data.get(), overwrite, nullptr);
    }

    std::unique_ptr<TestTown> town_;
    // Points into the game owned by town_, so Reset clears it before the town goes.
    Game* game_ = nullptr;
    std::unique_ptr<LogCapture> log_;
};

TEST_F(TaskTown, EachReasonBlocksAloneWithItsValue) {
    // The setup takes the town as an argument because it runs after Reset, on a game that does not
    // exist yet when the table is built. The meaning of value depends on the reason: the
    // completion count for eRepeatable, the player's own level for eLevel, the required costume
    // for the costume reasons, and the re-unlocking quest for eQuestRelock.
    struct Case {
        const char* name;
        std::function<void(TaskTown&)> setup;
        const char* task;
        uint64_t reasons;
        int32_t value;
        int32_t overwrite = -1;
    };
    const auto none = [](TaskTown&) {};
    // Most reasons come with a neighbouring case that must not block, so a check that always fires
    // is caught too. A picked costume replaces the worn one both ways: picking 12 while wearing 11
    // passes, picking 11 while wearing 12 blocks. A completed event still lets its task run unless
    // the task is event_only.
    const Case cases[] = {
        {"nothing", none, "{}", Status::eNone, 0},
        {"running",
         [](TaskTown& t) {
             // Source 901 keeps the gardener free; with 201 the task would also block on its
             // source and the reason would not stand alone.
             t.tasks().AddActiveTask(*t.game_, Running(R"({"source_did":901})"), true);
         },
         "{}", Status::eActive, 500},
        {"completed once", [](TaskTown& t) { t.tasks().SetTaskCompletionCount(500, 3); },
         R"({"repeatable":false})", Status::eRepeatable, 3},
        {"completed, repeatable", [](TaskTown& t) { t.tasks().SetTaskCompletionCount(500, 3); },
         "{}", Status::eNone, 0},
        {"source absent", none, R"({"source_did":203})", Status::eSource, 203},
        {"source busy",
         [](TaskTown& t) { t.tasks().AddActiveTask(*t.game_, Running(R"({"did":501})"), true); },
         "{}", Status::eSource, 201},
        {"free target", none, R"({"target_did":10})", Status::eNone, 0},
        {"target not activated", none, R"({"target_did":20})", Status::eTarget, 20},
        {"targets stashed",
         [](TaskTown& t) {
             // Both houses have did 10, so with only one stashed the other would still be a free
             // target.
             t.Stash("house");
             t.Stash("house2");
         },
         R"({"target_did":10})", Status::eTarget, 10},
        {"partner absent", none, R"({"partner_did":203})", Status::ePartner, 203},
        {"partner free", none, R"({"partner_did":202})", Status::eNone, 0},
        {"partner undressed", none, R"({"partner_did":202,"partner_unit_required_costume":77})",
         Status::ePartnerCostume, 77},
        {"partner dressed", [](TaskTown& t) { t.Wear(202, 77); },
         R"({"partner_did":202,"partner_unit_required_costume":77})", Status::eNone, 0},
        {"level 0", none, R"({"min_level":0})", Status::eNone, 0},
        {"level 10 at 9", none, R"({"min_level":10})", Status::eLevel, 9},
        {"costume not worn", [](TaskTown& t) { t.Wear(201, 11); },
         R"({"source_unit_required_costume":12})", Status::eSourceCostume, 12},
        {"costume worn", [](TaskTown& t) { t.Wear(201, 12); },
         R"({"source_unit_required_costume":12})", Status::eNone, 0},
        {"costume picked", [](TaskTown& t) { t.Wear(201, 11); },
         R"({"source_unit_required_costume":12})", Status::eNone, 0, 12},
        {"another picked", [](TaskTown& t) { t.Wear(201, 12); },
         R"({"source_unit_required_costume":12})", Status::eSourceCostume, 12, 11},
        {"event not running", none, R"({"micro_event_did":1})", Status::eMicroEvent, 1},
        {"event running", [](TaskTown& t) { t.StartEvent(1); }, R"({"micro_event_did":1})",
         Status::eNone, 0},
        {"event closed", [](TaskTown& t) { t.StartEvent(2)->m_bIsClosed = true; },
         R"({"micro_event_did":2})", Status::eMicroEvent, 2},
        {"event completed", [](TaskTown& t) { t.StartEvent(1)->m_ulCompleteTime = T; },
         R"({"micro_event_did":1})", Status::eNone, 0},
        {"event-only, completed", [](TaskTown& t) { t.StartEvent(1)->m_ulCompleteTime = T; },
         R"({"micro_event_did":1,"event_only":true})", Status::eMicroEvent, 1},
        {"quest not active", none, R"({"active_quest_did":1001})", Status::eActiveQuest, 1001},
        {"quest active", [](TaskTown& t) { t.StartQuest(1001); }, R"({"active_quest_did":1001})",
         Status::eNone, 0},
        {"unlock quest open", none, R"({"quest_unlock_did":950})", Status::eQuestUnlock, 950},
        {"unlock quest done", [](TaskTown& t) { t.CompleteQuest(950); },
         R"({"quest_unlock_did":950})", Status::eNone, 0},
        {"relocked", [](TaskTown& t) { t.CompleteQuest(951); },
         R"({"quest_relock_did":951,"quest_re_unlock_did":952})", Status::eQuestRelock, 952},
        {"re-unlocked",
         [](TaskTown& t) {
             // Quest 951 locks the task again and quest 952 lifts that lock, so with both
             // completed nothing blocks.
             t.CompleteQuest(951);
             t.CompleteQuest(952);
         },
         R"({"quest_relock_did":951,"quest_re_unlock_did":952})", Status::eNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setups leave tasks, quests and costumes behind, so each case needs its own town.
        Reset();
        c.setup(*this);
        const Status status = Blocked(Data(c.task), c.overwrite);
        // The whole bit mask is compared, so an additional reason fails the case as well.
        EXPECT_EQ(status.m_eTaskBlockedType, c.reasons);
        if (c.reasons != Status::eNone) {
            // The map must hold exactly one entry; for eNone only the mask is checked.
            EXPECT_EQ(status.m_pBlockVars, (std::map<uint64_t, int32_t>{{c.reasons, c.value}}));
        }
    }
    const Status missing = Blocked(nullptr);
    EXPECT_EQ(missing.m_eTaskBlockedType, Status::eNoTask);
    EXPECT_EQ(missing.m_pBlockVars.at(Status::eNoTask), 0);
}

TEST_F(TaskTown, FourReasonsAtOnceKeepTheirValuesAndTheTextNamesTheShownOnes) {
    const Status status = Blocked(Data(
        R"({"source_did":203,"min_level":10,"active_quest_did":1001,"quest_unlock_did":950})"));
    EXPECT_EQ(status.m_eTaskBlockedType,
              Status::eSource | Status::eLevel | Status::eActiveQuest | Status::eQuestUnlock);
    // The level entry is the player's 9, not the required 10.
    EXPECT_EQ(status.m_pBlockVars, (std::map<uint64_t, int32_t>{{Status::eSource, 203},
                                                                {Status::eLevel, 9},
                                                                {Status::eActiveQuest, 1001},
                                                                {Status::eQuestUnlock, 950}}));
    Status twice;
    twice.AddBlock(Status::eLevel, 4);
    twice.AddBlock(Status::eLevel, 5);
    EXPECT_EQ(twice.m_pBlockVars.at(Status::eLevel), 4);  // the first value is kept

    // The status text from a language table: level, source costume and target, in that order.
    Language::SheetEntries texts;
    std::istringstream table(*platform::FileSystem::ReadAllText(Fixture("TaskLanguage.csv")));
    std::string line;
    // Skips the first two lines of the table, which are not read as entries.
    for (int skip = 0; skip < 2 && std::getline(table, line); ++skip) {
    }
    // Splits at the first comma only, so a text may contain commas itself; lines without a comma
    // are ignored.
    while (std::getline(table, line))
        if (const auto comma = line.find(','); comma != std::string::npos)
            texts[line.substr(0, comma)] = line.substr(comma + 1);
    // The language sheet is shared state outside the town, so it is emptied again below, once both
    // texts are made and before any check.
    Language::SetCurrentSheet(texts);
    Stash("house");
    Stash("house2");
    // Blocks for four reasons: level, costume, target and unlock quest. The text leaves out the
    // quest.
    const TaskDataPtr shown = Data(
        R"({"min_level":10,"source_unit_required_costume":303,"target_did":10,"quest_unlock_did":950})");
    const std::optional<std::string> text =
        tasks().GetTaskBlockedStatusString(*game_, shown.get(), -1);
    // When the only reason is one the text does not name, the result is no string at all rather
    // than an empty one.
    const std::optional<std::string> quiet =
        tasks().GetTaskBlockedStatusString(*game_, Data(R"({"quest_unlock_did":950})").get(), -1);
    Language::SetCurrentSheet({});
    // The text shows the required level 10, although the block value for the level is the player's
    // 9.
    EXPECT_EQ(text, "Level 10, Red hat, House");
    EXPECT_EQ(quiet, std::nullopt);
}

TEST_F(TaskTown, TheWalkHoldsTheClockAndTimesNeverWrap) {
    Task task(game_, 401, T, std::nullopt);
    ASSERT_NE(task.m_pTaskData, nullptr);
    // Task 401 lasts 300 s by its definition; the end is moved so the numbers below are based on
    // 600 s.
    task.m_ulCompleteTime = T + 600;
    EXPECT_EQ(task.GetTimeLeft(T), 600u);
    // Despite its name the value is the share already done, from 0 at the start to 1 at
    // completion.
    EXPECT_EQ(task.GetTimeLeftPercentage(T), 0.0f);
    task.m_bMovingToTarget = true;
    task.m_ulMovingTimeStart = T + 10;
    // The walk began at T + 10 and has lasted 30 s by now, so the end counts as T + 630 and 590 s
    // are left. That is the value at the moment the walk began, and it stays there while the walk
    // lasts.
    EXPECT_EQ(task.GetTimeLeft(T + 40), 590u);
    // Arrival: the behaviours move both times by the walk.
    task.m_bMovingToTarget = false;
    task.m_ulMovingTimeStart = 0;
    // Start and end both move by 60 s, so the length stays 600 s; at T + 70 that leaves 660 - 70 =
    // 590.
    task.UpdateModifiableData(T + 60, T + 660);
    EXPECT_EQ(task.GetTimeLeft(T + 70), 590u);
    EXPECT_EQ(task.GetTimeLeftPercentage(T + 660), 1.0f);
    EXPECT_EQ(task.GetTimeLeftPercentage(T + 9000), 1.0f);

    struct Span {
        uint64_t start, complete, now;
        float done;
    };
    constexpr uint64_t MAX = std::numeric_limits<uint64_t>::max();
    // The third span is halfway: 50 of 100 s gives 0.5. In the last, now lies before the start,
    // where a plain unsigned subtraction would give a huge number instead of 0.
    const Span spans[] = {
        {T, T, T, 1.0f},  // no length: done, not a division by zero
        {T, T, T - 5, 1.0f},
        {T, T + 100, T + 50, 0.5f},
        {T, T + 100, T - 50, 0.0f},  // before the start
    };
    for (const Span& s : spans) {
        task.UpdateModifiableData(s.start, s.complete);
        EXPECT_FLOAT_EQ(task.GetTimeLeftPercentage(s.now), s.done) << s.start << " " << s.now;
    }
    // A walk on a completion at the end of time stays there instead of wrapping to the past.
    task.UpdateModifiableData(T, MAX - 5);
    task.m_bMovingToTarget = true;
    task.m_ulMovingTimeStart = T + 10;
    // The walk has lasted 90 s, and MAX - 5 + 90 would wrap to 84. The end is held at MAX instead,
    // and the time left is counted from there.
    EXPECT_EQ(task.GetTimeLeft(T + 100), MAX - (T + 100));
    // A start near the end of time with a duration completes at the end, not the past.
    EXPECT_EQ(Task(game_, 401, MAX - 10, std::nullopt).m_ulCompleteTime, MAX);

    // Compared as text, so the time must be saved as a whole number, 1577837400, with no rounding
    // or exponent.
    EXPECT_EQ(
        Json::Write(Value(Running(R"({"did":7})")->GetInvariableData()->Get("complete_time"))),
        std::to_string(T + 600));
}

TEST_F(TaskTown, StartedTasksRegisterTheirParticipantsAndTargets) {
    TaskPtr garden = tasks().CreateActiveTask(*game_, 401);
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(garden->m_ulCompleteTime, T + 300);
    // Either house may be picked, so the test takes the identity from the task and checks only
    // that the object has did 10.
    const Identity house = *garden->m_pTargetIdentity;
    EXPECT_EQ(game_->simulation->FindSimulated(house)->Entity()->DefinitionId(), 10);
    EXPECT_EQ(tasks().CreateActiveTask(*game_, 401), nullptr);  // running now
    EXPECT_EQ(tasks().CreateActiveTask(*game_, 402), nullptr);  // the bakery is not activated
    EXPECT_EQ(tasks().CreateActiveTask(*game_, 499), nullptr);  // no such task

    // Every other task of the gardener is blocked by it.
    const Status other = Blocked(Data("{}"));
    EXPECT_EQ(other.m_eTaskBlockedType, Status::eSource);
    EXPECT_EQ(other.m_pBlockVars.at(Status::eSource), 201);

    const Simulation* world = game_->simulation.get();
    // The state is asked by resident: 201 is the source of a task, 202 is in the town but idle,
    // and 203 is not in the town.
    EXPECT_EQ(tasks().GetTaskingStateForSimulated(world, 201, std::nullopt, nullptr),
              State::eSource);
    EXPECT_EQ(tasks().GetTaskingStateForSimulated(world, 202, std::nullopt, nullptr), State::eNone);
    EXPECT_EQ(tasks().GetTaskingStateForSimulated(world, 203, std::nullopt, nullptr),
              State::eNotInSim);
    // Looks from the target back to the residents working there; with no target the list is empty.
    EXPECT_EQ(tasks().GetActiveSourcesForTarget(house), std::vector<int32_t>{201});
    EXPECT_TRUE(tasks().GetActiveSourcesForTarget(std::nullopt).empty());

    // At the target: listed until due, then only with ready-to-collect tasks.
    EXPECT_EQ(tasks().GetActiveTasksForSimulated(10, house, false).size(), 1u);
    // Moves the clock exactly to the completion time, which already counts as due.
    town_->Clock().SetUnixSeconds(static_cast<int64_t>(T + 300));
    EXPECT_TRUE(tasks().GetActiveTasksForSimulated(10, house, false).empty());
    EXPECT_EQ(tasks().GetActiveTasksForSimulated(10, house, true).size(), 1u);
    // The did here is the participant's, not the task's. The flag decides whether a task that is
    // ready to collect is still returned.
    EXPECT_EQ(tasks().GetActiveTaskForDID(201, true), garden);
    EXPECT_EQ(tasks().GetActiveTaskForDID(201, false), nullptr);

    tasks().RemoveActiveTask(401);
    tasks().RemoveActiveTask(401);  // no longer running: nothing
    // Removal has to clear the entries by participant and by target alike, or the gardener and the
    // house would stay taken.
    EXPECT_TRUE(tasks().BlueprintTaskMap().empty());
    EXPECT_TRUE(tasks().SimulatedTaskMap().empty());
    // Removing a task does not count as completing it; the count rises only through the separate
    // call.
    EXPECT_EQ(tasks().GetTaskCompletionCount(401), 0);
    tasks().IncrementTaskCompletionCount(401);
    tasks().IncrementTaskCompletionCount(401);
    EXPECT_EQ(tasks().GetTaskCompletionCount(401), 2);
}

TEST_F(TaskTown, TargetsAreFreeObjectsPickedAtRandom) {
    std::set<std::string> picked;
    const TaskDataPtr stand = Data(R"({"target_did":10})");
    // With two equally likely houses, 40 draws miss one of them with a chance of 2 × 0.5^40, about
    // 2 in a trillion.
    for (int i = 0; i < 40; ++i)
        picked.insert(
            tasks().GetAvailableSimulatedIdentity(*game_, stand.get(), 10, true, true)->Describe());
    EXPECT_EQ(picked, (std::set<std::string>{"house", "house2"}));
    // The last argument switches the random pick off; two calls then give the same house.
    EXPECT_EQ(tasks().GetAvailableSimulatedIdentity(*game_, stand.get(), 10, true, false),
              tasks().GetAvailableSimulatedIdentity(*game_, stand.get(), 10, true, false));
    Stash("house");
    // With one house stashed, the random pick has a single candidate left, so every draw must give
    // house2.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tasks().GetAvailableSimulatedIdentity(*game_, stand.get(), 10, true, true),
                  Identity("house2"));
    // A did of -1 stands for no target, so nothing is picked.
    EXPECT_EQ(tasks().GetAvailableSimulatedIdentity(*game_, stand.get(), -1, true, true),
              std::nullopt);

    // An activate task shows its state at house2: the next activate task cannot use it, a
    // stand task still can; the display state skips the stand task there.
    tasks().AddActiveTask(*game_, Running(R"({"did":600,"source_did":902,"task_type":2,
        "target_display_state":"stand"})"),
                          true);
    DictPtr glow =
        TaskDict(R"({"did":601,"source_did":903,"task_type":3,"target_display_state":"glow"})");
    // TaskDict sets no times and no target, so they are added here; target_id ties the task to
    // house2.
    glow->Set("start_time", T);
    glow->Set("complete_time", T + 600);
    glow->Set("target_id", "house2");
    // DictPtr is a shared handle, so without a deep copy the changes below would alter the glow
    // task as well.
    DictPtr standing = glow->DeepCopy();
    standing->Set("did", 600);
    standing->Set("source_did", 902);
    standing->Set("task_type", 2);
    tasks().AddActiveTask(*game_, std::make_shared<Task>(nullptr, standing, true), true);
    tasks().AddActiveTask(*game_, std::make_shared<Task>(nullptr, glow, true), true);
    // Filled by the call with the task whose display state was returned.
    TaskPtr shown;
    EXPECT_EQ(tasks().GetActiveDisplayStateForTarget(Identity("house2"), shown), "glow");
    EXPECT_EQ(shown, tasks().GetActiveTask(601));
    // The other house is still stashed and house2 is held by task 601, so a second task of type 3
    // finds no target.
    EXPECT_EQ(tasks().GetAvailableSimulatedIdentity(*game_, Data(R"({"task_type":3})").get(), 10,
                                                    true, true),
              std::nullopt);
    EXPECT_EQ(tasks().GetAvailableSimulatedIdentity(*game_, stand.get(), 10, true, true),
              Identity("house2"));
}

TEST_F(TaskTown, RefusedRegistrationsLeaveTheMapsAsTheyWere) {
    tasks().AddActiveTask(*game_, Running(R"({"did":700,"source_did":201,"partner_did":202})"),
                          true);
    // These are copies, not references, so they keep the state before the refused calls.
    const auto blueprints = tasks().BlueprintTaskMap();
    const auto targets = tasks().SimulatedTaskMap();
    struct Case {
        const char* name;
        TaskPtr task;
        const char* logged;  // "" when nothing is logged
    };
    // Each task clashes in one way only: 701 shares the source, 700 has a free source but a did in
    // use, 702 shares just the partner, and 703 clashes with nothing but has no definition. That
    // residents 204 to 206 are not in the town is not the cause, since task 704 below is accepted
    // with an absent source.
    const Case cases[] = {
        {"source busy", Running(R"({"did":701,"source_did":201})"), ""},
        {"did running", Running(R"({"did":700,"source_did":204})"),
         "Task 700 already runs; not registered again"},
        {"partner busy", Running(R"({"did":702,"source_did":205,"partner_did":202})"),
         "Task 702: partner 202 already takes part in a task; not registered"},
        {"no definition",
         std::make_shared<Task>(
             game_, Dict(R"({"did":703,"source_did":206,"start_time":1,"complete_time":2})"),
             false),
         "Task 703 has no definition"},
    };
    // No Reset is needed between cases, because a refused task must leave nothing behind for the
    // next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_->ClearLines();
        tasks().AddActiveTask(*game_, c.task, true);
        EXPECT_EQ(tasks().BlueprintTaskMap(), blueprints);
        EXPECT_EQ(tasks().SimulatedTaskMap(), targets);
        EXPECT_EQ(tasks().ActiveTasks().size(), 1u);
        // A busy source is refused without an error line; the other refusals log exactly one.
        EXPECT_EQ(log_->Texts(LogLevel::Error),
                  *c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
    }
    // The partner and the source: one task each.
    const Simulation* world = game_->simulation.get();
    EXPECT_EQ(tasks().GetTaskingStateForSimulated(world, 202, std::nullopt, nullptr),
              State::ePartner);

    // A loaded task of a resident who is gone stays until the unsafe ones are ended.
    tasks().AddActiveTask(*game_, Running(R"({"did":704,"source_did":207})"), true);
    EXPECT_TRUE(tasks().IsTaskActive(704));
    // Ends 704, whose source 207 is not in the town, and keeps 700, whose source and partner are
    // both there.
    tasks().RemoveUnsafeActiveTasks(*game_);
    EXPECT_FALSE(tasks().IsTaskActive(704));
    EXPECT_TRUE(tasks().IsTaskActive(700));
}

TEST_F(TaskTown, ASavedTaskFollowsTheCurrentDefinition) {
    const DictPtr saved = Dict(R"({"did":401,"source_did":202,"start_time":1,"complete_time":2,
                                   "duration":5,"target_id":"house"})");
    // The false makes the task look up the definition of 401 in the game and lay the saved entry
    // over it. The saved source 202 wins, while duration and name follow the definition: 300 s,
    // not the saved 5.
    const Task task(game_, saved, false);
    ASSERT_NE(task.m_pTaskData, nullptr);
    EXPECT_EQ(task.m_pTaskData->m_nSourceDID(), 202);
    EXPECT_EQ(task.m_pTaskData->m_nDuration(), 300);
    EXPECT_EQ(task.m_pTaskData->m_sName(), "Tend the garden");
    EXPECT_EQ(task.m_pTargetIdentity, Identity("house"));
    // The target is written back as the plain label it was read from, so saving and loading agree.
    EXPECT_EQ(Json::Write(Value(task.GetInvariableData()->Get("target_id"))), R"("house")");

    // The gardener's tasks, with a running task in place of its definition.
    EXPECT_EQ(tasks().GetTaskDatasForSource(201, true).size(), 5u);
    // Registers a copy of the task; the copy shares the same task data, which the pointer
    // comparison at the end relies on.
    tasks().AddActiveTask(*game_, std::make_shared<Task>(task), true);
    // The running 401 has source 202, so with running tasks counted it leaves the gardener's list,
    // 5 to 4, and appears in the baker's. With false the definitions alone are listed and the
    // gardener keeps all 5.
    EXPECT_EQ(tasks().GetTaskDatasForSource(201, true).size(), 4u);
    EXPECT_EQ(tasks().GetTaskDatasForSource(202, true).size(), 2u);
    EXPECT_EQ(tasks().GetTaskDatasForSource(201, false).size(), 5u);
    EXPECT_EQ(tasks().GetTaskData(401, true), task.m_pTaskData);
}

}  // namespace
}  // namespace town::test
