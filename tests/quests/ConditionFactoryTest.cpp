/*
 * Checks how condition definitions come out of JSON: which class a keyword builds, which data is
 * refused, and which defaults are filled in. Most tests pass JSON text to Load, which parses it
 * and calls ConditionFactory::FromDict, and then inspect the immutable definition. Where a result
 * matters, a ConditionState is wrapped around the definition and fed a trigger with Recalculate
 * before Examine is read. The failure tests keep two outcomes apart: a null pointer for an
 * unrecognised type, and an exception for missing or malformed data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "quests/ConditionFixture.h"
#include "quests/ConditionTree.h"
#include "quests/ConditionTypes.h"
#include "quests/ConstantCondition.h"
#include "quests/DumbCondition.h"
#include "quests/Operators.h"
#include "quests/QuerySimulatedCondition.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

// Each keyword with the class it builds; rows that need more than "type" and "id" add keys.
struct KeywordRow {
    const char* keyword;
    std::type_index type;
    // JSON members without braces or a leading comma, since Json1 adds both. An empty string means
    // that "type" and "id" are enough to load the class.
    const char* extra;
};

const std::vector<KeywordRow>& KeywordRows() {
    // Built once on the first call and kept for the whole run, so the returned reference stays
    // valid for the callers' loops.
    static const std::vector<KeywordRow> rows = {
        {"tree", typeid(ConditionTree),
         R"("operator":"OR","loperand":{"type":"pave","id":2},"roperand":{"type":"pave","id":3})"},
        {"query_simulated", typeid(QuerySimulatedCondition), R"("resource_id":3)"},
        {"update_resource", typeid(ModifyResourceAmountCondition), ""},
        {"collect_rent", typeid(CollectRentCondition), ""},
        {"rush_rent", typeid(RushRentCondition), ""},
        {"place", typeid(PlaceCondition), ""},
        {"complete_building", typeid(CompleteBuildingCondition), ""},
        {"move", typeid(MoveCondition), ""},
        {"pave", typeid(PaveCondition), ""},
        {"feed_unit", typeid(FeedUnitCondition), ""},
        {"collect_match_bonus", typeid(CollectMatchBonusCondition), ""},
        {"redeem_reward", typeid(RedeemRewardsCondition), ""},
        {"got_unlockable", typeid(GotUnlockableCondition), R"("unlockable_type":"recipe")"},
        {"constant", typeid(ConstantCondition), R"("value":1)"},
        {"complete_quest", typeid(CompleteQuestCondition), ""},
        {"auto_quest_all_done", typeid(AutoQuestAllDoneCondition), ""},
        {"start_quest", typeid(StartQuestCondition), ""},
        {"progress_quest", typeid(ProgressQuestCondition), ""},
        {"expand", typeid(ExpandCondition), ""},
        {"remove_debris", typeid(RemoveDebrisCondition), ""},
        {"start_building", typeid(StartBuildingCondition), ""},
        {"craft_start", typeid(CraftStartCondition), ""},
        {"craft_ready", typeid(CraftReadyCondition), ""},
        {"craft_collect", typeid(CraftCollectCondition), ""},
        {"auto_quest_craft_collect", typeid(AutoQuestCraftCollectCondition), ""},
        {"purchase_production_slot", typeid(PurchaseCraftingSlotCondition), ""},
        {"constructed", typeid(ConstructedCondition), ""},
        {"tap_wanderer", typeid(TapWandererCondition), ""},
        {"hide_wanderer", typeid(HideWandererCondition), ""},
        {"button_tap", typeid(ButtonTapCondition), ""},
        {"task_complete", typeid(TaskCompleteCondition), ""},
        {"task_start", typeid(TaskStartCondition), ""},
        {"change_costume", typeid(ChangeCostumeCondition), ""},
    };
    return rows;
}

// Builds the smallest object for a keyword, with id 1. For "constant" and "value":1 it gives
// {"type":"constant","id":1,"value":1}; with an empty extra the comma is left out too, because a
// trailing one would not be valid JSON.
std::string Json1(const std::string& keyword, const std::string& extra) {
    return R"({"type":")" + keyword + R"(","id":1)" + (extra.empty() ? "" : "," + extra) + "}";
}

TEST(ConditionFactoryTest, EveryKeywordBuildsItsClassAndGivesItsKeywordBack) {
    // Pins the table's size, so a row dropped by accident fails here instead of silently narrowing
    // the loop. Adding a keyword means changing this number as well.
    ASSERT_EQ(KeywordRows().size(), 33u);
    for (const KeywordRow& row : KeywordRows()) {
        SCOPED_TRACE(row.keyword);
        ConditionPtr condition = Load(Json1(row.keyword, row.extra));
        // Fatal, because the next two checks dereference the pointer. It ends the whole test, so
        // the keywords after a null one are not tried.
        ASSERT_NE(condition, nullptr);
        // typeid of the dereferenced pointer gives the dynamic class, and the match is exact: a
        // class derived from the expected one would fail.
        EXPECT_EQ(std::type_index(typeid(*condition)), row.type);
        EXPECT_EQ(dynamic_cast<const LoadableCondition&>(*condition).LoadTokenType(), row.keyword);
    }
}

TEST(ConditionFactoryTest, UnknownKeywordsAndNullsGiveNullAndMissingKeysFail) {
    EXPECT_EQ(ConditionFactory::FromDict(nullptr), nullptr);
    // Keywords match by exact case, so "Tree" and "Pave" are as unknown as "foo". A "type" that is
    // present but null also gives null, unlike an absent one, which throws below.
    for (const char* json : {R"({"type":"Tree","id":1})", R"({"type":"foo","id":1})",
                             R"({"type":"Pave","id":1})", R"({"type":null,"id":1})"})
        EXPECT_EQ(Load(json), nullptr) << json;
    EXPECT_THROW(Load(R"({"id":1})"), KeyNotFoundException);
    EXPECT_THROW(Load(R"({"type":"pave"})"), KeyNotFoundException);
    // A "type" of the wrong JSON kind is an error, not an unknown keyword.
    EXPECT_THROW(Load(R"({"type":5,"id":1})"), InvalidCastException);
    // The throw itself is asserted above; this block looks at the message, which has to name the
    // missing key in single quotes.
    try {
        Load(R"({"type":"pave"})");
    } catch (const KeyNotFoundException& error) {
        EXPECT_NE(error.Message().find("'id'"), std::string::npos) << error.Message();
    }
}

TEST(ConditionFactoryTest, CountDefaultsToOneWithoutACountField) {
    auto without =
        std::dynamic_pointer_cast<const LoadableCondition>(Load(R"({"type":"pave","id":2})"));
    // An absent count and a written count of 1 give the same Count, so HasCountField is what tells
    // the two definitions apart.
    EXPECT_EQ(without->Count(), 1u);
    EXPECT_FALSE(without->HasCountField());
    // The default is written out, so the saved text no longer shows that the count was absent.
    EXPECT_EQ(Json::Write(without->ToDict()), R"({"type":"pave","id":2,"count":1})");
    auto with = std::dynamic_pointer_cast<const LoadableCondition>(
        Load(R"({"type":"pave","id":2,"count":1,"prerequisite_conditions":[7,8]})"));
    EXPECT_EQ(with->Count(), 1u);
    EXPECT_TRUE(with->HasCountField());
    EXPECT_EQ(with->PrerequisiteConditions(), (std::vector<uint32_t>{7, 8}));
}

TEST(ConditionFactoryTest, AFalseConstantFailsOnAnyTriggerAndCountsNothing) {
    for (const TriggerPtr& trigger :
         std::vector<TriggerPtr>{Tap("a"), Trigger::Null(), DumbCondition::PASS_TRIGGER()}) {
        // Each trigger needs a fresh state, because a decided state ignores later triggers and
        // Recalculate would then return false.
        auto state = StateOf(R"({"type":"constant","id":4,"value":0})");
        // True reports a change, here from UNINITIALIZED to FAIL. The null trigger and the pass
        // trigger cause it just as the tap does, so the constant does not look at what it is
        // given.
        EXPECT_TRUE(state->Recalculate(nullptr, trigger));
        EXPECT_EQ(state->Examine(), ConditionResult::FAIL);
        EXPECT_EQ(state->Count, 0u);
    }
    // The value is read as a truth value, so 3 counts as true. The boolean goes back out as a
    // number, as the 0 below shows.
    EXPECT_EQ(Load(R"({"type":"constant","id":4,"value":3})")->Description(nullptr), "True");
    EXPECT_EQ(Json::Write(ConstantCondition(4, false).ToDict()),
              R"({"type":"constant","id":4,"count":1,"value":0})");
    // There is no default for "value": leaving it out is an error, not a false constant.
    EXPECT_THROW(Load(R"({"type":"constant","id":4})"), KeyNotFoundException);
}

TEST(ConditionFactoryTest, NextIdsOfALeafAndOfACreatedTree) {
    ConditionPtr leaf = Load(R"({"type":"pave","id":7})");
    EXPECT_EQ(leaf->FindNextId(), 8u);
    // The argument is a lower bound for the answer. Id 7 makes 8 the next free id, so a bound of
    // 10 wins and gives 10, while a bound of 3 loses and gives 8.
    EXPECT_EQ(leaf->FindNextId(10), 10u);
    EXPECT_EQ(leaf->FindNextId(3), 8u);

    // The tree's own id, 4, is higher than its operands' ids 1 and 2, so the search has to take in
    // the tree itself and not just its leaves.
    ConditionPtr four =
        Load(R"({"type":"tree","id":4,"operator":"AND",)"
             R"("loperand":{"type":"pave","id":1},"roperand":{"type":"pave","id":2}})");
    ConditionPtr nine = Load(R"({"type":"pave","id":9})");
    // Create picks an id above those in both operands: the highest are 4 on the left and 9 on the
    // right, so the new tree gets 10 and the next free id is 11.
    auto tree = ConditionTree::Create(four, std::make_shared<AndOperator>(), nine);
    EXPECT_EQ(tree->Id(), 10u);
    EXPECT_EQ(tree->FindNextId(), 11u);
}

TEST(ConditionFactoryTest, DumbConditionTakesItsResultFromItsTriggers) {
    auto dumb = std::make_shared<DumbCondition>(1);
    const std::vector<std::pair<TriggerPtr, ConditionResult>> rows = {
        {DumbCondition::FAIL_TRIGGER(), ConditionResult::FAIL},
        {DumbCondition::PASS_TRIGGER(), ConditionResult::PASS},
        {Tap("a"), ConditionResult::UNDECIDED},
        {Trigger::Null(), ConditionResult::UNDECIDED},
    };
    for (const auto& [trigger, result] : rows) {
        // The rows share one condition but not a state, as progress is kept in the state and a
        // PASS or FAIL would block the next row.
        ConditionState state(dumb);
        state.Recalculate(nullptr, trigger);
        EXPECT_EQ(state.Examine(), result) << trigger->Type();
        // Even a pass leaves the count at 0, so Count cannot be used to tell whether this
        // condition passed.
        EXPECT_EQ(state.Count, 0u);
    }
    EXPECT_EQ(DumbCondition::PASS_TRIGGER(), DumbCondition::PASS_TRIGGER());  // shared
    EXPECT_EQ(dumb->Description(nullptr), "Dumb condition");
}

// Invalid data is refused at load, naming the condition and the key, so no state is made.
TEST(ConditionFactoryTest, InvalidDataIsRefusedNamingTheConditionAndTheKey) {
    // Pairs of JSON and the exact message. An unknown keyword, which gives null when loaded alone,
    // is an error as an operand. NOT needs a right operand too, although its result does not
    // depend on it. A key that is present but null is refused, as "simulated_id" shows.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {R"({"type":"tree","id":3,"operator":"AND","roperand":{"type":"pave","id":1}})",
         "Invalid condition tree 3: no \"loperand\""},
        {R"({"type":"tree","id":3,"operator":"OR","loperand":{"type":"nope","id":1},"roperand":{"type":"pave","id":2}})",
         "Invalid condition tree 3: \"loperand\" is not a condition"},
        {R"({"type":"tree","id":3,"operator":"NOT","loperand":{"type":"pave","id":1}})",
         "Invalid condition tree 3: no \"roperand\""},
        {R"({"type":"tree","id":3,"operator":"and","loperand":{"type":"pave","id":1},"roperand":{"type":"pave","id":2}})",
         "Invalid condition tree 3: operator \"and\" is not AND, OR or NOT"},
        {R"({"type":"move","id":9,"simulated_id":null})",
         "Invalid condition 9: \"simulated_id\" is null"},
        {R"({"type":"update_resource","id":9,"resource_id":3,"delta":{"operator":">"}})",
         "Invalid condition 9: \"delta\" compares with no numeric \"roperand\""},
        {R"({"type":"update_resource","id":9,"resource_id":3,"balance":{"operator":">","roperand":"x"}})",
         "Invalid condition 9: \"balance\" compares with no numeric \"roperand\""},
        {R"({"type":"update_resource","id":9,"balance":5})",
         "Invalid condition 9: \"balance\" needs \"resource_id\""},
        {R"({"type":"collect_rent","id":9,"delta":5})",
         "Invalid condition 9: \"delta\" needs \"resource_id\""},
        {R"({"type":"got_unlockable","id":9,"unlockable_id":42})",
         "Invalid condition 9: \"got_unlockable\" needs \"unlockable_type\""},
        {R"({"type":"query_simulated","id":9,"simulated_id":7,"instance_count":{"operator":">="}})",
         "Invalid condition 9: \"instance_count\" compares with no numeric \"roperand\""},
    };
    for (const auto& [json, message] : rows) {
        try {
            Load(json);
            // Without this a row that loads would pass unnoticed. It is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "loaded " << json;
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
    // A tree without "operator" fails with a different exception type from the rows above, so it
    // cannot be one of them.
    EXPECT_THROW(
        Load(
            R"({"type":"tree","id":3,"loperand":{"type":"pave","id":1},"roperand":{"type":"pave","id":2}})"),
        KeyNotFoundException);
}

}  // namespace
}  // namespace town::test
