// A tracker's status as its marks and end conditions decide it, and its per-run values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Exception.h"
#include "guidance/SessionActionTracker.h"
#include "support/RecordingStep.h"

namespace town::test {
namespace {

using StatusCode = SessionActionTracker::StatusCode;

TEST(SessionActionTrackerTest, TheStatusReadFinishesATrackerWhoseEndIsDecided) {
    enum class Mark { None, Started, Succeeded, Failed };
    struct Case {
        const char* json;
        bool requested;  // else left INITIAL
        Mark mark;
        StatusCode expected;
    };
    const char* always = R"({"type":"x","end_conditions":{"type":"constant","id":1,"value":1}})";
    const char* never = R"({"type":"x","end_conditions":{"type":"constant","id":1,"value":0}})";
    const char* neverFailproof =
        R"({"type":"x","failproof":1,"end_conditions":{"type":"constant","id":1,"value":0}})";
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
        auto tracker = std::make_shared<SessionActionTracker>(RecordingStep::Make(c.json));
        if (c.requested) tracker->MarkRequested();
        if (c.mark != Mark::None) tracker->MarkStarted();
        if (c.mark == Mark::Succeeded) tracker->MarkSucceeded();
        if (c.mark == Mark::Failed) tracker->MarkFailed();
        EXPECT_EQ(tracker->Status(), c.expected);
    }
}

TEST(SessionActionTrackerTest, TheConstructorsFillTheirDefaults) {
    auto step = RecordingStep::Make(R"({"type":"x"})");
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
    EXPECT_FALSE(tagged.ManualSuccess());
    EXPECT_FALSE(tagged.RepeatOnFail());
    EXPECT_TRUE(full.ManualSuccess());
    EXPECT_TRUE(full.RepeatOnFail());
    EXPECT_EQ(own.Tag(), std::nullopt);
    EXPECT_THROW(own.GetDefinition<SessionActionTracker>(), InvalidCastException);
    EXPECT_EQ(own.GetDefinition<RecordingStep>(), step);
}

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
