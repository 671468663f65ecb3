// A tracker's status as its marks and end conditions decide it, and its per-run values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "support/RecordingStep.h"

namespace town::test {
namespace {

using StatusCode = SessionActionTracker::StatusCode;

// Each row builds a tracker, applies its marks and reads the status once. That read is part of
// what is tested, since it is where a requested tracker with a decided end moves to a finished
// state.
TEST(SessionActionTrackerTest, TheStatusReadFinishesATrackerWhoseEndIsDecided) {
    enum class Mark { None, Started, Succeeded, Failed };
    // A row with requested false skips MarkRequested, which shows that a passing end condition
    // alone does not finish a tracker that is still INITIAL.
    struct Case {
        const char* json;
        bool requested;  // else left INITIAL
        Mark mark;
        StatusCode expected;
    };
    // A constant of value 1 passes and one of value 0 fails, so both ends are decided without any
    // event. The failproof variant has the same failing end, yet finishes as a success.
    const char* always = R"({"type":"x","end_conditions":{"type":"constant","id":1,"value":1}})";
    const char* never = R"({"type":"x","end_conditions":{"type":"constant","id":1,"value":0}})";
    const char* neverFailproof =
        R"({"type":"x","failproof":1,"end_conditions":{"type":"constant","id":1,"value":0}})";
    // No tap is sent in this test, so this end stays undecided whatever marks are made.
    const char* tap =
        R"({"type":"x","end_conditions":{"type":"button_tap","id":1,"button_id":"ok"}})";
    const Case cases[] = {
        // Decided at construction, finished at the first read once requested.
        {always, true, Mark::None, StatusCode::FINISHED_SUCCESS},
        {always, false, Mark::None, StatusCode::INITIAL},
        {never, true, Mark::None, StatusCode::FINISHED_FAILURE},
        {neverFailproof, true, Mark::None, StatusCode::FINISHED_SUCCESS},
        // The default end waits for a mark.
        {R"({"type":"x"})", true, Mark::None, StatusCode::REQUESTED},
        {R"({"type":"x"})", true, Mark::Started, StatusCode::STARTED},
        {R"({"type":"x"})", true, Mark::Succeeded, StatusCode::FINISHED_SUCCESS},
        {R"({"type":"x"})", true, Mark::Failed, StatusCode::FINISHED_FAILURE},
        {R"({"type":"x","failproof":2})", true, Mark::Failed, StatusCode::FINISHED_SUCCESS},
        // Explicit end conditions are not decided by the marks.
        {tap, true, Mark::Succeeded, StatusCode::STARTED},
        {tap, true, Mark::Failed, StatusCode::STARTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.json << " mark " << static_cast<int>(c.mark));
        // A fresh step and tracker for each row, because marks change the tracker and a finished
        // one could not serve the next row.
        auto tracker = std::make_shared<SessionActionTracker>(RecordingStep::Make(c.json));
        if (c.requested) tracker->MarkRequested();
        // Success and failure marks both come after a start mark. That is why the button_tap rows
        // read STARTED and not REQUESTED: the start counts, the later mark does not decide the
        // end.
        if (c.mark != Mark::None) tracker->MarkStarted();
        if (c.mark == Mark::Succeeded) tracker->MarkSucceeded();
        if (c.mark == Mark::Failed) tracker->MarkFailed();
        EXPECT_EQ(tracker->Status(), c.expected);
    }
}

// Four ways to construct a tracker over one step, checked for what each fills in when an argument
// is left out.
TEST(SessionActionTrackerTest, TheConstructorsFillTheirDefaults) {
    auto step = RecordingStep::Make(R"({"type":"x"})");
    // Fails on purpose, while the step's own start condition passes, so the activation result
    // tells which of the two a tracker uses.
    auto start = std::make_shared<ConstantCondition>(8, false);
    SessionActionTracker own(step);
    SessionActionTracker overridden(step, start);
    SessionActionTracker tagged(step, start, "quest_2", true);
    SessionActionTracker full(step, start, true, "quest_3", false);
    EXPECT_EQ(own.StartConditions(), step->StartConditions());
    EXPECT_EQ(own.ActivationProgress().Examine(), ConditionResult::PASS);
    EXPECT_EQ(overridden.StartConditions(), start);
    EXPECT_EQ(overridden.ActivationProgress().Examine(), ConditionResult::FAIL);
    EXPECT_EQ(tagged.Tag(), "quest_2");
    // The last constructor argument is the inverse of RepeatOnFail: true for tagged gives false,
    // false for full gives true. The form without the manual flag leaves ManualSuccess false.
    EXPECT_FALSE(tagged.ManualSuccess());
    EXPECT_FALSE(tagged.RepeatOnFail());
    EXPECT_TRUE(full.ManualSuccess());
    EXPECT_TRUE(full.RepeatOnFail());
    // A tracker made without a tag has no value here, which differs from a tag that is an empty
    // text.
    EXPECT_EQ(own.Tag(), std::nullopt);
    // A definition of the wrong type throws and does not come back as null, so callers need not
    // test the result.
    EXPECT_THROW(own.GetDefinition<SessionActionTracker>(), InvalidCastException);
    EXPECT_EQ(own.GetDefinition<RecordingStep>(), step);
}

// A game whose manager takes the slaves the trackers request.
class SessionActionSlaveTest : public testing::Test {
  protected:
    SessionActionSlaveTest() { game_.sessionActionManager = manager_; }
    // Drops the game's share before the members are destroyed. They go in reverse order, manager_
    // before game_, so without this the game would still hold the manager during its own
    // destruction.
    ~SessionActionSlaveTest() override { game_.sessionActionManager.reset(); }

    // Joins the slave's JSON into a lock_input step, so slaveJson must be one complete object:
    // {"type":"lock_input"} becomes {"type":"lock_input","slave":{"type":"lock_input"}}. The start
    // condition is constantly true, so nothing holds the master back.
    std::shared_ptr<SessionActionTracker> Master(const std::string& slaveJson) {
        auto step = SessionActionFactory::Create(
            Json::Parse(R"({"type":"lock_input","slave":)" + slaveJson + "}").AsDictionary(),
            std::make_shared<ConstantCondition>(0, true), 0, 1);
        auto tracker = std::make_shared<SessionActionTracker>(step);
        // The tag given with the request ends up on the master, and the slave takes it over when
        // it is made.
        manager_->Request(tracker, game_, "quest_6");
        return tracker;
    }

    Game game_;
    std::shared_ptr<SessionActionManager> manager_ = std::make_shared<SessionActionManager>();
};

// Follows one master and slave through activation, start and success. Both rows behave alike until
// the master succeeds, where the slave's own end conditions make the difference.
TEST_F(SessionActionSlaveTest, ASlaveStartsWithItsMasterAndSucceedsWithItUnlessItsOwnEndWaits) {
    struct Case {
        const char* slave;
        StatusCode afterSuccess;
    };
    const Case cases[] = {
        {R"({"type":"lock_input"})", StatusCode::FINISHED_SUCCESS},
        {R"({"type":"lock_input","end_conditions":{"type":"button_tap","id":2,"button_id":"B"}})",
         StatusCode::STARTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slave);
        const auto master = Master(c.slave);
        // A request alone makes no slave; activation does.
        EXPECT_EQ(master->Slave(), nullptr);
        master->PreActivate(game_);
        // Activation is repeated on purpose: the checks below must hold after a second call as
        // well.
        master->PreActivate(game_);
        const auto slave = master->Slave();
        ASSERT_NE(slave, nullptr);
        EXPECT_EQ(slave->Tag(), "quest_6");
        EXPECT_TRUE(slave->ManualSuccess());
        EXPECT_FALSE(slave->RepeatOnFail());
        EXPECT_EQ(slave->Status(), StatusCode::REQUESTED);
        EXPECT_EQ(manager_->AllActions().back(), slave);
        // The slave is already requested but may not start yet. Its start condition hangs on the
        // master and turns from UNDECIDED to PASS when the master is marked started.
        EXPECT_EQ(slave->ActivationProgress().Examine(), ConditionResult::UNDECIDED);
        master->MarkStarted();
        EXPECT_EQ(slave->ActivationProgress().Examine(), ConditionResult::PASS);
        slave->MarkStarted();  // as a handler takes it
        master->MarkSucceeded();
        EXPECT_EQ(master->Status(), StatusCode::FINISHED_SUCCESS);
        // The master's success reaches the slave as a mark. With the default end that finishes it;
        // with a button_tap end it stays STARTED, since no tap was sent.
        EXPECT_EQ(slave->Status(), c.afterSuccess);
    }
}

TEST_F(SessionActionSlaveTest, ReActivatingForgetsTheObliteratedSlaveAndTheNextActivationMakesOne) {
    const auto master = Master(R"({"type":"lock_input"})");
    master->PreActivate(game_);
    master->MarkStarted();
    // Kept across the reactivation so its final status can be read after the master has let go of
    // it, and compared with the slave made later.
    const auto first = master->Slave();
    ASSERT_NE(first, nullptr);
    master->ReActivate(game_);
    EXPECT_EQ(first->Status(), StatusCode::OBLITERATED);
    // Reactivation puts the master back to INITIAL but keeps its tag, so the next slave can be
    // tagged like the first.
    EXPECT_EQ(master->Status(), StatusCode::INITIAL);
    EXPECT_EQ(master->Slave(), nullptr);
    EXPECT_EQ(master->Tag(), "quest_6");
    master->PreActivate(game_);
    ASSERT_NE(master->Slave(), nullptr);
    EXPECT_NE(master->Slave(), first);
    // Obliterating the master takes its slave along.
    master->MarkObliterated(game_);
    // Unlike after ReActivate, the obliterated master still hands out its slave.
    EXPECT_EQ(master->Slave()->Status(), StatusCode::OBLITERATED);
}

// Dynamic values are kept by name and the last write wins: step is set to 2, then 3, and reads 3.
// A missing name and a wrong type throw different exceptions, and a number is not converted to
// text on reading.
TEST(SessionActionTrackerTest, DynamicValuesAreReadAsTheirOwnType) {
    SessionActionTracker tracker(RecordingStep::Make(R"({"type":"x"})"));
    auto list = List::Create();
    tracker.SetDynamic("step", 2);
    tracker.SetDynamic("collection", list);
    tracker.SetDynamic("step", 3);
    EXPECT_EQ(tracker.GetDynamic<int32_t>("step"), 3);
    EXPECT_EQ(tracker.GetDynamic<ListPtr>("collection"), list);
    EXPECT_THROW(tracker.GetDynamic<int32_t>("missing"), KeyNotFoundException);
    EXPECT_THROW(tracker.GetDynamic<ListPtr>("step"), InvalidCastException);
    EXPECT_THROW(tracker.GetDynamic<std::string>("step"), InvalidCastException);
}

}  // namespace
}  // namespace town::test
