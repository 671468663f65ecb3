// Skinned display entries read into skeletal settings (word tables, prop bones and scales, bad
// entries), the skeletal controller on a skeleton, groups of states and the skeleton cache.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Random.h"
#include "presentation/AnimationGroupManager.h"
#include "presentation/SkeletonAnimationModel.h"
#include "presentation/SkeletonCollection.h"
#include "presentation/ULAnimController.h"
#include "services/sync/KXSettings.h"
#include "support/LogCapture.h"
#include "support/ResourceFixture.h"

namespace town {
namespace {

using platform::AnimationBlendMode;
using platform::PlayMode;
using platform::Vector3;
using platform::WrapMode;

// Whether a line at that level holds the text.
bool Logged(const test::LogCapture& logs, platform::LogLevel level, const std::string& part) {
    // Matching a part of the line keeps the tests independent of the rest of the message. The
    // first match is enough, so repeated lines make no difference.
    for (const auto& text : logs.Texts(level)) {
        if (text.find(part) != std::string::npos) return true;
    }
    return false;
}

DictPtr Entry(const std::string& json) { return Json::Parse(json).AsDictionary(); }

// An entry of the state "walk" with the extra keys given (a JSON fragment).
DictPtr Walk(const std::string& extra = "") {
    // The fragment goes in after a comma, without braces of its own: "layer": 2 becomes a third
    // key after the resource. An empty fragment adds no comma, since a trailing one would not be
    // valid JSON.
    return Entry(R"({"name": "walk", "animation_resource": "Animations/Resident/walk")" +
                 (extra.empty() ? std::string() : ", " + extra) + "}");
}

TEST(SkeletonAnimationModelTest, TheWordsOfAnEntryGiveTheirModes) {
    struct Case {
        std::string keys;
        WrapMode wrap;
        PlayMode play;
        AnimationBlendMode blend;
    };
    // The first row gives no keys and so shows the defaults. Each later row sets a single key, and
    // its other two columns show that the remaining modes keep their defaults. The words "once"
    // and "clamp" both give Once, while "clamp_forever" has a mode of its own.
    const Case cases[] = {
        {"", WrapMode::Default, PlayMode::StopSameLayer, AnimationBlendMode::Blend},
        {R"("wrap_mode": "default")", WrapMode::Default, PlayMode::StopSameLayer,
         AnimationBlendMode::Blend},
        {R"("wrap_mode": "once")", WrapMode::Once, PlayMode::StopSameLayer,
         AnimationBlendMode::Blend},
        {R"("wrap_mode": "clamp")", WrapMode::Once, PlayMode::StopSameLayer,
         AnimationBlendMode::Blend},
        {R"("wrap_mode": "loop")", WrapMode::Loop, PlayMode::StopSameLayer,
         AnimationBlendMode::Blend},
        {R"("wrap_mode": "pingpong")", WrapMode::PingPong, PlayMode::StopSameLayer,
         AnimationBlendMode::Blend},
        {R"("wrap_mode": "clamp_forever")", WrapMode::ClampForever, PlayMode::StopSameLayer,
         AnimationBlendMode::Blend},
        {R"("play_mode": "stop_all")", WrapMode::Default, PlayMode::StopAll,
         AnimationBlendMode::Blend},
        {R"("play_mode": "stop_same_layer")", WrapMode::Default, PlayMode::StopSameLayer,
         AnimationBlendMode::Blend},
        {R"("blend_mode": "additive")", WrapMode::Default, PlayMode::StopSameLayer,
         AnimationBlendMode::Additive},
        {R"("blend_mode": "blend")", WrapMode::Default, PlayMode::StopSameLayer,
         AnimationBlendMode::Blend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Every row adds the same state name, and a name is added only once, so each row needs a
        // fresh model.
        SkeletonAnimationModel model;
        model.AddAnimationDataWithBlueprint(Walk(c.keys));
        EXPECT_EQ(model.AnimWrapMode("walk"), c.wrap);
        EXPECT_EQ(model.AnimPlayMode("walk"), c.play);
        EXPECT_EQ(model.AnimBlendMode("walk"), c.blend);
    }
}

TEST(SkeletonAnimationModelTest, PropBonesAndScalesTakeTheirDefaults) {
    // An empty optional means that no bone is named, either because the entry has no such prop or
    // because its bone is the word "base".
    struct Case {
        std::string keys;
        std::optional<std::string> itemBone;
        Vector3 itemScale;
        std::optional<std::string> objectBone;
        Vector3 objectScale;
    };
    const Vector3 one(1, 1, 1);
    // Without a prop the scale is one on every axis, but once a scale is given the axes left out
    // are zero: {"x": 2} gives (2, 0, 0) and {} gives (0, 0, 0). An item bone that is absent or
    // empty becomes BN_ITEM, and an absent object bone becomes BN_OBJECT.
    const Case cases[] = {
        {"", std::nullopt, one, std::nullopt, one},
        {R"("item_prop": {"item_resource": "Props/hammer", "item_scale": {"x": 2}})", "BN_ITEM",
         Vector3(2, 0, 0), std::nullopt, one},
        {R"("item_prop": {"item_resource": "Props/hammer", "item_bone": "", "item_scale": {"x": 1, "y": 1, "z": 1}})",
         "BN_ITEM", one, std::nullopt, one},
        {R"("item_prop": {"item_resource": "Props/hammer", "item_bone": "base", "item_scale": {"y": 3}})",
         std::nullopt, Vector3(0, 3, 0), std::nullopt, one},
        {R"("item_prop": {"item_resource": "Props/hammer", "item_bone": "BN_HAND", "item_scale": {"z": 1}})",
         "BN_HAND", Vector3(0, 0, 1), std::nullopt, one},
        {R"("object_prop": {"object_resource": "Props/crate", "object_scale": {"x": 0.5, "y": 0.5, "z": 0.5}})",
         std::nullopt, one, "BN_OBJECT", Vector3(0.5f, 0.5f, 0.5f)},
        {R"("object_prop": {"object_resource": "Props/crate", "object_bone": "base", "object_scale": {}})",
         std::nullopt, one, std::nullopt, Vector3(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SkeletonAnimationModel model;
        model.AddAnimationDataWithBlueprint(Walk(c.keys));
        auto setting = model.SkeletonSettings("walk");
        // Stops this test at once if the state was not stored, since the setting is dereferenced
        // below.
        ASSERT_TRUE(setting);
        EXPECT_EQ(setting->itemBone, c.itemBone);
        EXPECT_EQ(setting->objectBone, c.objectBone);
        EXPECT_EQ(model.ItemScale("walk"), c.itemScale);
        EXPECT_EQ(model.ObjectScale("walk"), c.objectScale);
    }
}

TEST(SkeletonAnimationModelTest, TheOtherKeysAreStoredAndBadEntriesNamed) {
    SkeletonAnimationModel model;
    model.AddAnimationDataWithBlueprint(Walk(
        R"("layer": 2, "animation_events": "Animations/Resident/work_events", "unloadable": true,
           "item_prop": {"item_resource": "Props/hammer", "item_scale": {"x": 1}},
           "object_prop": {"object_resource": "Props/crate", "object_scale": {"x": 1}})"));
    EXPECT_EQ(model.AnimLayer("walk"), 2);
    EXPECT_EQ(model.AnimationEventsKey("walk"), "Animations/Resident/work_events");
    EXPECT_EQ(model.ItemResource("walk"), "Props/hammer");
    EXPECT_EQ(model.ObjectResource("walk"), "Props/crate");
    EXPECT_TRUE(model.SkeletonSettings("walk")->unloadable);
    EXPECT_EQ(model.SkeletonSettings("walk")->resource, "Animations/Resident/walk");

    // An unknown state is reported in two ways: the settings lookup returns null, while the scale
    // lookup throws. Callers of the second have to know that the state exists.
    EXPECT_EQ(model.SkeletonSettings("run"), nullptr);
    EXPECT_THROW(model.ItemScale("run"), KeyNotFoundException);
    EXPECT_FALSE(model.AddAnimationSetting("walk", std::make_shared<SkeletonAnimationSetting>()))
        << "a name is added once";

    // The message is only a part to be found in the error. The first row also checks that the
    // state is named; the others look at the key and the reason.
    struct Bad {
        std::string keys;
        std::string message;
    };
    // These cover unknown words, values of the wrong type and props without a scale. A missing
    // scale is an error, although a missing bone has a default and an empty scale object is
    // accepted.
    const Bad bad[] = {
        {R"("wrap_mode": "forever")",
         "Display state 'walk', key 'wrap_mode': unknown word 'forever'"},
        {R"("play_mode": "stop_some")", "key 'play_mode': unknown word 'stop_some'"},
        {R"("blend_mode": 3)", "key 'blend_mode': a text is needed"},
        {R"("item_prop": {"item_resource": "Props/hammer"})", "key 'item_scale': the prop's scale"},
        {R"("object_prop": {"object_resource": "Props/crate"})", "key 'object_scale'"},
        {R"("layer": "top")", "key 'layer': an integer is needed"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.keys);
        SkeletonAnimationModel fresh;
        // Caught by hand, because the text of the error is checked as well as its type. An
        // exception of another type is not caught here and fails the test.
        try {
            fresh.AddAnimationDataWithBlueprint(Walk(b.keys));
            ADD_FAILURE() << "no error";
        } catch (const FormatException& e) {
            EXPECT_NE(e.Message().find(b.message), std::string::npos) << e.Message();
        }
        // An entry that fails must leave nothing behind, so the state is stored only if the whole
        // entry could be read.
        EXPECT_FALSE(fresh.HasAnimation("walk"));
    }
}

TEST(SkeletonAnimationModelTest, ContentValidationAssertsTheNamesOfStateAndProps) {
    // This switch is static and outlives the test, so it has to be turned off again below.
    // EXPECT_THROW records a failure without leaving the function, so that line is still reached.
    KXSettings::AssertDataValidity = true;
    // Each entry lacks exactly one name: the animation resource, the state's name, the item's
    // resource and the object's resource. The props do have scales, so the error for a missing
    // scale cannot be what is thrown.
    const std::string cases[] = {
        R"({"name": "walk"})",
        R"({"animation_resource": "A/walk"})",
        R"({"name": "walk", "animation_resource": "A/walk", "item_prop": {"item_scale": {"x": 1}}})",
        R"({"name": "walk", "animation_resource": "A/walk", "object_prop": {"object_scale": {"x": 1}}})",
    };
    for (const std::string& entry : cases) {
        SCOPED_TRACE(entry);
        SkeletonAnimationModel model;
        EXPECT_THROW(model.AddAnimationDataWithBlueprint(Entry(entry)), AssertionException);
    }
    KXSettings::AssertDataValidity = false;
    SkeletonAnimationModel model;
    // The same item prop without a resource that was refused above. With the check off it is
    // accepted, and the resource simply reads as empty.
    model.AddAnimationDataWithBlueprint(Entry(cases[2]));
    EXPECT_EQ(model.ItemResource("walk"), std::nullopt)
        << "unchecked, the state is kept without them";
}

TEST(AnimationGroupManagerTest, EntriesAreFiledByGroupAndAGroupKeepsItsFirstSkeleton) {
    AnimationGroupManager groups;
    // The first entry creates "body" with its skeleton. The second joins that group and the other
    // skeleton it names is not taken over. The third files another "walk" under "cart".
    groups.AddDisplayStateWithBlueprint(Entry(
        R"({"name": "idle", "animation_resource": "A/idle", "group": "body", "skeleton": "Skeletons/resident"})"));
    groups.AddDisplayStateWithBlueprint(Entry(
        R"({"name": "walk", "animation_resource": "A/walk", "group": "body", "skeleton": "Skeletons/other"})"));
    groups.AddDisplayStateWithBlueprint(Entry(
        R"({"name": "walk", "animation_resource": "A/walk", "group": "cart", "skeleton": "Skeletons/cart"})"));
    // Without "name" or "animation_resource" an entry is not a skinned state.
    groups.AddDisplayStateWithBlueprint(Entry(R"({"name": "sprite"})"));

    // The entry "sprite" has a name but no animation resource, so it made no group and the count
    // stays at two.
    ASSERT_EQ(groups.animationGroups.size(), 2u);
    // "body" was added first and also comes first by name, so this holds under either order.
    EXPECT_EQ(groups.animationGroups.begin()->first, "body");
    EXPECT_EQ(groups.animationGroups.at("body").skeletonName, "Skeletons/resident");
    ASSERT_TRUE(groups.FindAnimGroup("walk"));
    EXPECT_EQ(groups.FindAnimGroup("walk")->skeletonName, "Skeletons/resident")
        << "a state of two groups is found in the first";
    EXPECT_EQ(groups.FindAnimGroup("sprite"), nullptr);

    std::vector<std::string> order;
    // The visit follows the order of the groups, the same order that decides which group a state
    // found in two of them belongs to.
    groups.ApplyToGroups(
        [&](AnimationGroupManager::AnimGroup& g) { order.push_back(g.skeletonName); });
    EXPECT_EQ(order, (std::vector<std::string>{"Skeletons/resident", "Skeletons/cart"}));

    // Only the skeleton is missing here. Each skinned entry has to name one, even when its group
    // already has the skeleton it will keep.
    EXPECT_THROW(groups.AddDisplayStateWithBlueprint(
                     Entry(R"({"name": "sit", "animation_resource": "A/sit", "group": "body"})")),
                 FormatException);
}

// Plays idle then walk as a sequence, then raises the flag.
platform::Routine SequenceThenFlag(platform::Animation* animation, bool* flag) {
    // The list is a local of the coroutine, so it lives in the coroutine's frame and stays valid
    // while the sequence is suspended. The animation and the flag are plain pointers that the
    // caller must keep alive until the end.
    std::vector<std::string> names{"idle", "walk"};
    co_await ULAnimController::PlaySequence(animation, names);
    *flag = true;
}

// A skeleton template with an animation component, and clip templates carrying clips.
class SkeletalControllerTest : public test::ResourceFixture {
  protected:
    void SetUp() override {
        test::ResourceFixture::SetUp();
        // The timings below rest on these numbers: idle lasts 1 second at 30 frames a second, walk
        // 2 seconds at 24.
        WriteResource("Animations/idle.anim", R"({"length": 1, "frameRate": 30})");
        WriteResource("Animations/walk.anim", R"({"length": 2, "frameRate": 24})");
        WriteResource(
            "Animations/Idle.template",
            R"({"components": [{"type": "Animation", "fields": {"clip": {"asset": "Animations/idle"}}}]})");
        WriteResource(
            "Animations/Walk.template",
            R"({"components": [{"type": "Animation", "fields": {"clip": {"asset": "Animations/walk"}}}]})");
        // A template that loads but has no animation component, so the state "empty" can find no
        // clip in it.
        WriteResource("Animations/Empty.template", R"({"name": "Empty"})");
        // Automatic play is off, so nothing runs on the skeleton until a test starts it.
        WriteResource(
            "Skeletons/resident.template",
            R"({"components": [{"type": "Animation", "fields": {"playAutomatically": false}}],
                          "children": [{"name": "hips"}]})");
        model_ = std::make_shared<SkeletonAnimationModel>();
        // Idle and walk can be played. The other three each fail in their own way: a template that
        // does not exist, one without an animation component, and a path that leads outside the
        // resources.
        for (
            const char* entry : {
                R"({"name": "idle", "animation_resource": "Animations/Idle", "wrap_mode": "loop", "layer": 1})",
                R"({"name": "walk", "animation_resource": "Animations/Walk", "play_mode": "stop_all"})",
                R"({"name": "broken", "animation_resource": "Animations/Missing"})",
                R"({"name": "empty", "animation_resource": "Animations/Empty"})",
                R"({"name": "escape", "animation_resource": "../outside"})",
            }) {
            model_->AddAnimationDataWithBlueprint(Entry(entry));
        }
        bool created = false;
        // The flag tells a skeleton made by this call from one found in the cache. The cache is
        // new for each test, so it must be true here.
        skeleton_ = skeletons_.GetSkeleton("Skeletons/resident", true, created);
        ASSERT_TRUE(skeleton_ && created);
        animation_ = skeleton_->GetComponent<platform::Animation>();
        ASSERT_TRUE(animation_);
        // The files have to be written by now, because this step loads the clips that the entries
        // name. A state whose clip cannot be had is logged and passed over.
        model_->ApplyAnimationSettings(*animation_);
        controller_.SetTargetAnimation(animation_.get());
        // The controller has its target and model but has not been enabled. Each test that plays
        // through it has to do that itself.
        controller_.SetAnimationModel(model_);
    }
    void TearDown() override {
        // The skeleton leaves the cache before the resources are reset. After the cache test it
        // has been removed already, so this also runs for a name that is no longer there.
        skeletons_.Cleanse("Skeletons/resident");
        OrvelGameResources::Reset();
        test::ResourceFixture::TearDown();
    }

    std::shared_ptr<SkeletonAnimationModel> model_;
    SkeletonCollection skeletons_;
    platform::SceneObjectPtr skeleton_;
    std::shared_ptr<platform::Animation> animation_;
    ULAnimController controller_;
};

TEST_F(SkeletalControllerTest, ApplyingAModelAddsTheClipsItCanAndLogsTheRest) {
    // Five states were added to the model, and only idle and walk yield a clip.
    ASSERT_EQ(animation_->GetClipCount(), 2);
    auto idle = animation_->GetState("idle");
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->wrapMode, WrapMode::Loop);
    EXPECT_EQ(idle->layer, 1);
    // The shared resource and the clip on the skeleton are different objects, so a change made for
    // one skeleton does not reach the others.
    EXPECT_NE(animation_->GetClip("walk"),
              platform::Resources::Load<platform::AnimationClip>("Animations/walk"))
        << "each skeleton gets a clip of its own";
    EXPECT_TRUE(Logged(logs(), platform::LogLevel::Error,
                       "Something went wrong trying to load Animations/Missing"));
    EXPECT_TRUE(Logged(logs(), platform::LogLevel::Warning, "animation object missing from"));
    EXPECT_TRUE(Logged(logs(), platform::LogLevel::Error, "Refused resource path '../outside'"));

    // Taking the model off removes the clips it added, which leaves none, because the skeleton
    // template brought no clip of its own.
    model_->UnapplyAnimationSettings(*animation_);
    EXPECT_EQ(animation_->GetClipCount(), 0);
}

TEST_F(SkeletalControllerTest, PlayingNeedsTheControllerEnabledAndDisablingStopsAll) {
    // A controller starts disabled, and a request to play in that state does not start the clip.
    controller_.PlayAnimation("idle");
    EXPECT_FALSE(animation_->isPlaying()) << "never enabled";
    controller_.EnableAnimation(true);
    controller_.PlayAnimation("idle");
    // Idle was put on layer 1 and walk names no layer, so the two do not share one. Idle ends only
    // because walk's entry says "stop_all"; stopping the same layer would leave it running.
    controller_.PlayAnimation("walk");
    EXPECT_TRUE(animation_->IsPlaying("walk"));
    EXPECT_FALSE(animation_->IsPlaying("idle")) << "walk stops all";
    controller_.EnableAnimation(false);
    EXPECT_FALSE(animation_->isPlaying());
    EXPECT_FALSE(controller_.AnimationEnabled());

    // Length and frame rate can still be asked for after disabling, as they come from the clip and
    // not from playback.
    EXPECT_FLOAT_EQ(controller_.GetLength("walk"), 2.0f);
    EXPECT_FLOAT_EQ(controller_.GetFrameRate("walk"), 24.0f);
    // (24 / 60) x (1 / 24 / 2): a sixtieth of a second out of two.
    EXPECT_FLOAT_EQ(controller_.NormalizedTimePerFrame("walk"), 1.0f / 120.0f);
    // At 30 frames a second the sum is (24 / 30) x (1 / 24 / 2) = 1 / 60. Half the frame rate
    // means twice the step for each frame, so the target rate is read at the time of the call.
    engine().SetTargetFrameRate(30);
    EXPECT_FLOAT_EQ(controller_.NormalizedTimePerFrame("walk"), 1.0f / 60.0f);
}

TEST_F(SkeletalControllerTest, ASequenceStartsTheFirstQueuesTheNextAndEndsAfterBoth) {
    // The routine writes to this local through a pointer, so it has to finish before the test
    // returns. The last check shows that it did.
    bool done = false;
    // A queued clip waits for its own layer to end.
    animation_->GetState("idle")->layer = 0;
    // The entry made idle loop, and a looping clip would never end and let walk begin.
    animation_->GetState("idle")->wrapMode = WrapMode::Once;
    // The routine runs up to its first wait inside this call, so idle is already playing before
    // any frame has passed.
    skeleton_->StartRoutine(SequenceThenFlag(animation_.get(), &done));
    EXPECT_TRUE(animation_->IsPlaying("idle"));
    EXPECT_FALSE(animation_->IsPlaying("walk"));
    // Each frame is 0.1 s. Idle ends at 1.0 s, so at 1.2 s walk is 0.2 s into its 2 seconds and
    // the sequence cannot be over.
    RunFrames(12);  // 1.2 s
    EXPECT_TRUE(animation_->IsPlaying("walk")) << "queued behind idle";
    EXPECT_FALSE(done);
    // 19 more frames make 31 in all. Walk ends at 1.0 + 2.0 = 3.0 s, so at 3.1 s the flag must be
    // up.
    RunFrames(19);  // 3.1 s
    EXPECT_TRUE(done);
}

TEST_F(SkeletalControllerTest, ARandomPickPlaysOneClipOfTheDomainForItsLength) {
    platform::Random random(7);
    // A second generator with the same seed foretells the first draw without using it up. This
    // holds only while PlayRandom's first draw is the same call, with limits 0 and 2 for two
    // names.
    const int32_t expected = platform::Random(7).Next(0, 2);
    skeleton_->StartRoutine(
        ULAnimController::PlayRandom(animation_.get(), {"idle", "walk"}, &random));
    // The number is an index into the names in the order they were passed, with the upper limit
    // left out: 0 is idle and 1 is walk.
    const std::string picked = expected == 0 ? "idle" : "walk";
    EXPECT_TRUE(animation_->IsPlaying(picked));
    // Still the two states that the model added: the pick plays an existing state and does not
    // queue a copy.
    EXPECT_EQ(animation_->states().size(), 2u);
    EXPECT_FALSE(animation_->IsPlaying(picked == "idle" ? "walk" : "idle"));
}

TEST_F(SkeletalControllerTest, TheSkeletonCacheMakesOnlyWhenAskedAndRefusesPathsOutside) {
    // Starts as true so that the check below proves the call wrote false, even though it returned
    // nothing.
    bool created = true;
    EXPECT_EQ(skeletons_.GetSkeleton("Skeletons/other", false, created), nullptr);
    EXPECT_FALSE(created);
    // A lookup that finds nothing must not leave an empty entry behind under that name.
    EXPECT_FALSE(skeletons_.skeletons.contains("Skeletons/other"));
    EXPECT_EQ(skeletons_.GetSkeleton("Skeletons/resident", true, created), skeleton_);
    EXPECT_FALSE(created) << "cached";

    // An absolute path, a step up out of the resources and a URL. All are refused although the
    // call asks for a skeleton to be made, and the log repeats the path as it was given.
    for (const char* path : {"/etc/skeleton", "../Skeletons/resident", "http://host/skeleton"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(skeletons_.GetSkeleton(path, true, created), nullptr);
        EXPECT_TRUE(Logged(logs(), platform::LogLevel::Error,
                           std::string("Refused resource path '") + path + "'"));
    }
    EXPECT_TRUE(Logged(logs(), platform::LogLevel::Error, "URL scheme 'http'"));

    // The group pairs the skeleton's name with the model applied to it, so cleansing by group can
    // take the clips off before it drops the skeleton. The fixture still holds the animation
    // component, which is why its clip count can be read afterwards.
    AnimationGroupManager::AnimGroup group{"Skeletons/resident", model_};
    skeletons_.Cleanse(group);
    EXPECT_FALSE(skeletons_.skeletons.contains("Skeletons/resident"));
    EXPECT_EQ(animation_->GetClipCount(), 0) << "the model was taken off first";
}

}  // namespace
}  // namespace town
