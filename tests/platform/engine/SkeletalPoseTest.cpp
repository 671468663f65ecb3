// The skeletal stand-in: clip curves posing bones, layer and weight blending, CPU skinning that
// runs only when a bone moved, the skinned bounds the null renderer writes and culling by them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SkinnedLegRig.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FrameRenderer.h"
#include "platform/engine/Material.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Shader.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/resources/AnimationClipReader.h"
#include "support/EngineFixture.h"

namespace town::platform {
namespace {

// Degrees about x of a rotation that turns only about x.
float AngleAboutX(Quaternion q) { return 2.0f * std::atan2(q.x, q.w) * 57.29578f; }

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& where) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << where;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << where;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << where;
}

// Each test starts with a rig of hips and two legs, a skin over them and the walk clip added but
// not playing, so a test chooses for itself when the pose changes.
class SkeletalPoseTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        rig_ = testing_rig::SkinnedLegRig::Make(scene());
        rig_.animation->AddClip(testing_rig::SkinnedLegRig::Walk(), "walk");
    }

    testing_rig::SkinnedLegRig rig_;
};

TEST_F(SkeletalPoseTest, AWalkSampledAtAQuarterPutsTheLegsAtTheirKeyedAnglesAndTheSkinFollows) {
    auto state = rig_.animation->GetState("walk");
    // Setting the state by hand and calling Sample poses the bones without running a frame, so the
    // time stays at exactly the value given.
    state->enabled = true;
    state->weight = 1.0f;
    state->SetTime(0.25);
    rig_.animation->Sample();
    EXPECT_NEAR(AngleAboutX(rig_.legLeft->transform().localRotation()), 30.0f, 1e-3f);
    EXPECT_NEAR(AngleAboutX(rig_.legRight->transform().localRotation()), -30.0f, 1e-3f);

    // The foot of each leg, 4 below its hip, swings by 30 degrees about x.
    const auto& skinned = rig_.skin->SkinnedVertices();
    // Two quads of four vertices: 0 to 3 follow the left leg, 4 to 7 the right.
    ASSERT_EQ(skinned.size(), 8u);
    // With a length of 4 and 30 degrees, dy is about -3.46 and dz is 2. The legs swing in opposite
    // directions, so the left foot ends at z -2 and the right at z 2.
    const float dy = -4.0f * std::cos(30.0f / 57.29578f);
    const float dz = 4.0f * std::sin(30.0f / 57.29578f);
    ExpectNear(skinned[1], Vector3(-1.5f, dy, -dz), "left foot");
    ExpectNear(skinned[5], Vector3(0.5f, dy, dz), "right foot");
    // This corner is level with the hip, on the axis the leg turns about, so the swing doesn't
    // move it.
    ExpectNear(skinned[0], Vector3(-1.5f, 0, 0), "left hip corner");

    // Sampled at 0.125 the legs are halfway to their keys.
    state->SetTime(0.125);
    rig_.animation->Sample();
    EXPECT_NEAR(AngleAboutX(rig_.legLeft->transform().localRotation()), 15.0f, 1e-2f);
}

TEST_F(SkeletalPoseTest, TheMeshIsSkinnedOnlyWhenABoneMoved) {
    // The first request does the initial skinning, which makes the count 1.
    rig_.skin->SkinnedVertices();
    const uint64_t first = rig_.skin->skinCount();
    EXPECT_EQ(first, 1u);
    rig_.skin->SkinnedVertices();
    // The bounds come from the same skinned result and must not cause another run.
    rig_.skin->bounds();
    EXPECT_EQ(rig_.skin->skinCount(), first) << "nothing moved";

    rig_.legLeft->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    rig_.skin->SkinnedVertices();
    EXPECT_EQ(rig_.skin->skinCount(), first + 1);

    // The same pose written again moves nothing, so no skinning either.
    auto state = rig_.animation->GetState("walk");
    state->enabled = true;
    state->weight = 1.0f;
    state->SetTime(0.25);
    rig_.animation->Sample();
    rig_.skin->SkinnedVertices();
    const uint64_t posed = rig_.skin->skinCount();
    // Sampling at an unchanged time writes equal rotations again. What counts is whether a bone's
    // pose changed, not whether it was written.
    rig_.animation->Sample();
    rig_.skin->SkinnedVertices();
    EXPECT_EQ(rig_.skin->skinCount(), posed);

    // Bones handed to other objects, none of them moving, skin again from the new bones.
    rig_.skin->SkinnedVertices();
    // Vertex 0 lies 0.5 to the left of its bone. Moving it from the left leg at x -1 to the right
    // leg at x 1 takes it from -1.5 to 0.5. No transform changed, so the skin has to notice the
    // change of bones itself.
    std::swap(rig_.skin->bones[0], rig_.skin->bones[1]);
    ExpectNear(rig_.skin->SkinnedVertices()[0], Vector3(0.5f, 0, 0), "left quad on right leg");
    // The bones are put back and skinned once more, so the count read below starts from a settled
    // state.
    std::swap(rig_.skin->bones[0], rig_.skin->bones[1]);
    rig_.skin->SkinnedVertices();

    // A moved parent moves every bone under it.
    const uint64_t beforeHips = rig_.skin->skinCount();
    rig_.hips->transform().SetLocalPosition(Vector3(0, 0, 2));
    ExpectNear(rig_.skin->SkinnedVertices()[0], Vector3(-1.5f, 0, 2), "hips moved");
    // Both legs moved with the hips, yet the mesh is skinned once, not once per bone.
    EXPECT_EQ(rig_.skin->skinCount(), beforeHips + 1);
    rig_.hips->transform().SetLocalPosition(Vector3::zero);

    // A destroyed bone leaves its vertices in the bind pose.
    SceneObject::DestroyImmediate(rig_.legRight.get());
    // The right leg was still swung by the walk, with this foot near (0.5, -3.46, 2). Losing the
    // bone returns it to its unposed place, straight below the hip.
    ExpectNear(rig_.skin->SkinnedVertices()[5], Vector3(0.5f, -4, 0), "lost bone");
}

TEST_F(SkeletalPoseTest, HigherLayersOverrideAndEqualLayersBlendByWeight) {
    // A second clip holding the left leg at 60 degrees throughout.
    auto raise = std::make_shared<AnimationClip>();
    raise->length = 1.0f;
    BoneCurve curve;
    curve.path = "hips/leg_l";
    // A single key holds for the whole clip, so the time of this state doesn't affect the result.
    curve.rotation.push_back({0.0f, Quaternion::Euler(60, 0, 0)});
    raise->SetCurve(curve);
    rig_.animation->AddClip(raise, "raise");
    // The expected angles are weighted sums. Weights 1 and 3 on one layer become 0.25 and 0.75,
    // giving 7.5 + 45 = 52.5. On a higher layer, a weight of 0.5 leaves the other half to the
    // layer below: 30 + 15 = 45. A lone walk at 0.5 shares with the rest pose at 0 degrees and
    // gives 15.
    struct Case {
        const char* name;
        int32_t raiseLayer;
        float walkWeight;
        float raiseWeight;
        float expected;
    };
    // Walk at 0.25 s keys the left leg at 30 degrees.
    const Case cases[] = {
        {"higher layer at full weight overrides", 1, 1.0f, 1.0f, 60.0f},
        {"higher layer at half weight leaves half", 1, 1.0f, 0.5f, 45.0f},
        {"equal layers blend by weight", 0, 0.5f, 0.5f, 45.0f},
        {"equal layers above 1 are scaled to 1", 0, 1.0f, 3.0f, 52.5f},
        {"a lone state at half weight mixes with the rest pose", 0, 0.5f, 0.0f, 15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto walk = rig_.animation->GetState("walk");
        auto other = rig_.animation->GetState("raise");
        // The same two states serve every row, so all the fields that differ between rows are
        // written again each time.
        walk->enabled = true;
        walk->weight = c.walkWeight;
        walk->SetTime(0.25);
        // With no weight, the raise state is switched off altogether, which leaves walk alone in
        // the last row.
        other->enabled = c.raiseWeight > 0.0f;
        other->weight = c.raiseWeight;
        other->layer = c.raiseLayer;
        rig_.animation->Sample();
        EXPECT_NEAR(AngleAboutX(rig_.legLeft->transform().localRotation()), c.expected, 0.2f);
    }
}

TEST_F(SkeletalPoseTest, PlayingAdvancesThePoseEachFrame) {
    rig_.animation->Play("walk");
    RunFrames(2);
    const float angle = AngleAboutX(rig_.legLeft->transform().localRotation());
    // The key at 0.25 s holds 30 degrees, so 0.2 s gives 30 * 0.2 / 0.25 = 24.
    EXPECT_NEAR(angle, 24.0f, 0.5f) << "0.2 s into the walk";
}

TEST_F(SkeletalPoseTest, TheNullRendererWritesTheSkinnedBoundsAndCullingFollowsThem) {
    NullRenderer recorder(true);
    Screen::SetResolution(64, 64);
    // The renderer is held through a plain pointer to a local, so it has to be unset before this
    // test returns.
    FrameRenderer::SetRenderer(&recorder);
    rig_.skin->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/Texture")));
    auto cameraObject = scene().CreateObject("camera");
    // The mesh lies around z 0, ten units in front of the camera and so between its near and far
    // planes.
    cameraObject->transform().SetPosition(Vector3(0, 0, -10));
    auto camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 50;

    // A quarter turn about z carries the foot from (0, -4) to (4, 0) relative to its hip. The
    // expected bounds need both legs: the largest x and y come from the left one, the smallest y
    // from the right.
    rig_.legLeft->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    FrameRenderer::RenderFrame(&scene(), 1);
    // The left leg now points along +x from (-1, 0): its quad spans x -1..3, y -0.5..0.5; the
    // right leg still hangs from x 0.5..1.5 down to y -4.
    EXPECT_NE(
        recorder.FrameText().find("skinned bounds min (-1.00, -4.00, 0.00) max (3.00, 0.50, 0.00)"),
        std::string::npos)
        << recorder.FrameText();
    EXPECT_TRUE(rig_.skin->isVisible());

    // Moved out of the camera's view by its bones alone, the mesh is culled.
    rig_.hips->transform().SetLocalPosition(Vector3(40, 0, 0));
    FrameRenderer::RenderFrame(&scene(), 2);
    EXPECT_FALSE(rig_.skin->isVisible());
    // The renderer and the screen size are set globally, so both are restored for the tests that
    // follow.
    FrameRenderer::SetRenderer(nullptr);
    Screen::Reset();
}

// Reading a clip needs no scene, so this is a plain test without the engine fixture.
TEST(AnimationClipCurvesTest, CurvesAreReadAndBadOnesNamed) {
    struct Case {
        const char* name;
        const char* json;
        const char* error;  // "" when the clip reads
    };
    // The first row covers both forms of a rotation: three values are Euler angles in degrees,
    // four are a quaternion that is normalised, so (0, 0, 0, 2) reads as w 1. The other rows give
    // a fragment of the message, which for bad keys is the path to the faulty entry.
    const Case cases[] = {
        {"euler and quaternion rotations",
         R"({"length": 1, "curves": [{"path": "hips/leg_l", "rotation": [{"time": 0, "value": [30, 0, 0]},
            {"time": 1, "value": [0, 0, 0, 2]}]}, {"path": "", "position": [{"time": 0.5, "value": [1, 2, 3]}]}]})",
         ""},
        {"keys out of order",
         R"({"length": 1, "curves": [{"path": "a", "scale": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 0.2, "value": [1, 1, 1]}]}]})",
         "curves[0].scale[1].time"},
        {"a key past the end",
         R"({"length": 1, "curves": [{"path": "a", "position": [{"time": 2, "value": [0, 0, 0]}]}]})",
         "curves[0].position[0].time"},
        {"a curve without its path", R"({"length": 1, "curves": [{"position": []}]})",
         "missing key 'path'"},
        {"two curves of one path", R"({"length": 1, "curves": [{"path": "a"}, {"path": "a"}]})",
         "a second curve of 'a'"},
        {"a rotation of no length",
         R"({"length": 1, "curves": [{"path": "a", "rotation": [{"time": 0, "value": [0, 0, 0, 0]}]}]})",
         "not a rotation"},
        {"an unknown channel", R"({"length": 1, "curves": [{"path": "a", "skew": []}]})", "skew"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        AssetFormats::Context context;
        context.path = "Animations/walk.anim";
        // A named string, because the span passed to Read only points at its bytes.
        const std::string json = c.json;
        auto clip = AnimationClipReader::Read(
            std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()), context, error);
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(clip) << error;
            ASSERT_EQ(clip->curves().size(), 2u);
            EXPECT_NEAR(AngleAboutX(clip->curves()[0].rotation[0].value), 30.0f, 1e-3f);
            EXPECT_FLOAT_EQ(clip->curves()[0].rotation[1].value.w, 1.0f) << "normalised";
            // The only position key is at 0.5 s. Sampling at 0, before it, returns that key's
            // value.
            ExpectNear(*clip->curves()[1].SamplePosition(0.0f), Vector3(1, 2, 3), "held before");
        } else {
            // A failed read gives no clip at all, not one holding the curves that were good.
            EXPECT_FALSE(clip);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace town::platform
