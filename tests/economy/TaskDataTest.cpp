/*
 * Checks how task definitions are built from a CSV sheet and how a definition and a saved entry
 * merge into one TaskData. The sheet tests put CSV text into the fixture database, load it, build
 * a TaskManager from it, then compare the definitions and the logged errors with expected values.
 * The merge tests need no database: they build TaskData directly from two JSON dictionaries,
 * definition first and saved entry second, where either may be null. Expected values are mostly
 * compared as written JSON, so key order and number format count too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "economy/tasks/TaskData.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Json.h"
#include "platform/services/FileSystem.h"
#include "support/DatabaseFixture.h"

namespace town::test {
namespace {

using platform::LogLevel;

DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }
std::string Text(const Value& value) { return Json::Write(value); }

std::string Fixture() {
    return *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                              "/tests/economy/fixtures/Tasks.csv");
}

// The sheet text without the named header columns, from every line.
std::string DropColumns(const std::string& text, const std::vector<std::string>& headers) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string>& cells = lines.emplace_back();
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        // getline yields no last cell after a trailing comma: "a,b," gives only "a" and "b". The
        // empty cell is added back so the row keeps as many cells as the header has.
        if (!line.empty() && line.back() == ',') cells.emplace_back();
    }
    std::string out;
    for (const std::vector<std::string>& cells : lines) {
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) {
            // The first line decides which columns go, by position, so no later line may have more
            // cells than it.
            if (std::find(headers.begin(), headers.end(), lines[0][i]) != headers.end()) continue;
            line += (line.empty() ? "" : ",") + cells[i];
        }
        out += line + "\n";
    }
    return out;
}

// Keeps the order of the list, so comparing the result also checks sorting.
std::vector<int32_t> Dids(const std::vector<TaskDataPtr>& list) {
    std::vector<int32_t> dids;
    for (const TaskDataPtr& data : list) dids.push_back(data->m_nDID());
    return dids;
}

// The fixture rows: 1 "enter" with 10 gold; 2 "stand" with special did 0 and an empty bonus
// icon; key 2 walks to row 5 ("wander", 10 gold beside special 3 x5, 7 xp) keeping its own
// name; 3 "Enter"; 4 repeats did 1; 5 repeats what key 2 made.
class TaskSheetTest : public DatabaseFixture {
  protected:
    // The sheet has to be added before Load. The log is cleared between loading and building the
    // manager, so the errors a test reads come from the manager turning rows into definitions.
    TaskManager LoadSheet(const std::string& text) {
        AddSheet("Tasks", text);
        EXPECT_TRUE(Load());
        log_.ClearLines();
        return TaskManager(db_);
    }
};

TEST_F(TaskSheetTest, RowsBecomeDefinitionsAsTheSheetSays) {
    TaskManager tasks = LoadSheet(Fixture());
    // Did 6 is what key 2 makes through row 5. Row 4 then collides on did 1 and row 5 on did 6,
    // and the first definition stays in both cases. Row 3 is dropped without an error line.
    EXPECT_EQ(Dids(tasks.Definitions()), (std::vector<int32_t>{1, 2, 6}));
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              (std::vector<std::string>{"Task Collision! DID: 1", "Task Collision! DID: 6"}));

    struct Case {
        int32_t did;
        const char* name;
        TaskData::_eTaskType type;
        const char* reward;
        bool bonus;
        int32_t upgradeDid;
    };
    // In the last case the gold is a sum: 10 from the gold column plus 5 of special 3 gives 15
    // under key 3, and the 7 xp stand under key 5.
    const Case cases[] = {
        {1, "Water", TaskData::_eTaskType::eEnter, R"({"3":10})", false, 12},
        // Special did 0 is a resource; gold 0 adds nothing; an empty icon is a bonus.
        {2, "Sweep", TaskData::_eTaskType::eStand, R"({"0":4})", true, -1},
        // Numbers from the id row, the name from the walked row; special 3 adds to the gold.
        {6, "Walked name", TaskData::_eTaskType::eWander, R"({"3":15,"5":7})", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.did);
        const TaskDataPtr data = tasks.GetTaskData(c.did, false);
        // A fatal check, because the lines below dereference the definition; it ends the whole
        // test, not just this case.
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->m_sName(), c.name);
        EXPECT_EQ(data->m_eTaskType(), c.type);
        EXPECT_EQ(Text(data->m_pReward()->ToDict()->Get("resources")), c.reward);
        EXPECT_EQ(data->m_pReward()->ThoughtIcon(), "IconMoney_1.png");
        // The list holds the task's own did when there is a bonus and is empty otherwise.
        EXPECT_EQ(data->tasksHasBonus,
                  c.bonus ? std::vector<int32_t>{c.did} : std::vector<int32_t>{});
        EXPECT_EQ(data->m_nBuildingUpgradeDID(), c.upgradeDid);
        EXPECT_EQ(data->m_nPartnerDID(), -1);
        EXPECT_EQ(data->m_pPosOffsetFromTarget(), platform::Vector2(3, -4));
        EXPECT_TRUE(data->m_bSourceFlipped());
    }
    EXPECT_FLOAT_EQ(tasks.GetTaskData(6, false)->m_fWanderTime(), 2.5f);
    EXPECT_EQ(tasks.GetTaskData(4, false), nullptr);  // "Enter" is no movement type

    // Sorting works in place, so it is done on a copy of the manager's list.
    std::vector<TaskDataPtr> sorted = tasks.Definitions();
    TaskManager::SortTaskDatas(sorted);
    EXPECT_EQ(Dids(sorted), (std::vector<int32_t>{2, 1, 6}));  // sort orders 2, 5, 9
    // A definition compares greater than null, which places null first in ascending order.
    EXPECT_EQ(sorted[0]->CompareTo(nullptr), 1);
}

TEST_F(TaskSheetTest, ASheetLackingAColumnLoadsNothing) {
    // The rows themselves are unchanged, so the empty result is due to the missing columns alone.
    // Both columns are reported, which means the check goes on after the first one. The messages
    // name them without the type prefix and not in the order given here.
    TaskManager tasks = LoadSheet(DropColumns(Fixture(), {"i_reward xp", "s_start vo"}));
    EXPECT_TRUE(tasks.Definitions().empty());
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              (std::vector<std::string>{"Tasks: missing column start vo",
                                        "Tasks: missing column reward xp"}));
}

TEST(TaskDataTest, SavedKeysNameTheTaskWhileTheDefinitionGivesTheRest) {
    const TaskData definition(Dict(R"({"did":7,"source_did":201,"target_did":10,"duration":600,
        "name":"Water","reward":{"resources":{"3":10}},"paytable_reward_icon":"n/a"})"),
                              nullptr);
    const DictPtr saved = Dict(R"({"did":7,"source_did":99,"duration":5,"name":"Old","start_time":1,
                 "complete_time":2})");

    // The definition goes through ToDict first, so this also checks that a written definition can
    // be read back as the first dictionary.
    const TaskData running(definition.ToDict(), saved);
    EXPECT_EQ(running.m_nSourceDID(), 99);  // invariable: the saved value wins
    EXPECT_EQ(running.m_nTargetDID(), 10);  // not saved: the definition's
    EXPECT_EQ(running.m_nDuration(), 600);  // variable: the current content's
    EXPECT_EQ(running.m_sName(), "Water");
    EXPECT_EQ(Text(running.m_pReward()->ToDict()->Get("resources")), R"({"3":10})");

    // Without a definition the saved entry gives every key.
    const TaskData orphan(nullptr, saved);
    EXPECT_EQ(orphan.m_nDuration(), 5);
    EXPECT_EQ(orphan.m_sName(), "Old");

    // Keys that neither dictionary holds are written as well, with their defaults, so adding or
    // removing a TaskData key changes this count.
    EXPECT_EQ(running.ToDict()->Count(), 41u);
    // The output has a fixed key order. Missing dids come out as 0, not as the -1 a sheet row
    // without a partner gives, so code that reads -1 as "none" must set it explicitly.
    EXPECT_EQ(Text(running.GetInvariableData()),
              R"({"did":7,"source_did":99,"target_did":10,"partner_did":0,"micro_event_did":0,)"
              R"("active_quest_did":0,"quest_unlock_did":0,"min_level":0,"target_type":"",)"
              R"("source_unit_required_costume":0,"partner_unit_required_costume":0,)"
              R"("task_type":0,"quest_relock_did":0,"quest_re_unlock_did":0,)"
              R"("upgrade_building_did":0})");
}

TEST(TaskDataTest, WithNeitherDictionaryEveryKeyHasItsDefault) {
    const TaskData empty(nullptr, nullptr);
    EXPECT_EQ(empty.m_nDID(), 0);
    EXPECT_EQ(empty.m_fMovementSpeed(), 0.0f);
    EXPECT_FALSE(empty.m_bRepeatable());
    EXPECT_EQ(empty.m_sName(), "");
    EXPECT_TRUE(empty.m_pReward()->ResourceAmounts()->empty());
    // A missing icon reads as "", and only "n/a" means no bonus, so did 0 is listed.
    EXPECT_EQ(empty.tasksHasBonus, std::vector<int32_t>{0});  // "" is not "n/a"

    // A null first dictionary falls through to the second, and the string "12" is converted to the
    // number.
    EXPECT_EQ(TaskData::GetDictPriorityInt("x", nullptr, Dict(R"({"x":"12"})")), 12);
    // With no dictionary at all the list is empty but not null, so callers can use it directly.
    EXPECT_EQ(TaskData::GetDictPriorityList("x", nullptr, nullptr)->Count(), 0u);
    EXPECT_EQ(TaskData::GetDictPriorityDict("x", Dict(R"({"x":{"a":1}})"), nullptr)->Count(), 1u);
}

}  // namespace
}  // namespace town::test
