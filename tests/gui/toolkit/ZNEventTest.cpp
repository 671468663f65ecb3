/*
 * Checks the touch event record and the dispatchers that carry it to listeners. The event tests
 * fill a ZNEvent by hand, let frames pass where time matters, and read back what hold, flick,
 * copy, update and text output make of it. The dispatcher tests need no engine: listeners append
 * to a shared vector, so its contents show who was called and in what order. Between them they pin
 * down listener identity, firing from a snapshot, the ready dispatcher's single firing and the
 * life of a chain taken out of a dispatcher.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "gui/toolkit/ZNEvent.h"
#include "gui/toolkit/ZNEventDispatcher.h"
#include "support/EngineFixture.h"

namespace town::test {
namespace {

using Quen::ZNEvent;
using Quen::ZNEventDispatcher;

// Frames last 0.1 s, so after n frames the frame-start time is n x 0.1.
class ZNEventTest : public EngineFixture {};

TEST_F(ZNEventTest, HoldFiresOnceAfterRestingWithinEightPixels) {
    struct Case {
        const char* name;
        platform::Vector2 position;  // the finger; the touch began at (100, 100)
        int framesRested;
        bool expected;
        float holdStartAfter;  // -1: dropped, else the start time kept
        ZNEvent::TYPE typeAfter;
    };
    // Both limits are inclusive: a distance of exactly 8 px and a rest of 10 x 0.1 = 1.0 s still
    // make a hold. At 9 px the hold is dropped for good by setting the start time to -1, while at
    // 0.9 s the start time stays, so a later call can still succeed.
    const Case cases[] = {
        {"exactly 8 px away, 1.0 s", {108, 100}, 10, true, -1.0f, ZNEvent::HOLD},
        {"9 px away drops the hold", {109, 100}, 10, false, -1.0f, ZNEvent::TOUCH_STAY},
        {"resting 0.9 s is no hold yet", {100, 100}, 9, false, 0.0f, ZNEvent::TOUCH_STAY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZNEvent evt;
        evt.holdStartTime = ZNEvent::Now();
        // Saved before the call, because Hold may overwrite the start time with -1.
        float start = evt.holdStartTime;
        evt.type = ZNEvent::TOUCH_STAY;
        evt.startPosition = {100, 100};
        evt.position = c.position;
        RunFrames(c.framesRested);
        EXPECT_EQ(evt.Hold(), c.expected);
        EXPECT_FLOAT_EQ(evt.holdStartTime, c.holdStartAfter < 0 ? -1.0f : start);
        EXPECT_EQ(evt.type, c.typeAfter);
        // A hold that has fired leaves -1 as its start time, so asking again gives false and the
        // finger must start a new hold.
        if (c.expected) {
            EXPECT_FALSE(evt.Hold());
        }
    }
}

TEST_F(ZNEventTest, FlickNeedsMoreThan400PixelsPerSecond) {
    struct Case {
        platform::Vector2 delta;
        float deltaTime;
        bool expected;
        ZNEvent::DIRECTION direction;  // NONE: left as it was
    };
    // Speed is delta over time: (-300, 100) in 0.5 s is 600 px/s to the left, and the larger axis
    // picks the direction. Negative y is UP. The tie (250, 250) goes to the vertical axis, giving
    // DOWN. 200 px in 0.5 s is exactly 400 and not enough, and a zero or negative time is never a
    // flick.
    const Case cases[] = {
        {{-300, 100}, 0.5f, true, ZNEvent::LEFT}, {{300, 100}, 0.5f, true, ZNEvent::RIGHT},
        {{100, -300}, 0.5f, true, ZNEvent::UP},   {{250, 250}, 0.5f, true, ZNEvent::DOWN},
        {{0, 150}, 0.5f, false, ZNEvent::NONE},   {{0, 200}, 0.5f, false, ZNEvent::NONE},
        {{500, 0}, 0.0f, false, ZNEvent::NONE},   {{500, 0}, -1.0f, false, ZNEvent::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta.ToString() + " over " + std::to_string(c.deltaTime));
        ZNEvent evt;
        evt.deltaPosition = c.delta;
        evt.deltaTime = c.deltaTime;
        EXPECT_EQ(evt.Flick(), c.expected);
        EXPECT_EQ(evt.direction, c.direction);
        // Unlike Hold, Flick reports through its result and the direction and leaves the type
        // alone.
        EXPECT_EQ(evt.type, ZNEvent::NULL_);
    }
}

TEST_F(ZNEventTest, CopyKeepsTheReportButNotDistanceAndRestartsTheClock) {
    ZNEvent pinch;
    pinch.type = ZNEvent::PINCH;
    pinch.startPosition = {10, 20};
    pinch.position = {50, 60};
    pinch.deltaPosition = {40, 40};
    pinch.distance = 7.5f;
    pinch.used = true;
    RunFrames(3);
    KXGUIEvent copy(&pinch);
    EXPECT_EQ(copy.position.ToString(), "(50.0, 60.0)");
    EXPECT_EQ(copy.startPosition.ToString(), "(10.0, 20.0)");
    EXPECT_EQ(copy.deltaPosition.ToString(), "(40.0, 40.0)");
    EXPECT_EQ(copy.distance, 0.0f);
    // Three frames of 0.1 s have passed, so the copy's start time is the moment of copying and not
    // the value in the source.
    EXPECT_FLOAT_EQ(copy.startTime, 0.3f);
    EXPECT_TRUE(copy.used);
    EXPECT_EQ(copy.type, ZNEvent::PINCH);
}

TEST_F(ZNEventTest, UpdateSwapsTheReportAndTheStartData) {
    ZNEvent stored;
    stored.startPosition = {1, 2};
    stored.startTime = 5.0f;
    stored.holdStartTime = 6.0f;
    ZNEvent newer;
    newer.type = ZNEvent::TOUCH_MOVE;
    newer.position = {30, 40};
    newer.startPosition = {30, 40};
    // Update writes to both events: the stored one takes the new report, while the argument
    // receives the stored start position and times. The returned reference is the argument, so the
    // caller goes on with an event that has the current type and the original start.
    ZNEvent& returned = stored.Update(newer);
    EXPECT_EQ(&returned, &newer);
    EXPECT_EQ(stored.type, ZNEvent::TOUCH_MOVE);
    EXPECT_EQ(stored.position.ToString(), "(30.0, 40.0)");
    EXPECT_EQ(newer.startPosition.ToString(), "(1.0, 2.0)");
    EXPECT_EQ(newer.startTime, 5.0f);
    EXPECT_EQ(newer.holdStartTime, 6.0f);
}

TEST_F(ZNEventTest, ToStringWritesEveryReportFieldByName) {
    ZNEvent evt;
    evt.type = ZNEvent::TAP;
    evt.position = {1.5f, 2};
    // The whole text is compared, so field order counts too. Whole floats keep one decimal, and a
    // direction of NONE is written as "NULL".
    EXPECT_EQ(
        evt.ToString(),
        R"j({"fingerId":0,"position":"(1.5, 2.0)","deltaPosition":"(0.0, 0.0)",)j"
        R"j("startPosition":"(0.0, 0.0)","deltaTime":0.0,"startTime":0.0,"holdStartTime":0.0,)j"
        R"j("tapCount":0,"type":"TAP","direction":"NULL","touchCount":0,"used":false})j");
}

// A receiver with two member listeners, so identity by (receiver, method) shows.
struct Receiver {
    // Not owned; the vector must outlive the receiver. Two receivers can share it, which puts
    // their calls in one sequence.
    std::vector<std::string>* calls;
    bool answer = false;
    bool OnTouch(ZNEvent&) {
        calls->push_back("touch");
        return answer;
    }
    bool OnOther(ZNEvent&) {
        calls->push_back("other");
        return answer;
    }
    void OnReady() { calls->push_back("ready"); }
};

TEST(EventDispatcherTest, ListenersHaveIdentityAndFiringUsesItsSnapshot) {
    std::vector<std::string> calls;
    Receiver a{&calls, true};
    Receiver b{&calls, false};
    ZNEventDispatcher dispatch;
    ZNEvent evt;
    EXPECT_FALSE(dispatch.FireEvent(evt));

    dispatch.AddListener(ZNEventDispatcher::ListenerType::Of(&a, &Receiver::OnTouch));
    dispatch.AddListener(ZNEventDispatcher::ListenerType::Of(&b, &Receiver::OnTouch));
    // Equal to the first listener by receiver and method, so it replaces that one instead of
    // adding a third call.
    dispatch.AddListener(ZNEventDispatcher::ListenerType::Of(&a, &Receiver::OnTouch));
    EXPECT_TRUE(dispatch.FireEvent(evt));  // true OR false, both called, a moved to the end
    EXPECT_EQ(calls, (std::vector<std::string>{"touch", "touch"}));

    // A listener that removes the others mid-firing changes only later firings.
    calls.clear();
    // Keyed by an address, so an equal listener for removal can be made from the key alone,
    // without the lambda.
    ZNEventDispatcher::ListenerType remover =
        ZNEventDispatcher::ListenerType::Keyed(&calls, [&](ZNEvent&) {
            calls.push_back("remover");
            dispatch.RemoveListener(ZNEventDispatcher::ListenerType::Of(&a, &Receiver::OnTouch));
            dispatch.RemoveListener(ZNEventDispatcher::ListenerType::Key(&calls));
            return false;
        });
    dispatch.ClearListeners();
    dispatch.AddListener(remover);
    dispatch.AddListener(ZNEventDispatcher::ListenerType::Of(&a, &Receiver::OnOther));
    dispatch.AddListener(ZNEventDispatcher::ListenerType::Of(&a, &Receiver::OnTouch));
    // Touch is still called although the remover has just taken it out, because this firing works
    // on the list as it stood at the start. The result is true from a's answers, despite the
    // remover's false.
    EXPECT_TRUE(dispatch.FireEvent(evt));
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "other", "touch"}));
    calls.clear();
    EXPECT_TRUE(dispatch.FireEvent(evt));
    // OnOther has the same receiver as the removed OnTouch but another method, so it stays.
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
}

TEST(EventDispatcherTest, ReadyDispatcherRunsLateListenersAtOnceWithoutKeepingThem) {
    std::vector<std::string> calls;
    Receiver r{&calls};
    ReadyEventDispatcher ready;
    auto listener = ReadyEventDispatcher::ListenerType::Of(&r, &Receiver::OnReady);
    ready.AddListener(listener);
    // The duplicate collapses into one entry, so the firing below makes one call and not two.
    ready.AddListener(listener);
    EXPECT_TRUE(calls.empty());
    ready.FireEvent();
    EXPECT_TRUE(ready.IsReady());
    EXPECT_EQ(calls.size(), 1u);
    // Once the dispatcher is ready, adding calls the listener at once and stores nothing, so the
    // second firing has nobody to call.
    ready.AddListener(listener);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(ready.HasListeners());
    ready.FireEvent();
    EXPECT_EQ(calls.size(), 2u);
}

TEST(EventDispatcherTest, GetListenerKeepsTheChainAcrossAClear) {
    std::vector<int> seen;
    EventDispatcher<int> dispatch;
    dispatch.AddListener(
        EventDispatcher<int>::ListenerType::Keyed(&seen, [&](int v) { seen.push_back(v); }));
    // The chain holds its own listeners: clearing the dispatcher makes value 1 go unheard, yet
    // calling the chain delivers 2, and setting it back lets 3 through.
    auto chain = dispatch.GetListener();
    dispatch.ClearListeners();
    dispatch.FireEvent(1);
    chain(2);
    dispatch.SetListener(chain);
    dispatch.FireEvent(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace town::test
