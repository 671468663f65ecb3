/*
 * Checks how matchers turn the data of a trigger into an amount and how they describe their
 * subject. A matcher is read from the JSON of a condition and then asked for MatchAmount: 0 means
 * no match, 1 a plain match, and a resource matcher gives the size of the change. Most checks are
 * tables of condition, trigger and expected amount, run with a null game. No language sheet is
 * set, so a looked-up text comes back as its key.
 */
#include <gtest/gtest.h>

#include <climits>

#include "gamestate/Identity.h"
#include "gui/screens/DialogMatcher.h"
#include "quests/ConditionFixture.h"
#include "quests/KeyMatchers.h"
#include "quests/ResourceMatcher.h"
#include "quests/SimulatedMatcher.h"
#include "quests/UnlockableMatcher.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

struct AmountRow {
    const char* condition;  // the matcher keys of a condition's object
    DictPtr trigger;
    // Unsigned, so a loss is expected as a positive number.
    uint32_t amount;
};

// The amount is passed as a Value so that a row can use a 32-bit or a 64-bit integer.
DictPtr Amounts(const char* did, Value amount) {
    auto amounts = Dictionary::Create();
    amounts->Set(did, std::move(amount));
    auto data = Dictionary::Create();
    data->Set("resource_amounts", amounts);
    return data;
}

TEST(MatcherTest, SimulatedAndResourceAmounts) {
    auto live = Dictionary::Create();
    // Here the guid is an Identity object and not text. It has to match by its bare guid, while
    // its printed form "Identity(guid=g-1)" must not match.
    live->Set("simulated_guid", Value::FromObject(std::make_shared<Identity>("g-1")));
    // A condition without keys matches with 1. Values are compared as whole texts: the number 12
    // equals "12" but not 120, and true equals "True". A key that is asked for but missing from
    // the trigger gives 0.
    const std::vector<AmountRow> rows = {
        {"{}", Dict(R"({"anything":1})"), 1},
        {R"({"simulated_id":12})", Dict(R"({"simulated_id":12})"), 1},
        {R"({"simulated_id":12})", Dict(R"({"simulated_id":120})"), 0},
        {R"({"simulated_id":12})", Dict("{}"), 0},
        {R"({"simulated_id":"12","simulated_type":"building"})",
         Dict(R"({"simulated_id":12,"simulated_type":"building"})"), 1},
        {R"({"simulated_guid":"g-1"})", live, 1},
        {R"({"simulated_guid":"g-1"})", Dict(R"({"simulated_guid":"g-1"})"), 1},
        {R"x({"simulated_guid":"Identity(guid=g-1)"})x", live, 0},
        {R"({"simulated_type":true})", Dict(R"({"simulated_type":"True"})"), 1},
    };
    for (const AmountRow& row : rows)
        EXPECT_EQ(
            SimulatedMatcher::FromDict(Dict(row.condition))->MatchAmount(nullptr, row.trigger),
            row.amount)
            << row.condition << " " << Json::Write(Value(row.trigger));

    // The sign is dropped only after the delta test. So -7 passes "< 0" and gives 7, while 80
    // fails ">= 100" and gives 0. INT32_MIN gives 2147483648, which a signed 32-bit integer cannot
    // hold, and -5000000000 is capped at 4294967295. A plain delta of 120 asks for exactly that
    // change; "==" is not an accepted operator and gives 0 even for 120.
    const std::vector<AmountRow> resources = {
        {R"({"resource_id":3})", Amounts("3", -40), 40},
        {R"({"resource_id":3})", Amounts("5", 10), 0},
        {R"({"resource_id":3})", Dict("{}"), 0},
        {R"({"resource_id":3})", Amounts("3", INT32_MIN), 2147483648u},
        {R"({"resource_id":3})", Amounts("3", int64_t{-5000000000}), 4294967295u},
        {R"({"resource_id":3,"delta":{"operator":">=","roperand":100}})", Amounts("3", 80), 0},
        {R"({"resource_id":3,"delta":{"operator":">=","roperand":100}})", Amounts("3", 120), 120},
        {R"({"resource_id":3,"delta":{"operator":"<","roperand":0}})", Amounts("3", -7), 7},
        {R"({"resource_id":3,"delta":{"operator":"==","roperand":120}})", Amounts("3", 120), 0},
        {R"({"resource_id":3,"delta":120})", Amounts("3", 120), 120},
        {R"({"resource_id":3,"delta":{"operator":"<=","roperand":-1}})", Amounts("3", 0), 0},
    };
    for (const AmountRow& row : resources)
        EXPECT_EQ(ResourceMatcher::FromDict(Dict(row.condition))->MatchAmount(nullptr, row.trigger),
                  row.amount)
            << row.condition << " " << Json::Write(Value(row.trigger));

    // A matcher with nothing required still lists its keys. Asking for the target of a known but
    // unset key is an invalid operation, while an unknown name is reported as a missing key.
    auto none = SimulatedMatcher::FromDict(Dict("{}"));
    EXPECT_FALSE(none->HasRequirements());
    EXPECT_EQ(none->Keys(),
              (std::vector<std::string>{"simulated_guid", "simulated_id", "simulated_type"}));
    EXPECT_THROW(none->GetTarget("simulated_id"), InvalidOperationException);
    EXPECT_THROW(none->IsRequired("nope"), KeyNotFoundException);
}

TEST(MatcherTest, NumericComparisons) {
    struct Row {
        // JSON text that is parsed before use: the inner quotes make "500" a JSON string and not a
        // number.
        const char* target;
        int64_t amount;
        uint32_t result;
    };
    // A string target means equality and may carry spaces and a plus sign, so " +500 " equals 500;
    // text that is no number, such as "five", gives 0 and does not throw. With an object the
    // amount stands on the left: 500 > 499 gives 1, 499 > 499 gives 0. The roperand may be a
    // number or a string.
    const std::vector<Row> rows = {
        {R"("500")", 500, 1},
        {R"("500")", 501, 0},
        {R"(" +500 ")", 500, 1},
        {R"("five")", 5, 0},
        {R"({"operator":">","roperand":499})", 500, 1},
        {R"({"operator":">","roperand":499})", 499, 0},
        {R"({"operator":">=","roperand":"499"})", 499, 1},
        {R"({"operator":"<","roperand":0})", -1, 1},
        {R"({"operator":"<=","roperand":0})", 1, 0},
        {R"({"operator":"==","roperand":5})", 5, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Matcher::CompareOperandRangesToAmount(Json::Parse(row.target), row.amount),
                  row.result)
            << row.target << " " << row.amount;
    // An operator without a roperand is an error, unlike an unknown operator, which gives 0.
    EXPECT_THROW(Matcher::CompareOperandRangesToAmount(Json::Parse(R"({"operator":">"})"), 1),
                 ArgumentException);
}

TEST(MatcherTest, UnlockablesAndSubjects) {
    Game* noGame = nullptr;
    auto recipe =
        UnlockableMatcher::FromDict(Dict(R"({"unlockable_type":"recipe","unlockable_id":42})"));
    EXPECT_EQ(
        recipe->MatchAmount(noGame, Dict(R"({"unlockable_type":"recipe","unlockable_id":42})")),
        1u);
    EXPECT_EQ(recipe->MatchAmount(noGame, Dict("{}")), 0u);
    // The key itself comes back here; with the table in ConditionTypesTest the same subject reads
    // "a secret recipe".
    EXPECT_EQ(recipe->DescribeSubject(noGame), "!!COND_SECRET_RECIPE");

    // Has to exist before the costume is described, since that call writes the error looked for
    // below.
    LogCapture log;
    auto costume = UnlockableMatcher::FromDict(Dict(R"({"unlockable_type":"costume"})"));
    // A costume loads as an unlockable but has no description: the result is empty and an error is
    // logged.
    EXPECT_EQ(costume->DescribeSubject(noGame), "");
    EXPECT_NE(
        LogCapture::ErrorLog().find("Trying to describe an unkown unlockable type! type=costume"),
        std::string::npos);

    // The rows are added one by one in a lambda because a unique_ptr can only be moved, and a
    // braced list would have to copy its elements. The vector itself can still be const.
    const std::vector<std::pair<std::unique_ptr<IMatcher>, std::string>> subjects = [] {
        std::vector<std::pair<std::unique_ptr<IMatcher>, std::string>> rows;
        rows.emplace_back(QuestMatcher::FromDict(Dict(R"({"quest_id":7})")), "did 7");
        rows.emplace_back(TaskMatcher::FromDict(Dict(R"({"task_id":55})")), "did 55");
        rows.emplace_back(CostumeMatcher::FromDict(Dict(R"({"costume_id":512})")), "did 512");
        rows.emplace_back(ExpansionMatcher::FromDict(Dict("{}")), "expand");
        rows.emplace_back(PaveMatcher::FromDict(Dict("{}")), "path");
        rows.emplace_back(ButtonTapMatcher::FromDict(Dict("{}")), "button_tap");
        rows.emplace_back(RedemptionMatcher::FromDict(Dict("{}")), "redeem offer");
        rows.emplace_back(SimulatedMatcher::FromDict(Dict(R"({"simulated_id":101})")),
                          "simulated with did 101");
        rows.emplace_back(SimulatedMatcher::FromDict(Dict(R"({"simulated_guid":"g-1"})")),
                          "simulated with id g-1");
        // Unlike a simulated or a quest, a resource does not fall back to its did, so its subject
        // is empty without a game.
        rows.emplace_back(ResourceMatcher::FromDict(Dict(R"({"resource_id":3})")), "");
        rows.emplace_back(std::make_unique<DialogMatcher>(2305), "Close dialog 2305");
        return rows;
    }();
    for (const auto& [matcher, subject] : subjects)
        EXPECT_EQ(matcher->DescribeSubject(noGame), subject) << matcher->ToString();

    DialogMatcher dialog(2305);
    EXPECT_EQ(dialog.MatchAmount(noGame, Dict(R"({"sequence_id":2305})")), 1u);
    EXPECT_EQ(dialog.MatchAmount(noGame, Dict(R"({"sequence_id":2306})")), 0u);
    // The text is fixed to the letter, including the separator that follows the last property.
    EXPECT_EQ(dialog.ToString(),
              "Matcher:(properties=[{sequence_id (isRequired=True, target=2305)}, ])");
}

}  // namespace
}  // namespace town::test
