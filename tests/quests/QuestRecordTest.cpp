/*
 * Turns saved quest JSON into objects and back: a quest's progress entry, the bookends that open
 * or close a quest, and a quest line. Each test parses literal text with Dict, builds the object
 * through its FromDict, and compares getters or the exact text of ToDict. Whole strings are
 * compared, so the order of the keys and the written defaults count as part of the saved format.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "foundation/Json.h"
#include "quests/ConditionFixture.h"
#include "quests/Quest.h"
#include "quests/QuestBookendInfo.h"
#include "quests/QuestLineInfo.h"

namespace town::test {
namespace {

std::string Text(const DictPtr& dict) { return Json::Write(Value(dict)); }

TEST(QuestTest, SavedEntriesReadAsTheirRecords) {
    struct Case {
        const char* saved;
        bool made;
        std::optional<uint64_t> start, completion;
        bool reminded;
    };
    // An entry with neither id list makes no quest, while one list, even with the other absent, is
    // enough. A completion time without a start time serves as both, so 1000 is read twice. A null
    // time reads as none and a null reminder as false.
    const Case cases[] = {
        {R"({"did":7,"conditions":{}})", false, {}, {}, false},
        {R"({"did":7,"conditions":{"met_start_condition_ids":[],"met_end_condition_ids":[]},
             "completion_time":1000})",
         true, 1000, 1000, false},
        {R"({"did":7,"conditions":{"met_start_condition_ids":[1]},"start_time":5,
             "completion_time":null,"reminded":true})",
         true,
         5,
         {},
         true},
        {R"({"did":7,"conditions":{"met_end_condition_ids":[2]},"start_time":null,
             "reminded":null})",
         true,
         {},
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        auto quest = Quest::FromDict(Dict(c.saved));
        ASSERT_EQ(quest != nullptr, c.made);
        // The null was already matched against the row's expectation, so the row ends here before
        // the getters would dereference it.
        if (!quest) continue;
        EXPECT_EQ(quest->Did(), 7u);
        EXPECT_EQ(quest->StartTime(), c.start);
        EXPECT_EQ(quest->CompletionTime(), c.completion);
        EXPECT_EQ(quest->TriggeredReminder(), c.reminded);
    }
}

TEST(QuestTest, WritesItsKeysInOrderFromTheStatesAndReadsBack) {
    auto quest = Quest::FromDict(Dict(
        R"({"did":2720,"conditions":{"met_start_condition_ids":[9],"met_end_condition_ids":[4]},
            "start_time":10})"));
    ASSERT_NE(quest, nullptr);
    // States not built yet: the loaded progress is written back unchanged.
    EXPECT_EQ(Text(quest->ToDict()),
              R"({"conditions":{"met_start_condition_ids":[9],"met_end_condition_ids":[4]},)"
              R"("start_time":10,"completion_time":null,"did":2720,"reminded":false})");

    // Once states exist, their ids are written instead of the loaded ones: 9 was loaded, but the
    // saved start list below holds 1.
    quest->SetStartConditions(StateOf(R"({"type":"button_tap","id":1})"));
    quest->StartConditions()->Recalculate(nullptr, Tap("x"));
    quest->EndConditions().push_back(StateOf(R"({"type":"button_tap","id":4,"count":3})"));
    quest->EndConditions().push_back(StateOf(R"({"type":"button_tap","id":5,"count":3})"));
    for (auto& end : quest->EndConditions()) end->Recalculate(nullptr, Tap("x"));
    // Only the second state gets this tap, so id 4 stands at one of three and id 5 at two of
    // three. An id is written once per counted tap, which gives [4,5,5].
    quest->EndConditions()[1]->Recalculate(nullptr, Tap("y"));
    // Neither end condition has reached its count of 3; Complete sets the time without asking for
    // that.
    quest->Complete(20);
    quest->SetTriggeredReminder(true);
    const DictPtr saved = quest->ToDict();
    EXPECT_EQ(Text(saved),
              R"({"conditions":{"met_start_condition_ids":[1],"met_end_condition_ids":[4,5,5]},)"
              R"("start_time":10,"completion_time":20,"did":2720,"reminded":true})");
    // The quest read back has no states, so the repeated 5 must survive in the loaded progress
    // itself.
    auto back = Quest::FromDict(saved);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Text(back->ToDict()), Text(saved));
    EXPECT_EQ(back->TrackerTag(), "quest_2720");
}

TEST(QuestTest, AMissingDidOrABadIdRaises) {
    // The id list is present because an entry without one would give null instead of raising.
    EXPECT_THROW(Quest::FromDict(Dict(R"({"conditions":{"met_start_condition_ids":[]}})")),
                 KeyNotFoundException);
    // Ids are unsigned, so -1 raises rather than wrapping to a large id.
    EXPECT_THROW(
        Quest::FromDict(Dict(R"({"did":1,"conditions":{"met_start_condition_ids":[-1]}})")),
        OverflowException);
}

TEST(QuestBookendInfoTest, SequenceIdsAndSavedForms) {
    struct Case {
        const char* data;
        // Passed to FromDict: true reads a list under "array", false reads one condition from the
        // top level.
        bool chunk;
        size_t chunks;
        std::optional<uint32_t> sequence;
        const char* saved;
    };
    // An absent sequence id becomes 0, but an explicit null stays none and is written as null
    // again. An absent postpone is written as 0.0 and an absent tap count as 1.
    const Case cases[] = {
        {R"({"conditions":{"type":"button_tap","id":1}})", false, 1, 0u,
         R"({"conditions":{"type":"button_tap","id":1,"count":1},"dialog_sequence_id":0,"postpone":0.0})"},
        {R"({"conditions":{"type":"button_tap","id":1},"dialog_sequence_id":null,"postpone":2.5})",
         false, 1, std::nullopt,
         R"({"conditions":{"type":"button_tap","id":1,"count":1},"dialog_sequence_id":null,"postpone":2.5})"},
        // One chunk is written plainly, without its name and icon.
        {R"({"array":[{"conditions":{"type":"button_tap","id":1},"name":"n","icon":"i"}],
             "dialog_sequence_id":12})",
         true, 1, 12u,
         R"({"conditions":{"type":"button_tap","id":1,"count":1},"dialog_sequence_id":12,"postpone":0.0})"},
        {R"({"array":[{"conditions":{"type":"button_tap","id":1},"name":"n"},
                      {"conditions":{"type":"button_tap","id":2},"icon":"i"}]})",
         true, 2, 0u,
         R"({"array":[{"conditions":{"type":"button_tap","id":1,"count":1},"name":"n","icon":""},)"
         R"({"conditions":{"type":"button_tap","id":2,"count":1},"name":"","icon":"i"}],)"
         R"("dialog_sequence_id":0,"postpone":0.0})"},
        {R"({})", true, 0, 0u, R"({"array":[],"dialog_sequence_id":0,"postpone":0.0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const DictPtr data = Dict(c.data);
        const QuestBookendInfo info = QuestBookendInfo::FromDict(data, c.chunk);
        EXPECT_EQ(info.Chunks.size(), c.chunks);
        EXPECT_EQ(info.DialogSequenceId, c.sequence);
        EXPECT_EQ(Text(info.ToDict()), c.saved);
    }
    // The absent chunk list is stored in the given data.
    const DictPtr empty = Dict("{}");
    // The result is dropped on purpose; only the change to the caller's dictionary matters.
    QuestBookendInfo::FromDict(empty, true);
    EXPECT_TRUE(empty->ContainsKey("array"));
    EXPECT_THROW(QuestBookendInfo::FromDict(Dict("{}"), false), KeyNotFoundException);
}

TEST(QuestLineInfoTest, ProgressCountsUnlessSwitchedOff) {
    // An absent has_progress means true, so only an explicit false switches it off.
    EXPECT_TRUE(QuestLineInfo::FromDict(Dict(R"({"name":"a","icon":"b"})")).HasProgress());
    const QuestLineInfo off =
        QuestLineInfo::FromDict(Dict(R"({"name":"a","icon":"b","has_progress":false})"));
    EXPECT_FALSE(off.HasProgress());
    EXPECT_EQ(Text(off.ToDict()), R"({"name":"a","icon":"b","has_progress":false})");
}

}  // namespace
}  // namespace town::test
