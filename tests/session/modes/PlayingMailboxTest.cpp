// The requests the play mode serves from the session's mailbox each frame: in their order, the
// flags that stay, the rush held while it is ignored, and a value of the wrong kind.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Exception.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/BaseTransitionBinding.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/Playing.h"
#include "support/InertStates.h"
#include "support/WorldPickingFixture.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"

namespace town::test {
namespace {

// Runs the play mode's update frame by frame over a session with a single house and checks what
// each mailbox key causes and whether the key is still there afterwards. A test posts a value,
// calls Frame, then looks at the mailbox, the selection, the click count and the queued state
// changes. The mode is never entered, only updated, so just the work done per frame is covered.
class PlayingMailboxTest : public WorldPickingFixture {
  protected:
    void SetUp() override {
        WorldPickingFixture::SetUp();
        house_ = &Add({400, 400}, 50, 1, [](ReadWriteIndexer& keys) {
            keys.SetItem("sound_on_touch", "Touch");
            keys.SetItem("sound_on_select", "Select");
        });
        GameSession();
        // The frame's world step is the world's own business; these rows are the mailbox's.
        session_.TheGame()->simulation.reset();
        // The count is how the tests see that a click posted through the mailbox really reached
        // the house.
        house_->AddClickListener(std::make_shared<std::function<void()>>([this] { ++clicks_; }));
    }

    Value HouseValue() const { return Value::FromObject(house_->shared_from_this()); }
    // One frame of the same mode object, so anything it keeps between frames carries over.
    void Frame() { playing_.OnUpdate(session_); }
    // The changes requested this frame, taken.
    std::vector<std::string> Requested() {
        // The names are copied before the queue is processed; a second call then returns only what
        // was requested since.
        std::vector<std::string> names;
        for (const auto& change : session_.QueuedStateChanges()) names.push_back(change.state);
        session_.ProcessStateChanges();
        return names;
    }

    InertStates modes_{"Playing", "SelectedPlaying", "ShowingDialog", "HardSpendConfirm"};
    Session::Playing playing_;
    Simulated* house_ = nullptr;
    int clicks_ = 0;
};

TEST_F(PlayingMailboxTest, AWindowRequestAppliesTheObjectsTransitionAndIsDroppedWithoutOne) {
    int applied = 0;
    auto transition = std::make_shared<BaseTransitionBinding>();
    transition->Initialize([&applied](Session&) { ++applied; });
    // The house has no selected transition yet, so this request has nothing to apply. It is still
    // taken, and the house is not selected.
    session_.AddAsyncResponse("RequestEntityInterface", HouseValue());
    Frame();
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(session_.TheGame()->selected, nullptr);
    EXPECT_TRUE(session_.PeekAsyncRequest("RequestEntityInterface").IsNull());

    house_->InteractionState().SetSelectedTransition(transition);
    // Posted anew, because the first request was used up even though it did nothing.
    session_.AddAsyncResponse("RequestEntityInterface", HouseValue());
    Frame();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(session_.TheGame()->selected, house_);
}

TEST_F(PlayingMailboxTest, ARushRequestWaitsWhileIgnoredAndTheFlagStays) {
    session_.AddAsyncResponse("request_rush_sim", HouseValue());
    session_.AddAsyncResponse("ignore_request_rush_sim", Value(true));
    // Several frames, since a request that was taken and lost, or a flag used up after one look,
    // would only show in a later one.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        Frame();
        EXPECT_FALSE(session_.PeekAsyncRequest("request_rush_sim").IsNull());
        EXPECT_TRUE(session_.PeekAsyncRequest("ignore_request_rush_sim").AsBool());
    }
    // Replaces the flag that is still in the mailbox; from the next frame on, the waiting request
    // is served.
    session_.AddAsyncResponse("ignore_request_rush_sim", Value(false), false);
    Frame();
    // Without rush parameters the object is dropped.
    EXPECT_TRUE(session_.PeekAsyncRequest("request_rush_sim").IsNull());
    // The request ends without asking for a confirmation, as the house has nothing to offer for
    // rushing.
    EXPECT_TRUE(Requested().empty());
}

TEST_F(PlayingMailboxTest, ARushRequestOffersItsSpendForConfirmationOverThePlayScreens) {
    std::vector<std::string> ran;
    // Each callback writes a word into ran, so the list shows which ones were reached and in what
    // order.
    house_->rushParameters = std::make_shared<Simulated::RushParameters>(
        [&ran](Session&) { ran.push_back("execute"); },
        [&ran](Session&) { ran.push_back("cancel"); }, nullptr,
        std::optional<std::string>("Cottage"), 1234,
        [&ran](Session&, const CostPtr&, bool canAfford) {
            ran.push_back(canAfford ? "log:afford" : "log:short");
        },
        Vector2(10, 20));
    session_.AddAsyncResponse("request_rush_sim", HouseValue());
    Frame();
    EXPECT_EQ(session_.TheGame()->selected, house_);
    ASSERT_EQ(session_.QueuedStateChanges().size(), 1u);
    EXPECT_EQ(session_.QueuedStateChanges()[0].state, "HardSpendConfirm");
    // The screen context is kept, which leaves the play screens in place beneath the confirmation.
    EXPECT_FALSE(session_.QueuedStateChanges()[0].changeContext);
    // Empties the queue, so the single change found at the end can only come from the calls on
    // spend.
    session_.ProcessStateChanges();
    const auto spend = session_.properties->hardSpendActions;
    ASSERT_NE(spend, nullptr);
    EXPECT_EQ(spend->subjectText, "Cottage");
    EXPECT_EQ(spend->subjectDID, 1234);
    EXPECT_FLOAT_EQ(spend->screenPosition.y, 20.0f);
    spend->execute();
    // Here the affordability comes first and the cost second, while the house's own callback takes
    // them the other way round. The false has to arrive there as canAfford and give "log:short".
    spend->logSpend(false, nullptr);
    // Runs the house's own cancel callback and also asks for the play mode, which is checked
    // below.
    spend->cancel();
    EXPECT_EQ(ran, (std::vector<std::string>{"execute", "log:short", "cancel"}));
    // Declining ends in the play mode, with a new screen context.
    ASSERT_EQ(session_.QueuedStateChanges().size(), 1u);
    EXPECT_EQ(session_.QueuedStateChanges()[0].state, "Playing");
    EXPECT_TRUE(session_.QueuedStateChanges()[0].changeContext);
}

TEST_F(PlayingMailboxTest, ScriptedClicksAndQueuedClicksAreCarriedOutOnce) {
    session_.AddAsyncResponse("mock_click_sessionaction", HouseValue());
    // The second way a click can arrive: a property of the session and not a mailbox key. Both are
    // served in the same frame, so the count goes from 0 to 2.
    session_.properties->queuedClickedSim = house_->shared_from_this();
    Frame();
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(session_.properties->queuedClickedSim, nullptr);
    // Another frame adds nothing, which shows that both clicks were taken when they were carried
    // out.
    Frame();
    EXPECT_EQ(clicks_, 2);
}

TEST_F(PlayingMailboxTest, TheDialogFlagStaysAndAsksForTheDialogModeEveryFrameWhileTrue) {
    // Posted once for both frames; the mode only looks at the flag, so the second frame finds it
    // again.
    session_.AddAsyncResponse("dialogs_to_show", Value(true));
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        Frame();
        EXPECT_EQ(Requested(), std::vector<std::string>{"ShowingDialog"});
        EXPECT_TRUE(session_.PeekAsyncRequest("dialogs_to_show").AsBool());
        // Back in play, where the flag asks again.
        session_.ChangeState("Playing", true);
        session_.ProcessStateChanges();
    }
    session_.AddAsyncResponse("dialogs_to_show", Value(false), false);
    Frame();
    // A false flag asks for nothing, yet it stays in the mailbox as false and is not removed.
    EXPECT_TRUE(Requested().empty());
    EXPECT_FALSE(session_.PeekAsyncRequest("dialogs_to_show").AsBool());
}

TEST_F(PlayingMailboxTest, AValueOfTheWrongKindUnderATypedKeyRaisesTheInvalidCast) {
    struct Case {
        const char* key;
        Value value;
    };
    // Each key is given a value of another kind than the one it is read as. The number 1 is not
    // accepted as true, and the house is a real object but of the wrong type for a delivery.
    const std::vector<Case> cases = {
        {"RequestEntityInterface", Value(5)},  {"ignore_request_rush_sim", Value("yes")},
        {"request_rush_sim", Value(true)},     {"mock_click_sessionaction", Value("house")},
        {"PulseResourceError", Value("wood")}, {"GoodDeliveryRequest", HouseValue()},
        {"GoodReturnRequest", Value(1)},       {"dialogs_to_show", Value(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A value left over from the row before could throw in this one and hide that its own key
        // was accepted.
        session_.ClearAsyncRequests();
        session_.AddAsyncResponse(c.key, c.value);
        EXPECT_THROW(Frame(), InvalidCastException);
    }
}

TEST_F(PlayingMailboxTest, AFlagPostedByAnotherThreadDuringTheFramesIsNeverLost) {
    // The dialog mode's thread-side posts alternate; its last word is false. A frame that took
    // the flag and posted it back would put an older value over a newer one.
    std::atomic<bool> done = false;
    // Even numbers post true and odd ones false, so the flag keeps changing under the running
    // frames.
    std::thread poster([this, &done] {
        for (int i = 0; i < 2000; ++i)
            session_.AddAsyncResponse("dialogs_to_show", Value(i % 2 == 0), false);
        session_.AddAsyncResponse("dialogs_to_show", Value(false), false);
        // Set only after the final false is posted, so the loop below cannot end while posts are
        // still to come.
        done = true;
    });
    // Frames run on the test's own thread against the posts. Each one's requests are processed
    // straight away, so they do not pile up in the queue.
    while (!done) {
        Frame();
        session_.ProcessStateChanges();
    }
    // The thread uses the local done and must be finished before it goes out of scope; destroying
    // a thread that was not joined would also end the program.
    poster.join();
    EXPECT_FALSE(session_.PeekAsyncRequest("dialogs_to_show").AsBool());
}

}  // namespace
}  // namespace town::test
