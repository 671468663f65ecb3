// The animation component: wrap modes, events at their frames, cross-fades, queues, sampling.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/animation/Animation.h"
#include "support/EngineFixture.h"

namespace town::platform {
namespace {

// Notes each event it is sent as "<frame>:<stringParameter>".
class EventReceiver : public Component {
  public:
    // Frame numbers are the engine's running count, so a test can compare them with literals only
    // while its engine is fresh; one that loops over cases has to subtract the frame it started
    // from.
    std::vector<std::string> got;
    // A full copy of the latest event, kept so that tests can look at parameters the text in got
    // leaves out, such as intParameter or animationState.
    AnimationEvent last;

    // Returning false for other method names leaves the message unanswered, which the test of
    // "NobodyListens" relies on to get its error logged. The cast throws std::bad_any_cast if the
    // argument holds anything but an AnimationEvent.
    bool ReceiveMessage(std::string_view method, const std::any& argument) override {
        if (method != "HandleAnimationEvent") return false;
        last = std::any_cast<const AnimationEvent&>(argument);
        got.push_back(std::to_string(Engine::Current()->frameCount()) + ":" + last.stringParameter);
        return true;
    }
};

// Each event carries its own time as text, so a clip with an event at 0.5 that is passed in frame
// 5 shows up in the receiver as "5:0.500". Without eventTimes the clip is silent.
std::shared_ptr<AnimationClip> MakeClip(std::string name, float length,
                                        WrapMode wrap = WrapMode::Default,
                                        std::vector<float> eventTimes = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->wrapMode = wrap;
    // Times are in seconds from the clip's start, and an event may sit exactly at 0 or at the
    // clip's length; the tests use both ends.
    for (float t : eventTimes) {
        AnimationEvent e;
        e.time = t;
        e.functionName = "HandleAnimationEvent";
        e.stringParameter = PlaybackLog::Seconds(t);
        clip->AddEvent(e);
    }
    return clip;
}

// Frames of 0.1 s; one object with an animation and an event receiver.
class AnimationTest : public test::EngineFixture {
  protected:
    // The animation and the receiver share one object because events are sent to the object that
    // animates. Its name "doll" is the prefix of the log messages the tests look for.
    void SetUp() override {
        object_ = scene().CreateObject("doll");
        animation_ = object_->AddComponent<Animation>();
        receiver_ = object_->AddComponent<EventReceiver>();
    }

    SceneObjectPtr object_;
    std::shared_ptr<Animation> animation_;
    std::shared_ptr<EventReceiver> receiver_;
};

// Runs a 0.3 s clip for a number of 0.1 s frames and checks both whether it still plays and which
// pose it shows. The clip's own mode is used unless it is Default, then the component's, and
// Default on both acts as Once.
TEST_F(AnimationTest, WrapModesDecideWhatHappensPastTheEnd) {
    struct Case {
        WrapMode clipMode;
        WrapMode componentMode;
        int frames;
        bool playing;
        double pose;
    };
    // Loop after 5 frames is at 0.5 - 0.3 = 0.2. PingPong after 4 frames is on its way back at 0.6
    // - 0.4 = 0.2, and after 7 it has begun a new round of 0.6 at 0.1. ClampForever holds 0.3 and
    // still counts as playing.
    const Case cases[] = {
        {WrapMode::Once, WrapMode::Default, 2, true, 0.2},
        {WrapMode::Once, WrapMode::Default, 3, false, 0.0},     // ends and rewinds at its length
        {WrapMode::Default, WrapMode::Default, 3, false, 0.0},  // Default means Once
        {WrapMode::Default, WrapMode::Loop, 5, true, 0.2},      // the component's mode applies
        {WrapMode::Loop, WrapMode::Once, 5, true, 0.2},         // the clip's own mode wins
        {WrapMode::PingPong, WrapMode::Default, 4, true, 0.2},
        {WrapMode::PingPong, WrapMode::Default, 7, true, 0.1},
        {WrapMode::ClampForever, WrapMode::Default, 9, true, 0.3},
    };
    for (const auto& c : cases) {
        animation_->Stop();
        animation_->wrapMode = c.componentMode;
        // Adding under a name already in use replaces the earlier clip, so every case plays its
        // own clip from the start.
        animation_->AddClip(MakeClip("walk", 0.3f, c.clipMode), "walk");
        ASSERT_TRUE(animation_->Play("walk"));
        RunFrames(c.frames);
        auto state = animation_->GetState("walk");
        std::string what = std::string(WrapModes::Name(c.clipMode)) + " after " +
                           std::to_string(c.frames) + " frames";
        EXPECT_EQ(c.playing, animation_->isPlaying()) << what;
        // PoseTime folds the state's running time into the clip by the mode it is given, so it
        // needs the effective mode and not the clip's own, which may be Default. The tolerance
        // covers 0.3f not being exactly 0.3.
        EXPECT_NEAR(c.pose, state->PoseTime(animation_->EffectiveWrapMode(*state)), 1e-6) << what;
    }
}

// Plays a 1 s clip for 2.5 s with events at its start, middle and end, so that each mode passes
// its end or turning point at least once.
TEST_F(AnimationTest, EventsArriveInTheFrameThatPassesThem) {
    struct Case {
        WrapMode mode;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // The event at the end arrives in the frame the clip ends in.
        {WrapMode::Once, {"1:0.000", "5:0.500", "10:1.000"}},
        // At each wrap the end's event comes before the next round's start.
        {WrapMode::Loop,
         {"1:0.000", "5:0.500", "10:1.000", "10:0.000", "15:0.500", "20:1.000", "20:0.000",
          "25:0.500"}},
        // Turning points deliver their event once.
        {WrapMode::PingPong,
         {"1:0.000", "5:0.500", "10:1.000", "15:0.500", "20:0.000", "25:0.500"}},
        {WrapMode::ClampForever, {"1:0.000", "5:0.500", "10:1.000"}},
    };
    for (const auto& c : cases) {
        receiver_->got.clear();
        animation_->AddClip(MakeClip("wave", 1.0f, c.mode, {0.0f, 0.5f, 1.0f}), "wave");
        // The engine goes on counting between cases: the second case starts at frame 25, and its
        // first event, noted in frame 26, has to read as frame 1.
        int64_t start = engine().frameCount();
        animation_->Play("wave");
        RunFrames(25);
        std::vector<std::string> relative;
        for (const auto& g : receiver_->got) {
            auto colon = g.find(':');
            // Only the part before the colon is rebased; the substring from the colon on keeps the
            // event's text, so "30:0.500" with a start of 25 becomes "5:0.500".
            relative.push_back(std::to_string(std::stoll(g.substr(0, colon)) - start) +
                               g.substr(colon));
        }
        EXPECT_EQ(c.expected, relative) << WrapModes::Name(c.mode);
        animation_->Stop();
    }
    EXPECT_EQ("wave", receiver_->last.animationState->name());
}

TEST_F(AnimationTest, EventsCarryTheirParametersAndNeedAReceiver) {
    // The event's object reference has to be locked to be read, so this local pointer keeps the
    // bone at hand for the comparison below.
    auto bone = scene().CreateObject("bone");
    auto clip = MakeClip("idle", 1.0f);
    AnimationEvent e;
    e.time = 0.2f;
    e.functionName = "HandleAnimationEvent";
    e.stringParameter = "smoke";
    e.intParameter = 7;
    e.objectReferenceParameter = bone;
    clip->AddEvent(e);
    // AddEvent takes a copy, so the same variable can be changed and added again. This second
    // event falls at the same time, 0.2, and its missing receiver must not keep the first from
    // arriving.
    e.functionName = "NobodyListens";
    clip->AddEvent(e);
    animation_->AddClip(clip, "idle");
    animation_->Play("idle");
    RunFrames(2);
    ASSERT_EQ((std::vector<std::string>{"2:smoke"}), receiver_->got);
    EXPECT_EQ(7, receiver_->last.intParameter);
    EXPECT_EQ(bone, receiver_->last.objectReferenceParameter.lock());
    EXPECT_TRUE(
        logs().Contains(LogLevel::Error, "doll: SendMessage NobodyListens has no receiver"));
    // Events added while the clip plays count from then on, also on a shared clip.
    e.time = 0.4f;
    e.functionName = "HandleAnimationEvent";
    e.stringParameter = "late";
    // The clip is shared with the component, so adding through this pointer reaches the playback
    // under way: the time stands at 0.2 here and passes 0.4 two frames later.
    clip->AddEvent(e);
    RunFrames(2);
    EXPECT_EQ((std::vector<std::string>{"2:smoke", "4:late"}), receiver_->got);
}

// Stops the animation, or removes the clip, from inside an event.
class MeddlingReceiver : public Component {
  public:
    // Chooses between the two ways to interfere: true removes the clip, false stops the animation.
    bool remove = false;
    int heard = 0;

    bool ReceiveMessage(std::string_view method, const std::any& argument) override {
        if (method != "HandleAnimationEvent") return false;
        const auto& e = std::any_cast<const AnimationEvent&>(argument);
        ++heard;
        auto animation = sceneObject()->GetComponent<Animation>();
        if (remove) {
            // The name comes from the event's state, which must still be usable when the second
            // event arrives after the first has already removed the clip.
            animation->RemoveClip(e.animationState->name());
        } else {
            animation->Stop();
        }
        return true;
    }
};

// Guards the delivery loop against changes made from inside it. The events at 0.25 and 0.3 both
// fall in the third frame, between 0.2 and 0.3, and both receivers on the object must hear both.
TEST_F(AnimationTest, AReceiverMayStopOrRemoveTheClipItHears) {
    auto meddler = object_->AddComponent<MeddlingReceiver>();
    for (bool remove : {false, true}) {
        meddler->remove = remove;
        meddler->heard = 0;
        receiver_->got.clear();
        // Both events pass in one frame; the second still arrives after the first meddles.
        animation_->AddClip(MakeClip("hop", 1.0f, WrapMode::Loop, {0.25f, 0.3f}), "hop");
        animation_->Play("hop");
        int64_t start = engine().frameCount();
        RunFrames(3);
        EXPECT_EQ(2, meddler->heard) << remove;
        EXPECT_EQ(2u, receiver_->got.size()) << remove;
        EXPECT_EQ(std::to_string(start + 3) + ":0.300", receiver_->got.back()) << remove;
        EXPECT_FALSE(animation_->isPlaying()) << remove;
        // Stopping leaves the clip registered, while removing takes it away, so the count tells
        // the two rounds apart.
        EXPECT_EQ(remove ? 0 : 1, animation_->GetClipCount()) << remove;
    }
}

// A jump drops the event at 0.2 that it leaps over, but an event exactly at the new time, 0.6, is
// still due and arrives in the next frame.
TEST_F(AnimationTest, SettingTimeSkipsTheEventsInBetween) {
    animation_->AddClip(MakeClip("walk", 1.0f, WrapMode::Once, {0.2f, 0.6f}), "walk");
    animation_->Play("walk");
    animation_->GetState("walk")->SetTime(0.6);
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"1:0.600"}), receiver_->got);
}

TEST_F(AnimationTest, CrossFadeFadesTheOthersOutAndStopsThem) {
    animation_->AddClip(MakeClip("walk", 1.0f, WrapMode::Loop), "walk");
    animation_->AddClip(MakeClip("run", 1.0f, WrapMode::Loop), "run");
    animation_->Play("walk");
    RunFrames(2);
    animation_->CrossFade("run", 0.3f);
    RunFrames(1);
    auto walk = animation_->GetState("walk");
    auto run = animation_->GetState("run");
    // One frame of 0.1 s is a third of the 0.3 s fade, so the weights have moved by a third in
    // opposite directions.
    EXPECT_NEAR(2.0 / 3.0, walk->weight, 1e-5);
    EXPECT_NEAR(1.0 / 3.0, run->weight, 1e-5);
    EXPECT_NEAR(0.1, run->time(), 1e-9);  // a clip that was not playing starts from 0
    // Two more frames complete the 0.3 s; the faded clip is then disabled and logged as stopped,
    // not left playing at weight 0.
    RunFrames(2);
    EXPECT_FALSE(walk->enabled);
    EXPECT_FLOAT_EQ(1.0f, run->weight);
    EXPECT_EQ((std::vector<std::string>{"play walk", "crossfade run 0.300", "stop walk (faded)"}),
              animation_->Log());
    // A fade of no length is a plain Play.
    animation_->CrossFade("walk", 0.0f);
    EXPECT_TRUE(walk->enabled);
    EXPECT_FALSE(run->enabled);
}

TEST_F(AnimationTest, PlayStopsTheSameLayerOrEverything) {
    struct Case {
        PlayMode mode;
        bool otherLayerPlays;
    };
    for (const auto& c : {Case{PlayMode::StopSameLayer, true}, Case{PlayMode::StopAll, false}}) {
        animation_->Stop();
        animation_->AddClip(MakeClip("walk", 1.0f, WrapMode::Loop), "walk");
        animation_->AddClip(MakeClip("run", 1.0f, WrapMode::Loop), "run");
        animation_->AddClip(MakeClip("blink", 1.0f, WrapMode::Loop), "blink");
        // The layer belongs to the state, which exists only once the clip is added, so it is set
        // anew in each round and before anything plays.
        animation_->GetState("blink")->layer = 1;
        animation_->Play("walk");
        animation_->Play("blink");
        animation_->Play("run", c.mode);
        // "walk" shares the default layer with "run", so both modes stop it; only "blink" on layer
        // 1 tells them apart.
        EXPECT_FALSE(animation_->IsPlaying("walk"));
        EXPECT_EQ(c.otherLayerPlays, animation_->IsPlaying("blink"));
    }
    // Playing a clip that plays already goes on from its time.
    animation_->Play("run");
    RunFrames(3);
    animation_->Play("run");
    EXPECT_NEAR(0.3, animation_->GetState("run")->time(), 1e-9);
}

TEST_F(AnimationTest, QueuedClipsStartWhenTheirLayerIsFree) {
    // Clips of 1 s and 2 s: the second starts when the first ends, and both are over after 3 s.
    animation_->AddClip(MakeClip("bow", 1.0f, WrapMode::Once, {1.0f}), "bow");
    animation_->AddClip(MakeClip("wave", 2.0f, WrapMode::Once, {0.0f, 2.0f}), "wave");
    animation_->Play("bow");
    ASSERT_NE(nullptr, animation_->PlayQueued("wave"));
    RunFrames(10);
    EXPECT_TRUE(animation_->IsPlaying("wave"));
    // "bow" ends in frame 10 and "wave" starts in that same frame, but without advancing: its
    // event at 0 arrives in frame 11 and its end falls in frame 30.
    EXPECT_EQ(0.0, animation_->GetState("wave")->time());
    RunFrames(19);
    EXPECT_TRUE(animation_->isPlaying());
    RunFrames(1);
    EXPECT_FALSE(animation_->isPlaying());
    EXPECT_EQ((std::vector<std::string>{"10:1.000", "11:0.000", "30:2.000"}), receiver_->got);
    EXPECT_EQ((std::vector<std::string>{
                  "play bow", "queue wave", "event bow 1.000 HandleAnimationEvent \"1.000\"",
                  "end bow", "play wave", "event wave 0.000 HandleAnimationEvent \"0.000\"",
                  "event wave 2.000 HandleAnimationEvent \"2.000\"", "end wave"}),
              animation_->Log());

    // Nothing playing: a queued clip starts at once; PlayNow starts it over what plays.
    animation_->ClearLog();
    animation_->PlayQueued("bow");
    EXPECT_TRUE(animation_->IsPlaying("bow"));
    // "wave" takes over at once from "bow", which shares its layer.
    animation_->PlayQueued("wave", QueueMode::PlayNow);
    EXPECT_TRUE(animation_->IsPlaying("wave"));
    EXPECT_FALSE(animation_->IsPlaying("bow"));
    // Stop forgets the queue; a missing clip is refused.
    animation_->PlayQueued("bow");
    animation_->Stop();
    RunFrames(25);
    EXPECT_FALSE(animation_->isPlaying());
    EXPECT_EQ(nullptr, animation_->PlayQueued("missing"));
    EXPECT_FALSE(animation_->Play("missing"));
    EXPECT_TRUE(
        logs().Contains(LogLevel::Warning, "doll: Animation: no clip named 'missing' to play"));
}

TEST_F(AnimationTest, SamplingPosesAtATimeWithoutEvents) {
    struct Case {
        WrapMode mode;
        double time;
        std::string line;
    };
    // Sampling folds the time by the clip's mode: Loop turns 2.5 into 0.5, PingPong turns 1.25
    // into 2 - 1.25 = 0.75, and Once holds the last pose at 1.0 instead of rewinding as it does in
    // playback.
    const Case cases[] = {
        {WrapMode::Loop, 2.5, "sample pose 0.500 weight 1.00"},
        {WrapMode::PingPong, 1.25, "sample pose 0.750 weight 1.00"},
        {WrapMode::Once, 2.5, "sample pose 1.000 weight 1.00"},
        {WrapMode::ClampForever, 0.25, "sample pose 0.250 weight 1.00"},
    };
    for (const auto& c : cases) {
        animation_->ClearLog();
        animation_->AddClip(MakeClip("pose", 1.0f, c.mode, {0.1f}), "pose");
        // What a controller does to pose a skeleton at a time.
        auto state = animation_->GetState("pose");
        // Sample poses from enabled states, so the state is switched on just for the call and off
        // again afterwards, which keeps the later frames from playing it.
        state->enabled = true;
        state->SetTime(c.time);
        state->weight = 1.0f;
        animation_->Sample();
        state->enabled = false;
        EXPECT_EQ((std::vector<std::string>{c.line}), animation_->Log()) << c.line;
    }
    RunFrames(3);
    EXPECT_TRUE(receiver_->got.empty());
}

TEST_F(AnimationTest, DefaultClipAndCulling) {
    // The default clip plays under its own name, automatically when the component is enabled.
    animation_->clip = MakeClip("idle", 1.0f, WrapMode::Loop);
    // The component was already enabled in SetUp, before it had a default clip, so it is switched
    // off and on to trigger the automatic play.
    animation_->SetEnabled(false);
    animation_->SetEnabled(true);
    EXPECT_TRUE(animation_->IsPlaying("idle"));
    EXPECT_EQ(1, animation_->GetClipCount());

    // Culled by renderers: with none seen, time stands still.
    animation_->cullingType = AnimationCullingType::BasedOnRenderers;
    RunFrames(3);
    EXPECT_EQ(0.0, animation_->GetState("idle")->time());
    animation_->cullingType = AnimationCullingType::AlwaysAnimate;
    RunFrames(3);
    // The three frames spent culled are not made up for: only the three since the switch to
    // AlwaysAnimate count.
    EXPECT_NEAR(0.3, animation_->GetState("idle")->time(), 1e-9);

    // Removing a clip removes its state; a disabled component does not advance.
    animation_->RemoveClip(animation_->clip);
    EXPECT_EQ(0, animation_->GetClipCount());
    EXPECT_EQ(nullptr, animation_->GetClip("idle"));
}

}  // namespace
}  // namespace town::platform
