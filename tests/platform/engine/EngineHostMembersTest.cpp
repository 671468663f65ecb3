// Members the interface toolkit and world presentation use, through a running EngineHost:
// destruction at once, the interface input reports, camera targets, skinned bones and canvases
// out of templates, and render textures whose contents are discarded.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullAudioOutput.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/input/ScriptedInput.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "support/LogCapture.h"
#include "support/RecordingComponent.h"

namespace town::platform {
namespace {

// Frames of 0.1 s on a host with the null renderer and null audio; templates are read from text
// and refer to the clips made here.
class EngineHostMembersTest : public ::testing::Test {
  protected:
    // The resolution is shared static state, so it is set for each test and reset afterwards. The
    // expected mouse positions depend on the height of 600.
    void SetUp() override { Screen::SetResolution(800, 600); }
    void TearDown() override {
        // Shutting down here runs the remaining destruction hooks while the vector they write to
        // still exists.
        host_.engine().Shutdown();
        Screen::Reset();
    }

    // Parses a template whose asset references are looked up by path in assets_, whatever type is
    // asked for; an unknown path yields an empty Asset. Clips must therefore be registered before
    // the call. A parse failure is recorded with its reason and returns null, so callers assert on
    // the result before using it.
    std::shared_ptr<ObjectTemplate> Read(const std::string& text) {
        AssetFormats::Context context;
        context.path = "Prefabs/Sample";
        context.load = [this](const std::string& path, AssetFormats::TypeFilter) {
            auto found = assets_.find(path);
            return found == assets_.end() ? Asset() : found->second;
        };
        std::string error;
        auto read = ObjectTemplate::Parse(text, context, error);
        EXPECT_TRUE(read) << error;
        return read;
    }

    // The cast is unchecked and holds as long as the host is built with the null audio output.
    NullAudioOutput& audio() { return static_cast<NullAudioOutput&>(host_.audio()); }
    SceneGraph& scene() { return host_.engine().scene(); }

    test::LogCapture logs_;
    // What recording components saw; kept past the test body, as they live until shutdown.
    std::vector<std::string> hooks_;
    std::shared_ptr<FixedStepClock> clock_ = std::make_shared<FixedStepClock>(0.1);
    // Members are destroyed in reverse order, so the host goes before the clock, the recorded
    // hooks and the log capture declared above it.
    EngineHost host_{clock_};
    std::map<std::string, Asset> assets_;
};

// A clip holder as the skeleton code copies it only to take its clip: it plays on wake.
constexpr const char* kClipHolder = R"({"components": [
    {"type": "Animation", "fields": {"clip": {"asset": "Animations/wave"},
                                     "playAutomatically": true}},
    {"type": "AudioSource", "fields": {"clip": {"asset": "Sound/chime"}, "playOnAwake": true}}]})";

// Both ways of destroying a fresh copy run over the same template. The clip time tells them apart:
// a deferred copy lives through one frame of 0.1 s, a copy destroyed at once through none.
TEST_F(EngineHostMembersTest, ACopyDestroyedAtOnceLivesThroughNoFrame) {
    auto wave = std::make_shared<AnimationClip>();
    wave->name = "wave";
    wave->length = 1.0f;
    assets_["Animations/wave"] = Asset(wave, "Animations/wave");
    assets_["Sound/chime"] = Asset(AudioClip::Create("chime", 22050, 1, 22050), "Sound/chime");
    auto holder = Read(kClipHolder);
    ASSERT_TRUE(holder);

    // Deferred destruction leaves the chime sounding until the frame ends and the clip at 0.1;
    // immediate destruction silences it at once and leaves the clip at 0.0.
    const struct {
        bool atOnce;
        bool soundingAfterDestroy;
        double clipTimeAtTheEnd;  // the copy's clip advances in each frame it lives through
    } cases[] = {{false, true, 0.1}, {true, false, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.atOnce ? "at once" : "at the end of the frame");
        SceneObjectPtr copy = Instantiator::Instantiate(holder);
        ASSERT_TRUE(copy);
        // Holding the components keeps them readable after their object is destroyed, which the
        // checks after the frame rely on.
        auto animation = copy->GetComponent<Animation>();
        auto source = copy->GetComponent<AudioSource>();
        ASSERT_TRUE(animation && source);
        c.atOnce ? SceneObject::DestroyImmediate(copy.get()) : SceneObject::Destroy(copy.get());
        EXPECT_EQ(copy->IsDestroyed(), c.atOnce);
        EXPECT_EQ(audio().IsSounding(source->GetInstanceID()), c.soundingAfterDestroy);
        // The frame carries out the deferred destruction. From here on both cases must agree on
        // everything but the clip time.
        host_.Run(1);
        EXPECT_TRUE(copy->IsDestroyed());
        EXPECT_FALSE(audio().IsSounding(source->GetInstanceID()));
        ASSERT_EQ(animation->states().size(), 1u);
        EXPECT_NEAR(animation->states()[0]->time(), c.clipTimeAtTheEnd, 1e-9);
        // An empty scene also means the next case does not start with leftovers from this one.
        EXPECT_EQ(scene().objectCount(), 0);
    }
}

// Destroys its own object at once when it is enabled, as a second singleton view does.
class SecondSingleton : public Component {
  public:
    // The object is destroyed while its own activation is still walking through components and
    // children, so that walk has to notice and stop.
    void OnEnable() override { SceneObject::DestroyImmediate(sceneObject()); }
};

TEST_F(EngineHostMembersTest, AnObjectDestroyingItselfAtOnceInAHookWakesNothingAfterIt) {
    SceneObjectPtr view = SceneObject::Create("view");
    // Deactivating the object first holds back the enable hooks of the components added below
    // until SetActive(true) releases them together.
    view->SetActive(false);
    // This component must be added before the recorder: its OnEnable then runs first, and the
    // recorder stands for whatever would have been woken after it.
    view->AddComponent<SecondSingleton>();
    view->AddComponent<test::RecordingComponent>(hooks_);
    auto child = SceneObject::Create("child");
    // The child joins the inactive parent before it gets its recorder, so that recorder is not
    // enabled early either.
    child->SetParent(view.get(), false);
    child->AddComponent<test::RecordingComponent>(hooks_);

    view->SetActive(true);
    host_.Run(2);
    EXPECT_TRUE(view->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    // Components that were never woken get no hooks at all, not even OnDisable or OnDestroy. Two
    // frames are run so that a late hook would show up too.
    EXPECT_EQ(hooks_, std::vector<std::string>{});
    EXPECT_EQ(scene().objectCount(), 0);
}

// Both recorders sit on one object and log under the same name, so the order of the entries tells
// them apart.
TEST_F(EngineHostMembersTest, AComponentDestroyedAtOnceInItsUpdateStopsThereAndTheRestRun) {
    SceneObjectPtr object = SceneObject::Create("o");
    auto first = object->AddComponent<test::RecordingComponent>(hooks_);
    object->AddComponent<test::RecordingComponent>(hooks_);
    host_.Run(1);
    // Drops the entries of the first frame, Start included, leaving just the frame in which the
    // component is destroyed.
    hooks_.clear();
    // Once the test lets go, only the object holds it: its update must still end safely.
    test::RecordingComponent* raw = first.get();
    // The callback is stored in the component itself, so capturing the shared pointer would make
    // the component own itself and the weak pointer below would never expire.
    first->duringUpdate = [raw] { Component::DestroyImmediate(raw); };
    std::weak_ptr<Component> watch = first;
    first.reset();
    host_.Run(1);
    // Whatever kept the component alive during its own update must have let go by the end of the
    // frame.
    EXPECT_TRUE(watch.expired());
    // The first recorder is disabled and destroyed inside its Update and gets no LateUpdate; the
    // second then runs both of its updates as usual.
    EXPECT_EQ(hooks_, (std::vector<std::string>{"o.Update", "o.OnDisable", "o.OnDestroy",
                                                "o.Update", "o.LateUpdate"}));
    EXPECT_EQ(object->components().size(), 1u);
}

// The script gives y from the bottom of the screen and the reports give it from the top: 500
// becomes 600 - 500 = 100.
TEST_F(EngineHostMembersTest, InterfaceReportsCarryTheMouseDeltaAndTheClickCount) {
    // On an 800 x 600 screen: two clicks close in time and place, a drag with the button held, then
    // a slow third click.
    host_.SetInputSource(std::make_shared<ScriptedInput>(ScriptedInput::Parse(R"([
        {"time": 0.0, "mouse": "down", "button": 0, "x": 100, "y": 500},
        {"time": 0.1, "mouse": "up", "button": 0},
        {"time": 0.2, "mouse": "down", "button": 0, "x": 104, "y": 497},
        {"time": 0.3, "mouse": "move", "x": 134, "y": 457},
        {"time": 0.4, "mouse": "up", "button": 0},
        {"time": 0.5, "mouse": "move", "x": 140, "y": 450},
        {"time": 1.5, "mouse": "down", "button": 0, "x": 140, "y": 450},
        {"time": 1.6, "key": "down", "code": "Escape"}])",
                                                                              "clicks")));
    struct Seen {
        GUIEvent::Type type;
        int button;
        Vector2 position;  // from the top left, y down
        Vector2 delta;
        int clickCount;
    };
    // The second press comes 0.2 s after the first and 5 pixels away, so it counts as click 2; the
    // third comes 1.3 s after the second and starts again at 1. A release repeats the count of its
    // press, while moves carry 0. The drag delta is (134 - 104, 143 - 103) = (30, 40), and a move
    // with no button held reports button -1.
    const Seen expected[] = {
        {GUIEvent::Type::MouseDown, 0, {100, 100}, {0, 0}, 1},
        {GUIEvent::Type::MouseUp, 0, {100, 100}, {0, 0}, 1},
        {GUIEvent::Type::MouseDown, 0, {104, 103}, {0, 0}, 2},
        {GUIEvent::Type::MouseDrag, 0, {134, 143}, {30, 40}, 0},
        {GUIEvent::Type::MouseUp, 0, {134, 143}, {0, 0}, 2},
        {GUIEvent::Type::MouseMove, -1, {140, 150}, {6, 7}, 0},
        {GUIEvent::Type::MouseDown, 0, {140, 150}, {0, 0}, 1},
    };
    std::vector<GUIEvent> seen;
    // At 0.1 s a frame, 18 frames reach past the last script entry at 1.6 s. The reports are
    // collected after each frame because the input state is read frame by frame.
    for (int frame = 0; frame < 18; ++frame) {
        host_.Run(1);
        for (const auto& e : host_.input().State().guiEvents()) seen.push_back(e);
    }
    // The extra report is the Escape key, checked after the loop. The assertion also keeps the
    // indexing below within range.
    ASSERT_EQ(seen.size(), std::size(expected) + 1);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].type, expected[i].type);
        EXPECT_TRUE(seen[i].isMouse());
        EXPECT_EQ(seen[i].button, expected[i].button);
        EXPECT_EQ(seen[i].mousePosition, expected[i].position);
        EXPECT_EQ(seen[i].delta, expected[i].delta);
        EXPECT_EQ(seen[i].clickCount, expected[i].clickCount);
    }
    EXPECT_EQ(seen.back().type, GUIEvent::Type::KeyDown);
    EXPECT_TRUE(seen.back().isKey());
    EXPECT_EQ(seen.back().keyCode, KeyCode::Escape);
}

// An off-screen camera drawing into its own texture, a skinned body on a two-bone skeleton, and
// a canvas drawn by the camera.
constexpr const char* kRig = R"({"name": "Rig", "components": [
    {"type": "Canvas", "fields": {"renderMode": 1, "worldCamera": {"ref": "eye"},
                                  "planeDistance": 10}}],
  "children": [
    {"name": "eye", "components": [{"type": "Camera", "fields": {
        "targetTexture": {"width": 256, "height": 128, "depth": 24, "name": "Portrait"}}}]},
    {"name": "hip", "children": [{"name": "head"}]},
    {"name": "body", "components": [{"type": "SkinnedMeshRenderer", "fields": {
        "bones": [{"ref": "hip"}, {"ref": "hip/head"}], "rootBone": {"ref": "hip"}}}]}]})";

// The rig is instantiated once from the template and once from the live result, and both copies go
// through the same checks. References between objects must resolve inside the copy, while the
// render texture stays shared.
TEST_F(EngineHostMembersTest, ATemplateSetsTargetTexturesBonesAndCanvasCameras) {
    auto rig = Read(kRig);
    ASSERT_TRUE(rig);
    SceneObjectPtr made = Instantiator::Instantiate(rig);
    ASSERT_TRUE(made);
    // A copy of the live copy must point into itself too, and share the texture.
    SceneObjectPtr copy = Instantiator::Instantiate(made);
    ASSERT_TRUE(copy);
    std::shared_ptr<RenderTexture> texture;
    for (const auto& object : {made, copy}) {
        SceneObjectPtr eye = object->Find("eye");
        SceneObjectPtr hip = object->Find("hip");
        ASSERT_TRUE(eye && hip);
        auto camera = eye->GetComponent<Camera>();
        ASSERT_TRUE(camera && camera->targetTexture);
        EXPECT_EQ(camera->targetTexture->name, "Portrait");
        EXPECT_EQ(camera->targetTexture->width(), 256);
        EXPECT_EQ(camera->targetTexture->height(), 128);
        EXPECT_EQ(camera->targetTexture->depth(), 24);
        // The texture is still null on the first pass, so the comparison takes place on the
        // second, between the live copy's texture and the original's.
        if (texture) {
            EXPECT_EQ(camera->targetTexture, texture);
        }
        texture = camera->targetTexture;

        auto body = object->Find("body")->GetComponent<SkinnedMeshRenderer>();
        ASSERT_TRUE(body);
        ASSERT_EQ(body->bones.size(), 2u);
        // Bones are weak references, so they are locked to compare. Comparing with the hip found
        // under this same object catches a copy that still points into its source.
        EXPECT_EQ(body->bones[0].lock(), hip);
        EXPECT_EQ(body->bones[1].lock(), hip->Find("head"));
        EXPECT_EQ(body->rootBone.lock(), hip);

        auto canvas = object->GetComponent<Canvas>();
        ASSERT_TRUE(canvas);
        // The template's renderMode of 1 is read as this enumerator, so renumbering the enum would
        // change what stored templates mean.
        EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
        EXPECT_EQ(canvas->worldCamera.lock(), camera);
        EXPECT_FLOAT_EQ(canvas->planeDistance, 10.0f);
    }
    // The bounds move with the root bone; once it is destroyed, with the body itself.
    auto body = made->Find("body")->GetComponent<SkinnedMeshRenderer>();
    // The box is centred on the origin, so the world centre shows directly which transform was
    // applied.
    body->localBounds = Bounds(Vector3(), Vector3(2, 2, 2));
    made->Find("hip")->transform().SetLocalPosition(Vector3(5, 0, 0));
    ASSERT_TRUE(body->WorldBounds());
    // The hip moved by 5 along x and the body did not, so a centre at x = 5 can come only from the
    // root bone.
    EXPECT_EQ(body->WorldBounds()->center, Vector3(5, 0, 0));
    SceneObject::DestroyImmediate(made->Find("hip").get());
    ASSERT_TRUE(body->WorldBounds());
    // With the root bone gone the bounds fall back to the body's own transform, which is still at
    // the origin.
    EXPECT_EQ(body->WorldBounds()->center, Vector3(0, 0, 0));
}

TEST_F(EngineHostMembersTest, BadTargetTexturesAreRefusedWithThePlace) {
    // The cases are a missing width, a zero width, a depth and a format out of range, a key that
    // is not accepted, and a string where an object is needed. Each pairs the texture value with a
    // fragment its error must contain.
    const struct {
        const char* texture;
        const char* error;
    } cases[] = {
        {R"({"height": 4})", "missing \"width\""},
        {R"({"width": 0, "height": 4})", "width"},
        {R"({"width": 4, "height": 4, "depth": 33})", "depth"},
        {R"({"width": 4, "height": 4, "format": 99})", "format"},
        {R"({"width": 4, "height": 4, "mip": true})", "mip"},
        {R"("Textures/rt")", "targetTexture"},
    };
    for (const auto& c : cases) {
        // The value is spliced in as the camera's targetTexture field, so the first case reads
        // {"components": [{"type": "Camera", "fields": {"targetTexture": {"height": 4}}}]}.
        std::string text = std::string(R"({"components": [{"type": "Camera", "fields": )") +
                           R"({"targetTexture": )" + c.texture + "}}]}";
        AssetFormats::Context context;
        std::string error;
        EXPECT_FALSE(ObjectTemplate::Parse(text, context, error)) << c.texture;
        // The message must give the path of the field as well as the cause, so that the fault can
        // be found in a large template.
        EXPECT_NE(error.find("fields.targetTexture"), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Being created and having contents are separate states. Drawing sets both, discarding clears only
// the contents, and releasing clears both.
TEST_F(EngineHostMembersTest, DiscardedContentsComeBackWithTheNextDrawing) {
    auto texture = std::make_shared<RenderTexture>(64, 64, 24);
    SceneObjectPtr eye = SceneObject::Create("eye");
    auto camera = eye->AddComponent<Camera>();
    camera->targetTexture = texture;
    camera->SetEnabled(false);  // drawn on demand only
    EXPECT_FALSE(texture->hasContents());
    // An explicit Render draws although the camera is disabled, and creates the texture on first
    // use.
    camera->Render();
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_TRUE(texture->hasContents());
    texture->DiscardContents();
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_FALSE(texture->hasContents());
    host_.Run(1);  // a disabled camera does not draw with the frame
    // Still empty after a whole frame, so the contents seen next can come only from the explicit
    // Render.
    EXPECT_FALSE(texture->hasContents());
    camera->Render();
    EXPECT_TRUE(texture->hasContents());
    texture->Release();
    // The condition joins both states with "or", so the check passes only when neither holds.
    EXPECT_FALSE(texture->IsCreated() || texture->hasContents());
}

}  // namespace
}  // namespace town::platform
