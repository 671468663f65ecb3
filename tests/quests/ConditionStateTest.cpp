/*
 * Follows a ConditionState through its life: triggers go in through Recalculate, Examine and Count
 * show where it stands, and Dehydrate and Hydrate carry progress over a save. Progress is saved as
 * a flat list of condition ids, one entry per counted occurrence, and a restored state counts the
 * entries that carry its own id. Trees keep a sub-state per operand and work out their own result
 * from those. The tests pass a null game, so the conditions used here work from the trigger and
 * the saved ids alone.
 */
#include <gtest/gtest.h>

#include "quests/ConditionFixture.h"
#include "quests/ConditionTypes.h"

namespace town::test {
namespace {

using R = ConditionResult;

ConditionalProgress Progress(std::vector<uint32_t> ids) {
    return ConditionalProgress(std::make_shared<ConditionalProgress::IdList>(std::move(ids)));
}

// Imitates a load: a fresh state of the condition that gets its progress from the ids and has seen
// no trigger.
std::unique_ptr<ConditionState> Hydrated(const std::string& json, std::vector<uint32_t> ids) {
    auto state = StateOf(json);
    state->Hydrate(Progress(std::move(ids)), nullptr);
    return state;
}

// No "button_id" is given, so a tap on any button counts.
const char* kThreeTaps = R"({"type":"button_tap","id":4,"count":3})";

TEST(ConditionStateTest, ALeafSavesOneIdPerOccurrenceAndRestoresFromThem) {
    auto state = StateOf(kThreeTaps);
    EXPECT_TRUE(state->Recalculate(nullptr, Tap("a")));
    EXPECT_TRUE(state->Recalculate(nullptr, Tap("b")));
    EXPECT_FALSE(state->Recalculate(nullptr, Fire("MoveAction")));  // not its type: no change
    // The id appears once for each of the two taps. The list holds no separate number, so the
    // count is carried by repetition.
    EXPECT_EQ(MetIds(*state), (std::vector<uint32_t>{4, 4}));

    auto two = Hydrated(kThreeTaps, {4, 4});
    EXPECT_EQ(two->Count, 2u);
    EXPECT_EQ(two->Examine(), R::UNDECIDED);
    // Id 9 belongs to another condition and is skipped. The three 4s reach the required count, so
    // the state is already PASS after loading, with no trigger needed.
    auto three = Hydrated(kThreeTaps, {4, 9, 4, 4});
    EXPECT_EQ(three->Count, 3u);
    EXPECT_EQ(three->Examine(), R::PASS);
    EXPECT_FALSE(three->Recalculate(nullptr, Tap("a")));  // decided
    EXPECT_EQ(three->Count, 3u);
}

TEST(ConditionStateTest, FailuresSaveNothingAndTreesSaveTheirLeaves) {
    auto failed = StateOf(R"({"type":"constant","id":2,"value":0})");
    failed->Recalculate(nullptr, Tap("a"));
    EXPECT_EQ(failed->Examine(), R::FAIL);
    // A failure has no occurrences to write, so the saved list does not record that the condition
    // was decided.
    EXPECT_TRUE(MetIds(*failed).empty());

    const char* tree = R"({"type":"tree","id":9,"operator":"AND",)"
                       R"("loperand":{"type":"button_tap","id":5,"button_id":"a"},)"
                       R"("roperand":{"type":"button_tap","id":7,"count":2,"button_id":"b"}})";
    auto state = StateOf(tree);
    // The tap on "a" completes the left leaf, and the tap on "b" is the first of the two that the
    // right leaf needs, so the AND stays open.
    state->Recalculate(nullptr, Tap("a"));
    state->Recalculate(nullptr, Tap("b"));
    EXPECT_EQ(state->Examine(), R::UNDECIDED);
    const ConditionalProgress saved = state->Dehydrate();
    // The leaves are written left to right. The tree's own id, 9, is not in the list, so its
    // result has to come from the operands again after a load.
    EXPECT_EQ(saved.MetIds(), (std::vector<uint32_t>{5, 7}));
    auto restored = StateOf(tree);
    restored->Hydrate(saved, nullptr);
    EXPECT_EQ(restored->SubStates()[0]->Examine(), R::PASS);
    EXPECT_EQ(restored->SubStates()[1]->Count, 1u);
    EXPECT_EQ(restored->Examine(), R::UNDECIDED);
}

TEST(ConditionStateTest, ATriggerMatchingBothOperandsAdvancesOnlyTheLeft) {
    auto state = StateOf(R"({"type":"tree","id":9,"operator":"AND",)"
                         R"("loperand":{"type":"button_tap","id":5},)"
                         R"("roperand":{"type":"button_tap","id":7}})");
    // Both leaves accept any button, but one tap is spent on one leaf: the left takes it and the
    // right is not even evaluated.
    EXPECT_TRUE(state->Recalculate(nullptr, Tap("a")));
    EXPECT_EQ(state->SubStates()[0]->Examine(), R::PASS);
    EXPECT_EQ(state->SubStates()[1]->Examine(), R::UNINITIALIZED);
    EXPECT_EQ(state->Examine(), R::UNDECIDED);
    // The left leaf is decided now, so it no longer takes the tap and the right leaf gets it.
    EXPECT_TRUE(state->Recalculate(nullptr, Tap("a")));
    EXPECT_EQ(state->Examine(), R::PASS);
}

// The right leaf needs the left one's id among the met ids before it is evaluated.
TEST(ConditionStateTest, PrerequisitesHoldAConditionBackUntilMet) {
    auto state = StateOf(R"({"type":"tree","id":9,"operator":"AND",)"
                         R"("loperand":{"type":"button_tap","id":5,"button_id":"a"},)"
                         R"("roperand":{"type":"button_tap","id":7,"button_id":"b",)"
                         R"("prerequisite_conditions":[5]}})");
    // One tap, the value that Recalculate should return for it, and the results of both leaves and
    // the tree afterwards.
    struct Row {
        const char* button;
        bool changed;
        R left, right, tree;
    };
    const std::vector<Row> rows = {
        {"b", true, R::UNDECIDED, R::UNINITIALIZED, R::UNDECIDED},   // the first evaluation
        {"b", false, R::UNDECIDED, R::UNINITIALIZED, R::UNDECIDED},  // 5 not met: 7 waits
        {"a", true, R::PASS, R::UNINITIALIZED, R::UNDECIDED},
        {"b", true, R::PASS, R::PASS, R::PASS},
    };
    // The same state runs through all the rows, so their order matters. The first "b" returns true
    // with no progress made, because the left leaf and the tree go from UNINITIALIZED to
    // UNDECIDED; the same tap again changes nothing and returns false. The last "b" counts because
    // id 5 has been met by then.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(state->Recalculate(nullptr, Tap(row.button)), row.changed) << i;
        EXPECT_EQ(state->SubStates()[0]->Examine(), row.left) << i;
        EXPECT_EQ(state->SubStates()[1]->Examine(), row.right) << i;
        EXPECT_EQ(state->Examine(), row.tree) << i;
    }
    // Restored, an unmet prerequisite leaves the condition undecided without evaluating it.
    auto waiting =
        Hydrated(R"({"type":"constant","id":7,"value":0,"prerequisite_conditions":[5]})", {});
    // A false constant would be FAIL if it had been evaluated, so UNDECIDED shows that the
    // prerequisite held it back.
    EXPECT_EQ(waiting->Examine(), R::UNDECIDED);
}

TEST(ConditionStateTest, ChunksShareOneListAndEachCountsItsOwnIds) {
    const std::vector<std::string> chunks = {R"({"type":"button_tap","id":1,"count":2})",
                                             R"({"type":"button_tap","id":2})",
                                             R"({"type":"button_tap","id":4,"count":3})"};
    std::vector<std::unique_ptr<ConditionState>> states;
    for (const std::string& json : chunks) states.push_back(StateOf(json));
    states[0]->Recalculate(nullptr, Tap("a"));
    // Not a tap, so the second chunk counts nothing and adds no id to the shared list.
    states[1]->Recalculate(nullptr, Fire("MoveAction"));
    states[2]->Recalculate(nullptr, Tap("a"));
    states[2]->Recalculate(nullptr, Tap("a"));
    // Takes plain pointers; the unique_ptrs in states still own the chunks and outlive the call.
    const ConditionalProgress saved =
        ConditionState::DehydrateChunks({states[0].get(), states[1].get(), states[2].get()});
    EXPECT_EQ(saved.MetIds(), (std::vector<uint32_t>{1, 4, 4}));
    // Each chunk picks its own id out of 1, 4, 4 and falls one short: 1 of 2, 0 of 1 and 2 of 3.
    // The middle one is UNDECIDED although it found no id, so loading moves a state out of
    // UNINITIALIZED.
    const std::vector<uint32_t> counts = {1, 0, 2};
    for (size_t i = 0; i < chunks.size(); ++i) {
        auto restored = StateOf(chunks[i]);
        restored->Hydrate(saved, nullptr);
        EXPECT_EQ(restored->Count, counts[i]) << i;
        EXPECT_EQ(restored->Examine(), R::UNDECIDED) << i;
    }
}

// Ids are the sole link between saved progress and conditions, so two leaves with the same id
// cannot be told apart in a save.
TEST(ConditionStateTest, EqualIdsMergeTheirProgress) {
    auto state = Hydrated(R"({"type":"tree","id":9,"operator":"OR",)"
                          R"("loperand":{"type":"button_tap","id":5,"count":2},)"
                          R"("roperand":{"type":"pave","id":5,"count":3}})",
                          {5, 5});
    // Both leaves count both 5s, though the list holds just two entries and the right leaf is of
    // another type.
    EXPECT_EQ(state->SubStates()[0]->Count, 2u);
    EXPECT_EQ(state->SubStates()[1]->Count, 2u);
    EXPECT_EQ(state->Examine(), R::PASS);  // the tap's two are enough
    // Each leaf writes its own count of 2, so the list grows from two entries to four over one
    // load and save.
    EXPECT_EQ(MetIds(*state), (std::vector<uint32_t>{5, 5, 5, 5}));
}

// A count stays at the largest 32-bit count instead of wrapping to a small number that would
// save small and undo a pass after a reload.
TEST(ConditionStateTest, CountsStayAtTheLargestCount) {
    // The required count is the largest 32-bit value, so passing also shows that the capped count
    // still reaches it.
    auto state = StateOf(R"({"type":"collect_rent","id":1,"count":4294967295,"resource_id":3})");
    const TriggerPtr big = Fire("RentPickup", R"({"resource_amounts":{"3":3000000000}})");
    state->Recalculate(nullptr, big);
    EXPECT_EQ(state->Count, 3000000000u);
    EXPECT_EQ(state->Examine(), R::UNDECIDED);
    state->Recalculate(nullptr, big);
    // The two pickups add up to 6000000000. Wrapped to 32 bits that would be 1705032704, below the
    // required count, so the state would stay UNDECIDED instead of passing.
    EXPECT_EQ(state->Count, 4294967295u);
    EXPECT_EQ(state->Examine(), R::PASS);
}

TEST(ConditionStateTest, DebugTexts) {
    auto state = StateOf(R"({"type":"tree","id":9,"operator":"NOT",)"
                         R"("loperand":{"type":"pave","id":5,"pave_type":"stone"},)"
                         R"("roperand":{"type":"constant","id":7,"value":1}})");
    // The leaf texts are built first because the tree's text and the state's text both embed them.
    // The comparison is exact, including the comma after the last item of a list.
    const std::string pave =
        "MatchableCondition:(, matchers=[Matcher:(properties=[{pave_type (isRequired=True, "
        "target=stone)}, ]),], LoadableCondition:(loadTokenType=pave, BaseCondition:(id=5, "
        "count=1, relevantTypes=[PaveAction,])))";
    const std::string constant =
        "LoadableCondition:(loadTokenType=constant, BaseCondition:(id=7, count=1, "
        "relevantTypes=[]))";
    // The tree's relevant types are those of its operands joined; the constant adds none, which
    // leaves PaveAction.
    const std::string tree =
        "LoadableCondition:(loadTokenType=tree, BaseCondition:(id=9, count=1, "
        "relevantTypes=[PaveAction,]))ConditionTree:( Operator=NOT, Left=" +
        pave + ", Right=" + constant + ")";
    EXPECT_EQ(state->Definition()->ToString(), tree);
    // A state prints its whole definition and then its sub-states in the same form, so each leaf's
    // text appears twice: once inside the tree and once in its own sub-state.
    EXPECT_EQ(
        state->ToString(),
        "ConditionState:(SelfExam=UNINITIALIZED, Definition=" + tree +
            ", Count=0, Substates=[ConditionState:(SelfExam=UNINITIALIZED, Definition=" + pave +
            ", Count=0, Substates=[]), ConditionState:(SelfExam=UNINITIALIZED, "
            "Definition=" +
            constant + ", Count=0, Substates=[]), ])");
}

TEST(ConditionStateTest, DescriptionsDefinitionsAndTheSavedForm) {
    auto state = StateOf(kThreeTaps);
    state->Recalculate(nullptr, Tap("a"));
    const std::vector<ConditionDescription> described = state->Describe(nullptr);
    // Fatal, since the checks below index the first element. A leaf describes itself with a single
    // entry.
    ASSERT_EQ(described.size(), 1u);
    EXPECT_EQ(described[0].Id, 4u);
    EXPECT_EQ(described[0].OccuranceCount, 1u);
    EXPECT_EQ(described[0].OccurancesRequired, 3u);
    EXPECT_FALSE(described[0].IsPassed);
    EXPECT_EQ(described[0].Description, "button_tap");
    EXPECT_NE(state->GetDefinition<ButtonTapCondition>(), nullptr);
    // Asking for the wrong class throws instead of returning null, so callers need no null check
    // to catch a mismatch.
    EXPECT_THROW(state->GetDefinition<TaskCompleteCondition>(), InvalidCastException);
    // A state cannot exist without a condition, which is how a null from the factory gets stopped.
    EXPECT_THROW(ConditionState(nullptr), ArgumentException);

    // The saved form is a plain array that keeps repeats, because they carry the count.
    EXPECT_EQ(Json::Write(ConditionalProgressSerializer::SerializeProgress(Progress({5, 5, 5, 7}))),
              "[5,5,5,7]");
    // Reading is lenient about how a number is written: numeric text and a whole number with a
    // decimal part both load, up to the largest 32-bit id.
    const ConditionalProgress read = ConditionalProgressSerializer::DeserializeProgress(
        Json::Parse(R"([5, 4294967295, "7", 8.0])").AsList());
    EXPECT_EQ(read.MetIds(), (std::vector<uint32_t>{5, 4294967295u, 7, 8}));
    EXPECT_EQ(read.ToString(), "[ConditionalProgress (metIds=5, 4294967295, 7, 8, )]");
    // Bad entries fail by kind: a negative number is out of range, text that is no number has the
    // wrong format, and a nested list cannot be converted at all.
    EXPECT_THROW(ConditionalProgressSerializer::DeserializeProgress(Json::Parse("[-1]").AsList()),
                 OverflowException);
    EXPECT_THROW(
        ConditionalProgressSerializer::DeserializeProgress(Json::Parse(R"(["x"])").AsList()),
        FormatException);
    EXPECT_THROW(ConditionalProgressSerializer::DeserializeProgress(Json::Parse("[[1]]").AsList()),
                 InvalidCastException);
}

}  // namespace
}  // namespace town::test
