/*
 * Plays sample triggers against quest conditions loaded from JSON and checks the count, the result
 * and the description they give. Rows() holds the samples and two tests walk it: one loads each
 * row as written, the other saves it, reloads it from text and plays it again. Play() starts from
 * a new ConditionState, so nothing carries over between rows. There is no game, so conditions must
 * count and describe themselves with a null game pointer. Descriptions read the current language
 * sheet, which the LanguageTable fixture sets before a test and empties after it. The last test
 * covers a dialog condition that is built directly in code.
 */
#include <gtest/gtest.h>

#include <set>

#include "gui/screens/DialogMatcher.h"
#include "gui/toolkit/localization/Language.h"
#include "quests/ConditionFixture.h"
#include "quests/ConditionTypes.h"

namespace town::test {
namespace {

// One keyword row: the condition, its triggers as their records raise them (type and data),
// the count and result (P, D) after each, and the description over the test's language table.
struct Row {
    // JSON text handed to Load. It also serves as the trace label, so a failure names its row.
    const char* condition;
    // Played in this order into one state, so a later trigger adds to what the earlier ones
    // counted.
    std::vector<std::pair<const char*, const char*>> triggers;
    // Running totals, not the amount of each trigger, with one entry per trigger because Play uses
    // the same index for both. The collect_rent row expects 120 and 120: its second pickup comes
    // from simulated 102 instead of 101 and adds nothing.
    std::vector<uint32_t> counts;
    // One letter per trigger. P stands for PASS, and Play reads any other letter as UNDECIDED.
    const char* results;
    // Resource names come out empty without a game, which leaves gaps such as the two spaces in
    // "collect  as rent".
    const char* description;
};

// clang-format off
const std::vector<Row>& Rows() {
    // Built once, on the first call, and handed out by reference afterwards. New rows belong after
    // the first one, because the saved-form test picks Rows()[0] to check how a delta is written.
    // A keyword may have several rows, as feed_unit does, but needs at least one. Many rows pair a
    // near miss with a hit: move ignores guid g-2 (count 0, undecided) and then accepts g-1 (count
    // 1, passed).
    static const std::vector<Row> rows = {
        {R"({"type":"update_resource","id":3,"resource_id":2,"delta":{"operator":"<","roperand":0}})", {{"UpdateResource", R"({"resource_amounts":{"2":5}})"}, {"UpdateResource", R"({"resource_amounts":{"2":-30}})"}}, {0, 30}, "DP", "change < 0 of "},
        {R"({"type":"update_resource","id":3,"resource_id":2})", {{"RentPickup", R"({"resource_amounts":{"2":5}})"}}, {0}, "D", ""},
        {R"({"type":"collect_rent","id":1,"count":500,"simulated_id":101,"resource_id":3})", {{"RentPickup", R"({"simulated_id":101,"resource_amounts":{"3":120}})"}, {"RentPickup", R"({"simulated_id":102,"resource_amounts":{"3":120}})"}}, {120, 120}, "DD", "collect from simulated with did 101"},
        {R"({"type":"collect_rent","id":1})", {{"RentPickup", "{}"}}, {1}, "P", "collect  as rent"},
        {R"({"type":"rush_rent","id":1,"resource_id":3})", {{"RushRentAction", R"({"simulated_id":5})"}}, {0}, "D", "rush  rent"},
        {R"({"type":"rush_rent","id":1,"simulated_id":5})", {{"RushRentAction", R"({"simulated_id":5})"}}, {1}, "P", "rush simulated with did 5"},
        {R"({"type":"place","id":1,"simulated_id":101,"simulated_type":"building"})", {{"NewBuildingAction", R"({"simulated_id":101,"simulated_type":"resident"})"}, {"NewBuildingAction", R"({"simulated_id":101,"simulated_type":"building"})"}}, {0, 1}, "DP", "place simulated with did 101"},
        {R"({"type":"start_building","id":1,"simulated_id":101})", {{"NewBuildingAction", R"({"simulated_id":101})"}}, {1}, "P", "start simulated with did 101"},
        {R"({"type":"complete_building","id":1})", {{"CompleteBuildingAction", "{}"}}, {1}, "P", "build "},
        {R"({"type":"move","id":1,"simulated_guid":"g-1"})", {{"MoveAction", R"({"simulated_guid":"g-2"})"}, {"MoveAction", R"({"simulated_guid":"g-1"})"}}, {0, 1}, "DP", "move simulated with id g-1"},
        {R"({"type":"pave","id":2,"count":3})", {{"PaveAction", R"({"pave_type":"a"})"}, {"PaveAction", R"({"pave_type":"b"})"}, {"PaveAction", "{}"}}, {1, 2, 3}, "DDP", "pave"},
        {R"({"type":"feed_unit","id":5})", {{"FeedUnitAction", R"({"resource_amounts":{"8":1}})"}}, {1}, "P", "feed someone "},
        {R"({"type":"feed_unit","id":5,"count":2,"resource_id":8})", {{"FeedUnitAction", R"({"resource_amounts":{"9":1}})"}, {"FeedUnitAction", R"({"resource_amounts":{"8":1}})"}}, {0, 1}, "DD", "feed someone "},
        {R"({"type":"feed_unit","id":5,"simulated_id":7,"resource_id":8})", {{"FeedUnitAction", R"({"simulated_id":7,"resource_amounts":{"8":1}})"}}, {1}, "P", "feed simulated with did 7 "},
        {R"({"type":"feed_unit","id":5,"simulated_id":7})", {{"FeedUnitAction", R"({"simulated_id":7})"}}, {1}, "P", "feed simulated with did 7"},
        {R"({"type":"collect_match_bonus","id":1})", {{"BonusPickup", "{}"}}, {1}, "P", "any wish"},
        {R"({"type":"collect_match_bonus","id":1,"simulated_id":7})", {{"BonusPickup", R"({"simulated_id":7})"}}, {1}, "P", "wish of simulated with did 7"},
        {R"({"type":"collect_match_bonus","id":1,"resource_id":8})", {{"BonusPickup", R"({"resource_amounts":{"8":3}})"}}, {3}, "P", "wish for "},
        {R"({"type":"redeem_reward","id":1,"redemption_id":"offer-1"})", {{"rra", R"({"redemption_id":"offer-2"})"}, {"rra", R"({"redemption_id":"offer-1"})"}}, {0, 1}, "DP", "redeem offer"},
        {R"({"type":"got_unlockable","id":1,"unlockable_type":"recipe","unlockable_id":42})", {{"unlockable", R"({"unlockable_type":"recipe","unlockable_id":41})"}, {"reevaluate", "{}"}, {"unlockable", R"({"unlockable_type":"recipe","unlockable_id":42})"}}, {0, 0, 1}, "DDP", "unlock a secret recipe"},
        {R"({"type":"complete_quest","id":1,"quest_id":7})", {{"QuestStartAction", R"({"quest_id":7})"}, {"QuestCompleteAction", R"({"quest_id":7})"}}, {0, 1}, "DP", "complete did 7"},
        {R"({"type":"auto_quest_all_done","id":1})", {{"AutoQuestAllDoneAction", R"({"quest_id":500001})"}}, {1}, "P", ""},
        {R"({"type":"start_quest","id":1,"quest_id":7})", {{"QuestStartAction", R"({"quest_id":8})"}, {"QuestStartAction", R"({"quest_id":7})"}}, {0, 1}, "DP", "start did 7"},
        {R"({"type":"progress_quest","id":1,"quest_id":7})", {{"QuestProgressAction", R"({"quest_id":7})"}}, {1}, "P", "progress did 7"},
        {R"({"type":"expand","id":1,"expansion_id":4})", {{"NewExpansionAction", R"({"expansion_id":5})"}, {"NewExpansionAction", R"({"expansion_id":4})"}}, {0, 1}, "DP", "expand"},
        {R"({"type":"remove_debris","id":1,"simulated_id":20})", {{"DebrisCompleteAction", R"({"simulated_id":20})"}}, {1}, "P", "clear simulated with did 20"},
        {R"({"type":"craft_start","id":1,"count":5,"simulated_id":40,"resource_id":9})", {{"CraftStartAction", R"({"simulated_id":40,"resource_amounts":{"9":2}})"}, {"CraftStartAction", R"({"simulated_id":41,"resource_amounts":{"9":2}})"}}, {2, 2}, "DD", "craft  at simulated with did 40"},
        {R"({"type":"craft_ready","id":1,"simulated_id":40})", {{"CraftCompleteAction", R"({"simulated_id":40})"}}, {1}, "P", "craft at simulated with did 40"},
        {R"({"type":"craft_collect","id":1,"count":10,"resource_id":9})", {{"CraftPickup", R"({"resource_amounts":{"9":12}})"}}, {12}, "P", "craft "},
        {R"({"type":"auto_quest_craft_collect","id":1})", {{"AutoQuestCraftCollectAction", "{}"}}, {1}, "P", ""},
        {R"({"type":"purchase_production_slot","id":1})", {{"PurchaseCraftingSlotAction", "{}"}}, {1}, "P", "a slot"},
        {R"({"type":"purchase_production_slot","id":1,"simulated_id":40})", {{"PurchaseCraftingSlotAction", R"({"simulated_id":40})"}}, {1}, "P", "slot at simulated with did 40"},
        {R"({"type":"constructed","id":1,"simulated_id":101})", {{"construction_complete", R"({"simulated_id":101})"}, {"contruction_complete", R"({"simulated_id":101})"}}, {0, 1}, "DP", "place simulated with did 101"},
        {R"({"type":"tap_wanderer","id":4,"simulated_id":300,"simulated_exists":300})", {{"TapWandererAction", R"({"simulated_id":300})"}, {"TapWandererAction", R"({"simulated_id":300})"}}, {1, 2}, "DP", "tap simulated with did 300"},
        {R"({"type":"hide_wanderer","id":4})", {{"HideWandererAction", "{}"}}, {1}, "P", "hide "},
        {R"({"type":"button_tap","id":1,"button_id":"StoreButton"})", {{"ButtonTapAction", R"({"button_id":"Other"})"}, {"ButtonTapAction", R"({"button_id":"StoreButton"})"}}, {0, 1}, "DP", "button_tap"},
        {R"({"type":"task_complete","id":1,"task_id":55})", {{"TaskStartAction", R"({"task_id":55})"}, {"TaskCompleteAction", R"({"task_id":55})"}}, {0, 1}, "DP", "task_complete"},
        {R"({"type":"task_start","id":1,"task_id":55})", {{"TaskStartAction", R"({"task_id":55})"}}, {1}, "P", "task_start"},
        {R"({"type":"change_costume","id":1,"costume_id":512})", {{"ChangeCostumeAction", R"({"costume_id":511})"}, {"ChangeCostumeAction", R"({"costume_id":512})"}}, {0, 1}, "DP", "change_costume"},
    };
    return rows;
}

// The placeholders are filled by position: "feed {0} {1}" with simulated 7 and a nameless resource
// gives "feed simulated with did 7 ", trailing space included. A few rows, such as button_tap and
// redeem_reward, expect a text that is not in this table.
const Language::SheetEntries kLanguage = {
    {"!!COND_CHANGE_RESOURCE", "change {0} of {1}"}, {"!!COND_COLLECT_FROM", "collect from {0}"},
    {"!!COND_COLLECT_AS_RENT", "collect {0} as rent"}, {"!!COND_RUSH_COLLECTION_ON_PLACE", "rush {0}"},
    {"!!COND_RUSH_RESOURCE_COLLECTION", "rush {0} rent"}, {"!!PLACE_SIMULATED_TYPE", "place {0}"},
    {"!!COND_BUILD", "build {0}"}, {"!!COND_MOVE_OBJECT", "move {0}"}, {"!!COND_PLACE_PATH", "pave"},
    {"!!COND_FEED_UNIT_RESOURCE", "feed {0} {1}"}, {"!!COND_FEED_UNIT", "feed {0}"},
    {"!!COND_FEED_SOMEONE_RESOURCE", "feed someone {0}"}, {"!!COND_MATCH_WISH_ALL", "wish of {0} for {1}"},
    {"!!COND_MATCH_WISH_CHARACTER", "wish of {0}"}, {"!!COND_MATCH_WISH_RESOURCE", "wish for {0}"},
    {"!!COND_MATCH_WISH_ANY", "any wish"}, {"!!COND_GET_UNLOCK", "unlock {0}"},
    {"!!COND_SECRET_RECIPE", "a secret recipe"}, {"!!COND_COMPLETE_QUEST", "complete {0}"},
    {"!!COND_START_QUEST", "start {0}"}, {"!!COND_PROGRESS_QUEST", "progress {0}"},
    {"!!COND_BUY_EXPANSION", "expand"}, {"!!COND_REMOVE_DEBRIS_TYPE", "clear {0}"},
    {"!!COND_START_BUILD", "start {0}"}, {"!!COND_CRAFT_RESOURCE_AT_PLACE", "craft {0} at {1}"},
    {"!!COND_CRAFT_AT", "craft at {0}"}, {"!!COND_CRAFT", "craft {0}"},
    {"!!COND_PURCHASE_PRODUCTION_SLOT", "slot at {0}"}, {"!!COND_PURCHASE_PRODUCTION_SLOT_GENERIC", "a slot"},
    {"!!COND_TAP", "tap {0}"}, {"!!COND_HIDE", "hide {0}"},
};
// clang-format on

// Runs the row's triggers through a fresh state of the condition, checking each step.
void Play(const Row& row, const ConditionPtr& condition) {
    // The state holds the progress and the condition holds the rules, so a new state starts again
    // from zero.
    ConditionState state(condition);
    for (size_t i = 0; i < row.triggers.size(); ++i) {
        // Has to come before the two checks, since this is the step that feeds the trigger to the
        // condition and moves the count.
        state.Recalculate(nullptr, Fire(row.triggers[i].first, row.triggers[i].second));
        // The count is not cut off at the target: craft_collect asks for 10, receives 12 and keeps
        // 12.
        EXPECT_EQ(state.Count, row.counts[i]) << "after trigger " << i;
        // Checked apart from the count, because the number alone does not tell the result. Pave
        // with a count of 3 goes 1, 2, 3 and passes on the last, while tap_wanderer stands at 1
        // and is still undecided, then passes at 2.
        EXPECT_EQ(state.Examine(),
                  row.results[i] == 'P' ? ConditionResult::PASS : ConditionResult::UNDECIDED)
            << "after trigger " << i;
    }
}

// The sheet is set through a static call and would outlive the test, so it is emptied afterwards.
// Otherwise a later test in the same program that expects bare keys, as MatcherTest does for the
// recipe subject, would get these texts instead.
class LanguageTable : public ::testing::Test {
  protected:
    void SetUp() override { Language::SetCurrentSheet(kLanguage); }
    void TearDown() override { Language::SetCurrentSheet({}); }
};

using ConditionTypesTest = LanguageTable;

// Fails for a keyword without a row as well as for a row that behaves differently, because the
// keywords seen are counted against the registered ones at the end.
TEST_F(ConditionTypesTest, EveryKeywordCountsItsTriggersAndDescribesItself) {
    std::set<std::string> keywords;
    for (const Row& row : Rows()) {
        // Adds the condition to failures raised inside Play, which by themselves show only the
        // trigger index.
        SCOPED_TRACE(row.condition);
        ConditionPtr condition = Load(row.condition);
        // ASSERT and not EXPECT, as the next line dereferences the condition. It ends the test, so
        // the rows after a failed load are not played.
        ASSERT_NE(condition, nullptr);
        // The cast to a reference throws std::bad_cast if the condition is not a loadable one. The
        // set folds repeated keywords, so the four feed_unit rows count once.
        keywords.insert(dynamic_cast<const LoadableCondition&>(*condition).LoadTokenType());
        Play(row, condition);
        // With no game to look names up in, a simulated is described by its did or guid, as in
        // "move simulated with id g-1".
        EXPECT_EQ(condition->Description(nullptr), row.description);
    }
    // Compares the number of keywords, not their names. Registering a new keyword makes this fail
    // until a row for it is added.
    EXPECT_EQ(keywords.size(), KeywordCondition::Keywords().size());
}

// The saved form of every keyword loads back into a condition that counts the same.
TEST_F(ConditionTypesTest, SavedFormsLoadBackAndCountTheSame) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.condition);
        // ToDict is reached through MatchableCondition, so the condition of a row has to be of
        // that type.
        auto condition = std::dynamic_pointer_cast<const MatchableCondition>(Load(row.condition));
        const DictPtr saved = condition->ToDict();
        // Goes through JSON text instead of passing the dictionary on, so the loader meets the
        // values as a saved file would hold them, for example ids that have become strings.
        ConditionPtr reloaded = ConditionFactory::FromDict(Dict(Json::Write(Value(saved))));
        ASSERT_NE(reloaded, nullptr);
        // Saving the reloaded condition must give the same text again; otherwise a condition would
        // drift with repeated saves and loads. Comparing text also fixes the order of the keys.
        EXPECT_EQ(Json::Write(Value(
                      std::dynamic_pointer_cast<const MatchableCondition>(reloaded)->ToDict())),
                  Json::Write(Value(saved)));
        // Equal text does not prove equal behaviour, so the reloaded condition has to reach the
        // same counts and results.
        Play(row, reloaded);
    }
    // Pins the exact saved text. The number 12 is written as the string "12", the count of 1 that
    // the input left out is written explicitly, and matcher keys the condition did not set are
    // omitted.
    EXPECT_EQ(Json::Write(Value(std::dynamic_pointer_cast<const MatchableCondition>(
                                    Load(R"({"type":"move","id":1,"simulated_id":12})"))
                                    ->ToDict())),
              R"({"type":"move","id":1,"count":1,"simulated_id":"12"})");
    // A delta stays an object with a numeric roperand, unlike the resource_id beside it, which
    // turns into a string.
    EXPECT_EQ(Json::Write(Value(
                  std::dynamic_pointer_cast<const MatchableCondition>(Load(Rows()[0].condition))
                      ->ToDict())),
              R"({"type":"update_resource","id":3,"count":1,"resource_id":"2",)"
              R"("delta":{"operator":"<","roperand":0}})");
}

// Both the type of trigger and the sequence id have to fit before the condition passes. No fixture
// is used here, so "Close dialog 2305" is expected without any language sheet.
TEST(CompleteDialogConditionTest, PassesOnlyOnItsOwnSequence) {
    auto condition = std::make_shared<CompleteDialogCondition>(8, 2305);
    // The condition reports this marker in place of a JSON keyword, which is why it is constructed
    // directly and has no row in Rows().
    EXPECT_EQ(condition->LoadTokenType(), "NOT LOADABLE");
    ConditionState state(condition);
    state.Recalculate(nullptr, Fire("dialogtrigger_quest_start", R"({"sequence_id":2306})"));
    EXPECT_EQ(state.Examine(), ConditionResult::UNDECIDED);
    // The right id under a trigger type that does not count for this condition, which shows that
    // the id alone is not enough.
    state.Recalculate(nullptr, Fire("dialogtrigger_found_item", R"({"sequence_id":2305})"));
    EXPECT_EQ(state.Examine(), ConditionResult::UNDECIDED);
    state.Recalculate(nullptr, Fire("dialogtrigger_level_up", R"({"sequence_id":2305})"));
    EXPECT_EQ(state.Examine(), ConditionResult::PASS);
    EXPECT_EQ(condition->Matchers()[0]->DescribeSubject(nullptr), "Close dialog 2305");
}

}  // namespace
}  // namespace town::test
