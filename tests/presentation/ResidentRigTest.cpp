// The shipped placeholder resident rig works with the skeletal classes: its skeletons load with
// their skinned body, its clips pose the bones they key, its events file sets up on the work
// clip, and its costume and props are there.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/CommonUtils.h"
#include "foundation/Json.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Material.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/AnimationEventManager.h"
#include "presentation/AnimationGroupManager.h"
#include "presentation/Paperdoll.h"
#include "presentation/SkeletonCollection.h"
#include "presentation/ULAnimController.h"
#include "support/EngineFixture.h"
#include "support/QualitySettingsState.h"
#include "support/ShippedGuiContent.h"
#include "support/ToolkitCaches.h"

namespace town {
namespace {

// Loads the resident rig from the shipped content and puts it through the real chain of classes:
// display states are filed into animation groups, a skeleton is fetched for the group, the group's
// clips are applied to it, and a controller poses it. The checks then read bone rotations, skinned
// vertices, clip events and materials. Skeletons come from a SkeletonCollection that keeps them by
// name, so whatever a test fetches has to be cleansed again. The last test goes through Paperdoll
// instead, since that is where the detail level picks the skin.
constexpr const char* kSkeleton = "Skeletons/Resident/resident";

class ResidentRigTest : public test::EngineFixture {
  protected:
    // The shipped content is switched on once for the whole suite and forgotten after its last
    // test, so the tests here share it.
    static void SetUpTestSuite() { test::UseShippedGuiContent(); }
    static void TearDownTestSuite() { test::ForgetShippedGuiContent(); }
    void TearDown() override {
        // The skeleton is removed from the collection before the object registry is reset and the
        // engine fixture shuts down.
        skeletons_.Cleanse(kSkeleton);
        OrvelGameResources::Reset();
        test::EngineFixture::TearDown();
    }

    // Files one display state from a blueprint put together as text. The extra part is inserted as
    // it stands before the closing brace, so it has to begin with a comma: for the walk the text
    // ends in , "wrap_mode": "loop"}. The group and the skeleton are the same for every state
    // filed this way.
    void File(const std::string& state, const std::string& clip, const std::string& extra = "") {
        groups_.AddDisplayStateWithBlueprint(
            Json::Parse(R"({"name": ")" + state +
                        R"(", "animation_resource": "Animations/Resident/)" + clip +
                        R"(", "group": "body", "skeleton": ")" + kSkeleton + "\"" + extra + "}")
                .AsDictionary());
    }

    AnimationGroupManager groups_;
    SkeletonCollection skeletons_;
};

TEST_F(ResidentRigTest, TheWalkSwingsTheLegsAndTheBodyFollows) {
    File("idle", "Idle");
    File("walk", "Walk", R"(, "wrap_mode": "loop")");
    File("work", "Work", R"(, "animation_events": "Animations/Resident/work_events")");
    // Looking up "walk" yields the group that the three states share, so its model also brings the
    // idle and work clips, as the clip count of 3 below confirms.
    AnimationGroupManager::AnimGroup* group = groups_.FindAnimGroup("walk");
    ASSERT_TRUE(group);
    bool created = false;
    auto skeleton = skeletons_.GetSkeleton(group->skeletonName, true, created);
    // The created flag confirms that the skeleton was newly built for this call and not taken from
    // the collection.
    ASSERT_TRUE(skeleton && created);
    auto animation = skeleton->GetComponent<platform::Animation>();
    ASSERT_TRUE(animation);
    // Applied before any clip is looked up: the length check, the sampling and the event setup
    // below need the clips to be on this animation.
    group->animModel->ApplyAnimationSettings(*animation);
    EXPECT_EQ(animation->GetClipCount(), 3);
    EXPECT_FLOAT_EQ(animation->GetClip("walk")->length, 1.0f);

    auto body = skeleton->Find("body")->GetComponent<platform::SkinnedMeshRenderer>();
    ASSERT_TRUE(body);
    ASSERT_TRUE(body->IsSkinned());
    EXPECT_EQ(body->bones.size(), 10u);
    // The vertex is copied in the rest pose, before anything is sampled, to have something to
    // measure the swing against.
    const platform::Vector3 footBefore = body->SkinnedVertices()[0];

    ULAnimController controller;
    controller.SetTargetAnimation(animation.get());
    controller.SetAnimationModel(group->animModel);
    // The clip lasts 1 s, so 0.25 is a quarter of the way through whether it is taken as seconds
    // or as a fraction. The controller has its target and its model by now, and the sample depends
    // on both.
    controller.Sample("walk", 0.25f);
    auto leg = skeleton->Find("BN_ROOT/BN_HIPS/BN_LEG_L");
    ASSERT_TRUE(leg);
    // The bone must be turned 25 degrees about y, to within a hundredth of a degree. This checks
    // the clip's effect on the bone; the vertex check below shows that the skin follows.
    EXPECT_LT(platform::Quaternion::Angle(leg->transform().localRotation(),
                                          platform::Quaternion::Euler(0, 25, 0)),
              0.01f);
    // The left trouser leg's lower corner swings out with the leg (and the hips bob up).
    const platform::Vector3 footAfter = body->SkinnedVertices()[0];
    EXPECT_GT(std::fabs(footAfter.x - footBefore.x), 1.0f);

    AnimationEventManager events;
    events.AddAnimationEventsWithBlueprint(
        Json::Parse(R"({"animation_events": "Animations/Resident/work_events"})").AsDictionary());
    // The data is found under the same path that the blueprint named.
    auto data = events.FindAnimationEventData("Animations/Resident/work_events");
    ASSERT_TRUE(data);
    // This counts the entries of the events file, not the events placed on the clip. The 3 further
    // down is made up differently: two offsets for the body plus one puff, with nothing for the
    // crate.
    EXPECT_EQ(data->eventDict.size(), 3u);
    data->SetupAnimationEvents(skeleton, *animation, *animation->GetClip("work"), events);
    // The body's two offsets and the puff; the crate is not hung on this skeleton.
    EXPECT_EQ(animation->GetClip("work")->events().size(), 3u);
}

TEST_F(ResidentRigTest, TheCostumeSkeletonAndThePropsLoad) {
    bool created = false;
    auto apron = skeletons_.GetSkeleton("Skeletons/Resident/resident_apron", true, created);
    ASSERT_TRUE(apron);
    auto skin = apron->Find("body")->GetComponent<platform::SkinnedMeshRenderer>();
    ASSERT_TRUE(skin && skin->sharedMaterial());
    // The tint is what identifies the costume's own material here, so a change to the apron's
    // colour has to be made in this line too.
    EXPECT_EQ(skin->sharedMaterial()->GetColor("_Color"), platform::Color(0.7f, 0.95f, 0.75f, 1));
    // Three suffixes for two materials make six loads. The trace names the suffix, so a missing
    // variant can be told from the failure message.
    for (const char* suffix : {"", "_lr", "_lr2"}) {
        SCOPED_TRACE(suffix);
        for (const char* material :
             {"Materials/lod/character/resident", "Materials/lod/character/resident_apron"}) {
            EXPECT_TRUE(
                platform::Resources::Load<platform::Material>(std::string(material) + suffix));
        }
    }
    for (const char* prop : {"Props/Resident/item", "Props/Resident/object"}) {
        SCOPED_TRACE(prop);
        EXPECT_TRUE(platform::Resources::Load<platform::ObjectTemplate>(prop));
    }
    // TearDown cleanses the plain resident skeleton alone, so the apron's has to be removed here.
    skeletons_.Cleanse("Skeletons/Resident/resident_apron");
}

// Better devices swap the rig's skins for the variants in the character material folder, so
// the shipped rig must keep them there.
TEST_F(ResidentRigTest, BetterDevicesFindTheRigsSkinVariants) {
    using Lod = CommonUtils::LevelOfDetail;
    test::QualitySettingsState quality;
    const struct {
        Lod lod;
        const char* skin;
    } cases[] = {{Lod::Standard, "Materials/lod/character/resident_lr"},
                 {Lod::High, "Materials/lod/character/resident"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        // The caches are emptied and the level set before the doll is built, so that nothing left
        // from the previous case can supply that case's skin.
        test::ResetToolkitCaches();
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(c.lod);
        Paperdoll prototype(platform::Vector2(0, -10), 10, 20, platform::Vector3::one, true,
                            PaperdollType::Character);
        prototype.AddDisplayState(Json::Parse(std::string(R"({"name": "default", "group": "r",
            "animation_resource": "Animations/Resident/Idle", "skeleton": ")") +
                                              kSkeleton + "\"}")
                                      .AsDictionary());
        // The prototype holds the description, and its clone is the doll with a scene object to
        // inspect.
        std::shared_ptr<Paperdoll> doll = prototype.Clone(nullptr);
        // Checked straight after the clone, so an error logged while building the doll fails the
        // test even if some material ends up on the body.
        EXPECT_TRUE(logs().Texts(platform::LogLevel::Error).empty());
        auto body =
            doll->rootSceneObject->GetComponentsInChildren<platform::SkinnedMeshRenderer>(true);
        ASSERT_FALSE(body.empty());
        // This compares pointers, not contents, and so relies on Load giving the same material
        // object for the same path.
        EXPECT_EQ(body.front()->sharedMaterial(),
                  platform::Resources::Load<platform::Material>(c.skin));
        doll->Destroy();
        // Clearing the log keeps the error check of the next case to lines of its own.
        logs().ClearLines();
    }
}

}  // namespace
}  // namespace town
