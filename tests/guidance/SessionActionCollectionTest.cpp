// Composite steps: an array ends by its members and passes its end on to them; a sequence
// requests its members in turn; both read back from the dictionary they write.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "guidance/GuidanceFixture.h"
#include "guidance/SessionActionArray.h"
#include "guidance/SessionActionSequence.h"

namespace town::test {
namespace {

using SessionActionCollectionTest = GuidanceFixture;

// What a test does to a member before the array looks at it.
enum class Done { Nothing, Succeed, Fail, Obliterate };

// Builds the text of a JSON list of count identical lock_input steps. The comma goes before each
// member but the first, so 0 gives [] and 2 gives two objects with one comma between them.
std::string Members(size_t count) {
    std::string list;
    for (size_t k = 0; k < count; ++k)
        list += std::string(k ? "," : "") + R"({"type":"lock_input"})";
    return "[" + list + "]";
}

// Drives the step's hooks by hand, in the order PreActivate, ActiveProcess, PostComplete, and
// never calls the manager's OnUpdate. Each row therefore sees exactly one pass over members whose
// states the test has set itself.
TEST_F(SessionActionCollectionTest, AnArrayEndsByItsMembersAndPassesItsEndOnToThem) {
    struct Case {
        const char* what;
        int failproof;
        std::vector<Done> members;
        Status array;                  // after the pass
        bool again;                    // the pass asks for another
        std::vector<Status> afterEnd;  // the members after PostComplete
    };
    // After a failure or a success the array's end goes to the members still open, and a member
    // that ended by itself keeps its own status. In the failproof row the second member stays
    // FINISHED_FAILURE while the third takes the array's FINISHED_SUCCESS. Obliteration is
    // stronger: in the last row the third member had succeeded and still ends OBLITERATED.
    const Case cases[] = {
        {"empty", 0, {}, Status::FINISHED_SUCCESS, true, {}},
        {"three succeeded",
         0,
         {Done::Succeed, Done::Succeed, Done::Succeed},
         Status::FINISHED_SUCCESS,
         true,
         {Status::FINISHED_SUCCESS, Status::FINISHED_SUCCESS, Status::FINISHED_SUCCESS}},
        {"two of three running",
         0,
         {Done::Succeed, Done::Nothing, Done::Nothing},
         Status::STARTED,
         false,
         {}},
        {"one failed",
         0,
         {Done::Succeed, Done::Fail, Done::Nothing},
         Status::FINISHED_FAILURE,
         true,
         {Status::FINISHED_SUCCESS, Status::FINISHED_FAILURE, Status::FINISHED_FAILURE}},
        {"one failed, failproof",
         1,
         {Done::Succeed, Done::Fail, Done::Nothing},
         Status::FINISHED_SUCCESS,
         true,
         {Status::FINISHED_SUCCESS, Status::FINISHED_FAILURE, Status::FINISHED_SUCCESS}},
        {"one obliterated",
         0,
         {Done::Nothing, Done::Obliterate, Done::Succeed},
         Status::OBLITERATED,
         true,
         {Status::OBLITERATED, Status::OBLITERATED, Status::OBLITERATED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share the fixture's manager. Trackers left by the row before would show up in
        // AllActions and break the comparison with this row's members.
        Manager().ClearActions();
        auto step = Step(R"({"type":"array","failproof":)" + std::to_string(c.failproof) +
                         R"(,"actions":)" + Members(c.members.size()) + "}");
        ASSERT_NE(std::dynamic_pointer_cast<const SessionActionArray>(step), nullptr);
        auto array = Run(step);
        // The tag has to be set before PreActivate, because that call requests the members and
        // hands them the array's tag.
        array->SetTag("quest_9");
        step->PreActivate(game_, *array);
        EXPECT_EQ(array->Status(), Status::STARTED);
        const auto members = SessionActionCollection::Members(*array);
        ASSERT_EQ(members.size(), c.members.size());
        // Every member is requested at once, under the array's tag.
        EXPECT_EQ(Manager().AllActions(), members);
        for (size_t k = 0; k < members.size(); ++k) {
            EXPECT_EQ(members[k]->Status(), Status::REQUESTED);
            EXPECT_EQ(members[k]->Tag(), "quest_9");
            if (c.members[k] == Done::Succeed) members[k]->MarkSucceeded();
            if (c.members[k] == Done::Fail) members[k]->MarkFailed();
            // Obliteration goes through the manager and needs the game, while the other two ends
            // are marked on the tracker itself.
            if (c.members[k] == Done::Obliterate) Manager().Obliterate(members[k], game_);
        }
        // The result tells whether another pass is wanted: true in the rows where the array has
        // just ended, false where members still run.
        EXPECT_EQ(step->ActiveProcess(game_, *array), c.again);
        EXPECT_EQ(array->Status(), c.array);
        // An array still running has no end to pass on, so its row stops here and leaves afterEnd
        // empty.
        if (c.array == Status::STARTED) continue;
        // The statuses are read after this call, since it is the step that carries the array's end
        // over to members still open.
        step->PostComplete(game_, *array);
        std::vector<Status> after;
        for (const auto& member : members) after.push_back(member->Status());
        EXPECT_EQ(after, c.afterEnd);
    }
}

// Walks one sequence of three members through a success, a member obliterated on its own, and the
// obliteration of the whole, checking after each move which members have been requested.
TEST_F(SessionActionCollectionTest, ASequenceRequestsEachMemberOnceThePreviousOneSucceeded) {
    auto step = Step(R"({"type":"sequence","actions":)" + Members(3) + "}", 5);
    auto sequence = Run(step);
    step->PreActivate(game_, *sequence);
    const auto members = SessionActionCollection::Members(*sequence);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_TRUE(Manager().AllActions().empty());  // nothing before the first pass

    // The first pass requests member 0 and asks for another pass. The next one finds that member
    // unfinished, changes nothing and returns false.
    EXPECT_TRUE(step->ActiveProcess(game_, *sequence));
    EXPECT_EQ(members[0]->Status(), Status::REQUESTED);
    EXPECT_EQ(members[1]->Status(), Status::INITIAL);
    EXPECT_FALSE(step->ActiveProcess(game_, *sequence));  // the first still runs

    members[0]->MarkSucceeded();
    EXPECT_TRUE(step->ActiveProcess(game_, *sequence));
    // The dynamic value "step" is the index of the member whose turn it is. It went from 0 to 1
    // when member 0 succeeded, and the same pass requested member 1.
    EXPECT_EQ(sequence->GetDynamic<int32_t>("step"), 1);
    EXPECT_EQ(members[1]->Status(), Status::REQUESTED);

    // A member obliterated by itself holds the sequence where it is.
    Manager().Obliterate(members[1], game_);
    // Two passes in a row show that the hold lasts: the index stays 1, the sequence stays STARTED
    // and member 2 is not requested.
    EXPECT_FALSE(step->ActiveProcess(game_, *sequence));
    EXPECT_FALSE(step->ActiveProcess(game_, *sequence));
    EXPECT_EQ(sequence->Status(), Status::STARTED);
    EXPECT_EQ(sequence->GetDynamic<int32_t>("step"), 1);
    EXPECT_EQ(members[2]->Status(), Status::INITIAL);

    // Obliterating the sequence reaches the members the manager holds.
    auto other = Run(Step(R"({"type":"lock_input"})"));
    // This step belongs to no sequence. It is requested beside the members to show that
    // obliterating the sequence leaves unrelated trackers alone.
    Manager().Request(other, game_);
    Manager().Obliterate(sequence, game_);
    EXPECT_EQ(sequence->Status(), Status::OBLITERATED);
    // Member 0 had already succeeded and is obliterated all the same. Member 2 was never
    // requested, so the manager does not hold it and it stays INITIAL.
    EXPECT_EQ(members[0]->Status(), Status::OBLITERATED);
    EXPECT_EQ(members[1]->Status(), Status::OBLITERATED);
    EXPECT_EQ(members[2]->Status(), Status::INITIAL);
    EXPECT_EQ(other->Status(), Status::REQUESTED);
}

TEST_F(SessionActionCollectionTest, ASequenceEndsWithItsLastMemberOrItsFirstFailure) {
    struct Case {
        const char* what;
        size_t members;
        bool failSecond;
        Status sequence;
        int step;
    };
    // The final index counts the members that succeeded. Two successes leave it at 2, one past the
    // last member; a failure of the second leaves it at 1, on the member that failed.
    const Case cases[] = {
        {"empty", 0, false, Status::FINISHED_SUCCESS, 0},
        {"two succeeded", 2, false, Status::FINISHED_SUCCESS, 2},
        {"second failed", 2, true, Status::FINISHED_FAILURE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Manager().ClearActions();
        auto step = Step(R"({"type":"sequence","actions":)" + Members(c.members) + "}");
        auto sequence = Run(step);
        step->PreActivate(game_, *sequence);
        const auto members = SessionActionCollection::Members(*sequence);
        // With two members, the pass at k = 0 requests member 0, and the pass at k = 1 sees its
        // success and requests member 1. The last member's end is seen only by the pass after the
        // loop. An empty sequence skips the loop and ends in that single pass.
        for (size_t k = 0; k < members.size(); ++k) {
            step->ActiveProcess(game_, *sequence);  // requests member k
            if (c.failSecond && k == 1)
                members[k]->MarkFailed();
            else
                members[k]->MarkSucceeded();
        }
        EXPECT_TRUE(step->ActiveProcess(game_, *sequence));
        EXPECT_EQ(sequence->Status(), c.sequence);
        EXPECT_EQ(sequence->GetDynamic<int32_t>("step"), c.step);
        // A failure takes the members down with it.
        if (c.failSecond) {
            // The sequence does this within ActiveProcess, as PostComplete is not called here, and
            // it reaches even a member that had succeeded.
            EXPECT_EQ(members[0]->Status(), Status::OBLITERATED);
        }
    }
}

TEST_F(SessionActionCollectionTest, MembersTakeTheFollowingIdsAndAWrittenGroupReadsBack) {
    const char* json =
        R"({"type":"array","postpone":0.5,"actions":[{"type":"lock_input"},{"type":"nope"},)"
        R"({"type":"sequence","actions":[{"type":"activate_hud_button","target":"B",)"
        R"("postpone":1.5,"sound":"Accept"}]}]})";
    auto step = Step(json, 5);
    auto group = std::dynamic_pointer_cast<const SessionActionCollection>(step);
    ASSERT_NE(group, nullptr);
    // Removing a mode's handler must not restart a group.
    EXPECT_FALSE(group->ClearOnSessionChange());
    ASSERT_EQ(group->Collection().size(), 2u);  // the unknown member is left out
    // Members are numbered from the 5 given to Step: lock_input takes 5, the unknown "nope" uses
    // up 6 and the inner sequence gets 7.
    EXPECT_EQ(group->Collection()[0]->Id(), 5u);
    EXPECT_EQ(group->Collection()[1]->Id(), 7u);  // its id used up all the same
    EXPECT_EQ(group->Collection()[1]->Type(), "sequence");

    const DictPtr written = step->ToDict();
    // The comparison is on exact text, so key order and number format count too. Defaults are
    // written out, and the unknown member does not come back. Ids are not part of the text, so the
    // gap at 6 leaves no trace in it.
    EXPECT_EQ(Json::Write(Value(written)),
              R"({"type":"array","sound":null,"postpone":0.5,"failproof":0,"actions":[)"
              R"({"type":"lock_input","sound":null,"postpone":0.0,"failproof":0},)"
              R"({"type":"sequence","sound":null,"postpone":0.0,"failproof":0,"actions":[)"
              R"({"type":"activate_hud_button","sound":"Accept","postpone":1.5,"failproof":0,)"
              R"("target":"B","dynamic_subtarget":null,"dynamic_scrolled_subtarget":null}]}]})");
    auto reread = Step(Json::Write(Value(written)), 5);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(Json::Write(Value(reread->ToDict())), Json::Write(Value(written)));
}

TEST_F(SessionActionCollectionTest, AGroupWithoutActionsIsAContentError) {
    // The factory logs the missing key and builds nothing, so its quest still loads.
    EXPECT_EQ(Step(R"({"type":"sequence"})"), nullptr);
}

}  // namespace
}  // namespace town::test
