// The pacer on fake time: a reply is handled the frame after its request, however quickly it
// comes back, so that a run repeats frame for frame under any load.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/peer/LoopbackPacer.h"
#include "backend/support/FakeHttpClient.h"
#include "backend/support/ReplyRecorder.h"
#include "backend/transport/BackendTestState.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"

namespace town::test {
namespace {

using Step = FakeHttpClient::Step;
using Outcome = ReplyRecorder::State;

class LoopbackPacerTest : public ::testing::Test {
  protected:
    // Frames (the pacer's, then the core queue's tick) until the request's terminal report;
    // the frame it came in, counting the one that sent it as 1.
    int FrameOfReply(const ReplyRecorder& recorder) {
        for (int frame = 1; frame <= 10; ++frame) {
            host.Run(1);
            queue().Update(0.1);
            if (recorder.Terminal()) return frame;
        }
        return 0;
    }
    void Start(ReplyRecorder& recorder) {
        ASSERT_TRUE(queue().StartConnection(ZCWebQueue::Channel_Core, nullptr,
                                            "https://backend.test/api", std::nullopt, nullptr,
                                            nullptr, RecordInto(recorder), {}));
    }
    static ZCWebQueue& queue() { return *CirrantInternal::instance()->WebQueue(); }

    BackendTestState state;
    FakeHttpClient::Install fake;
    platform::EngineHost host{std::make_shared<platform::FixedStepClock>(0.1)};
};

// The fake's transfers are done the moment they start, quicker than any real reply: held, the
// queue's first look right after sending sees nothing, and its next tick the whole reply.
TEST_F(LoopbackPacerTest, AReplyAlreadyInIsHandledTheFrameAfterItsRequestOnlyWhenHeld) {
    struct Case {
        const char* name;
        bool hold;
        std::vector<Step> steps;
        Outcome outcome;
        int frame;
    };
    const Case cases[] = {
        {"real time, reply", false, {Step::Reply(200, "ok")}, Outcome::Finished, 1},
        {"fake time, reply", true, {Step::Reply(200, "ok")}, Outcome::Finished, 2},
        // A refusal is held too: each attempt is seen failed the frame after it went, and the
        // retry goes the frame after that.
        {"real time, 404 four times", false, std::vector<Step>(4, Step::Reply(404, "gone")),
         Outcome::Failed, 4},
        {"fake time, 404 four times", true, std::vector<Step>(4, Step::Reply(404, "gone")),
         Outcome::Failed, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pacer = platform::SceneObject::Create("pacer")->AddComponent<peer::LoopbackPacer>();
        pacer->HoldRepliesToNextFrame(c.hold);
        fake.Client().Script(c.steps);
        ReplyRecorder recorder;
        Start(recorder);
        EXPECT_EQ(FrameOfReply(recorder), c.frame);
        ASSERT_TRUE(recorder.Terminal());
        EXPECT_EQ(recorder.Terminal()->state, c.outcome);
        // Nothing before the frame of the reply: no progress moved while it was held.
        if (c.outcome == Outcome::Finished) {
            EXPECT_EQ(recorder.Progress(), (std::vector<float>{1.0f}));
        }
        platform::Component::DestroyImmediate(pacer.get());
    }
}

// A pacer that goes hands the queue back its own connections: nothing is held after it.
TEST_F(LoopbackPacerTest, AfterThePacerGoesNoReplyIsHeld) {
    auto pacer = platform::SceneObject::Create("pacer")->AddComponent<peer::LoopbackPacer>();
    pacer->HoldRepliesToNextFrame(true);
    host.Run(1);
    fake.Client().Script({Step::Reply(200, "held"), Step::Reply(200, "free")});
    ReplyRecorder held;
    Start(held);
    queue().Update(0.1);
    EXPECT_FALSE(held.Terminal());

    platform::Component::DestroyImmediate(pacer.get());
    // The reply started under the pacer is let go with it.
    EXPECT_EQ(FrameOfReply(held), 1);
    ReplyRecorder free;
    Start(free);
    EXPECT_EQ(FrameOfReply(free), 1);
    ASSERT_TRUE(free.Terminal());
    EXPECT_EQ(free.Terminal()->data, "free");
}

}  // namespace
}  // namespace town::test
