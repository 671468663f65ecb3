// Animation-event files: reading their nodes, loading each file once, putting the events on a
// clip once however often a state is shown, and handling fired events per doll (texture
// offsets, visibility, particle requests).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/NotImplementedException.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FrameRenderer.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Shader.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/animation/Animation.h"
#include "presentation/AnimationEventHandlerComponent.h"
#include "presentation/AnimationEventManager.h"
#include "presentation/AnimationEventParticlesNode.h"
#include "presentation/AnimationEventTilingNode.h"
#include "presentation/AnimationEventVisibility.h"
#include "presentation/ParticleSystemManager.h"
#include "support/ResourceFixture.h"

namespace town {
namespace {

using platform::Vector2;
using platform::Vector3;
using Request = ParticleSystemManager::Request;

// The path has no extension; the file is written with .json added. The same string is the key for
// looking up the loaded data.
constexpr const char* kEvents = "Animations/Resident/work_events";
constexpr const char* kEffect = "Prefabs/FX/Once";

// The five key-frame times are all different, so a time alone identifies an event. BN_MISSING is a
// bone the doll does not have, and hat_show differs from its mesh name so that the two cannot be
// confused.
const char* const kEventsJson = R"({"nodes": [
    {"type": "tiling_offset", "name": "face", "tiling": {"x": 0.5, "y": 1},
     "key_frames": [{"time": 0.2, "offset": {"x": 0.5}}]},
    {"type": "particles", "name": "sparks",
     "key_frames": [{"time": 0.5, "bone": "BN_ITEM", "particles": "Prefabs/FX/Once", "offset": {"y": 1}},
                    {"time": 0.7, "bone": "BN_MISSING", "particles": "Prefabs/FX/Once"}]},
    {"type": "visibility", "name": "hat_show", "mesh": "hat",
     "key_frames": [{"time": 0.1, "visible": false}, {"time": 0.9, "visible": true}]}]})";

DictPtr Parse(const std::string& json) { return Json::Parse(json).AsDictionary(); }

// One doll: its root, a skeleton carrying the animation with a "work" clip of its own, a
// retextured face, the item bone and a hat.
struct Doll {
    platform::SceneObjectPtr root;
    platform::SceneObjectPtr skeleton;
    platform::SceneObjectPtr face;
    platform::SceneObjectPtr item;
    platform::SceneObjectPtr hat;
    std::shared_ptr<platform::Animation> animation;
    std::shared_ptr<platform::AnimationClip> clip;
    // The doll's own manager, cloned from the prototype, so that its callbacks and event data are
    // not shared with other dolls.
    std::unique_ptr<AnimationEventManager> events;

    // Builds the hierarchy from the root down. The face is attached to the skeleton before the
    // hat, which makes its renderer the first one found under the skeleton.
    static Doll Make(platform::SceneGraph& scene, const AnimationEventManager& prototype) {
        Doll d;
        d.root = scene.CreateObject("paperdoll");
        d.skeleton = scene.CreateObject("skeleton");
        d.skeleton->SetParent(d.root.get(), false);
        d.animation = d.skeleton->AddComponent<platform::Animation>();
        // Keeps the clip from starting by itself; a test that wants it played calls Play.
        d.animation->playAutomatically = false;
        d.clip = std::make_shared<platform::AnimationClip>();
        // One second is long enough to hold the last key frame at 0.9.
        d.clip->length = 1.0f;
        d.animation->AddClip(d.clip, "work");
        // Each pair joins the address of a member with an object name, so the loop creates the
        // object and stores it straight in the doll.
        for (auto [slot, name] : {std::pair{&d.face, "face"}, std::pair{&d.item, "BN_ITEM"},
                                  std::pair{&d.hat, "hat"}}) {
            *slot = scene.CreateObject(name);
            (*slot)->SetParent(d.skeleton.get(), false);
        }
        auto material =
            std::make_shared<platform::Material>(platform::Shader::Find("Unlit/Texture"));
        d.face->AddComponent<platform::SkinnedMeshRenderer>()->SetSharedMaterial(material);
        d.hat->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
        d.events = prototype.ForClone();
        return d;
    }
    // Does what showing a state does, and can be repeated on the same doll. The data is fetched
    // first and held by the shared pointer while the manager is cleared, and the clearing comes
    // before setup because setup registers callbacks with that manager. The events file must
    // already be loaded, since a lookup that finds nothing gives null.
    std::shared_ptr<AnimationEventData> Setup() {
        auto data = events->FindAnimationEventData(kEvents);
        events->Clear();
        data->SetupAnimationEvents(root, *animation, *clip, *events);
        return data;
    }
    // The clip's event at that time.
    platform::AnimationEvent At(float time) const {
        for (const auto& e : clip->events()) {
            // The comparison is exact, so callers pass the same float the file's time is read as,
            // such as 0.2f.
            if (e.time == time) return e;
        }
        // This failure is not fatal: the test is marked failed but goes on with an empty event.
        ADD_FAILURE() << "no event at " << time;
        return {};
    }
};

// Holds the prototype manager with the events file loaded once, from which each doll is cloned,
// and a particle system manager that tests pass in when they want pending effects requested.
class AnimationEventsTest : public test::ResourceFixture {
  protected:
    // The base fixture comes first because the resource files are written through it. The effect,
    // its limits and the events file are then on disk before the particle manager is made and the
    // events are loaded.
    void SetUp() override {
        test::ResourceFixture::SetUp();
        // These settings are static, so they are reset here and again in TearDown to keep tests
        // independent.
        CommonUtils::ResetState();
        CommonUtils::isLoaded = true;
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
        WriteResource(
            "Prefabs/FX/Once.template",
            R"({"components": [{"type": "ParticleSystem", "fields": {"loop": false, "duration": 0.25}}]})");
        temp_.Write("content/StreamingAssets/particle_effects.json",
                    R"({"MAX_REQUEST_INSTANCES": 10, "EFFECTS": {"Prefabs/FX/Once": {"MAX": 2}}})");
        WriteResource(std::string(kEvents) + ".json", kEventsJson);
        psm_ = std::make_unique<ParticleSystemManager>();
        prototype_.AddAnimationEventsWithFile(kEvents);
    }
    void TearDown() override {
        // The particle manager goes first, while the resources and the scene it works with still
        // exist.
        psm_.reset();
        OrvelGameResources::Reset();
        CommonUtils::ResetState();
        test::ResourceFixture::TearDown();
    }

    AnimationEventManager prototype_;
    std::unique_ptr<ParticleSystemManager> psm_;
};

TEST_F(AnimationEventsTest, AFileIsReadIntoItsThreeKindsOfNode) {
    auto data = prototype_.FindAnimationEventData(kEvents);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->eventDict.size(), 3u);
    // The dictionary holds base pointers, and the cast gives null for another kind of node, so the
    // assertion after it checks which class was built.
    auto tiling = std::dynamic_pointer_cast<AnimationEventTilingNode>(data->eventDict.at("face"));
    ASSERT_TRUE(tiling);
    EXPECT_EQ(tiling->tiling, Vector2(0.5f, 1));
    EXPECT_EQ(tiling->offsets.at(0.2f), Vector2(0.5f, 0)) << "a missing component is 0";
    auto sparks =
        std::dynamic_pointer_cast<AnimationEventParticlesNode>(data->eventDict.at("sparks"));
    ASSERT_TRUE(sparks);
    EXPECT_EQ(sparks->data.at(0.5f).bone, "BN_ITEM");
    EXPECT_EQ(sparks->data.at(0.5f).particles, kEffect);
    EXPECT_EQ(sparks->data.at(0.5f).offset, Vector3(0, 1, 0));
    // Found by its node name hat_show, while the object it acts on is named by its mesh, hat.
    auto hat = std::dynamic_pointer_cast<AnimationEventVisibility>(data->eventDict.at("hat_show"));
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->meshName, "hat");
    EXPECT_FALSE(hat->visibilities.at(0.1f));
    EXPECT_TRUE(hat->visibilities.at(0.9f));
    EXPECT_EQ(data->handlerDict.size(), 3u);

    // An empty object is valid input and loads without an error.
    AnimationEventData none;
    none.LoadAnimationEventDataWithDictionary(Parse("{}"));
    EXPECT_TRUE(none.eventDict.empty()) << "a file without nodes defines none";
}

TEST_F(AnimationEventsTest, BadNodesAndFilesAreNamed) {
    // In the second table below, the json field holds a file path instead of JSON text.
    struct Case {
        const char* name;
        std::string json;
        std::string message;
    };
    // Every case is a node that parses as JSON but breaks a rule of the format. Nodes are reported
    // by name, except the one without a type, which is reported by its position, 0.
    const Case cases[] = {
        {"unknown type", R"({"nodes": [{"type": "sound", "name": "a"}]})",
         "animation event type sound not implemented"},
        {"two nodes of one name",
         R"({"nodes": [{"type": "visibility", "name": "a", "mesh": "m"}, {"type": "visibility", "name": "a", "mesh": "m"}]})",
         "node 'a', key 'name': two nodes bear this name"},
        {"two key frames of one time",
         R"({"nodes": [{"type": "visibility", "name": "a", "mesh": "m", "key_frames": [{"time": 1, "visible": true}, {"time": 1, "visible": false}]}]})",
         "node 'a', key 'key_frames': two key frames at the time 1"},
        {"a visibility without its flag",
         R"({"nodes": [{"type": "visibility", "name": "a", "mesh": "m", "key_frames": [{"time": 1}]}]})",
         "node 'a', key 'visible'"},
        {"a particles frame without its effect",
         R"({"nodes": [{"type": "particles", "name": "p", "key_frames": [{"time": 1, "bone": "b"}]}]})",
         "node 'p', key 'particles'"},
        {"a node without a type", R"({"nodes": [{"name": "a"}]})", "node 0', key 'type'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationEventData data;
        try {
            data.LoadAnimationEventDataWithDictionary(Parse(c.json));
            // Reached only when loading did not throw. It records a failure without throwing, so
            // the handler below is not entered.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            // A substring match, so text around the expected part may change without breaking the
            // test.
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        }
    }
    // The loop above accepts any Exception; this pins the exact class for an unknown type.
    EXPECT_THROW(AnimationEventData().LoadAnimationEventDataWithDictionary(
                     Parse(R"({"nodes": [{"type": "sound", "name": "a"}]})")),
                 NotImplementedException);

    // The first file is cut off in the middle of its JSON; the second is valid JSON with an
    // unsupported node, so the two fail at different stages.
    WriteResource("Animations/broken.json", "{\"nodes\": [");
    WriteResource("Animations/unknown.json", R"({"nodes": [{"type": "sound", "name": "a"}]})");
    const Case files[] = {
        {"missing", "Animations/absent", "Animation events file 'Animations/absent' not found"},
        {"not JSON", "Animations/broken", "'Animations/broken' is not a JSON object"},
        {"bad node", "Animations/unknown",
         "Animation events file 'Animations/unknown': animation event type sound not implemented"},
        {"outside", "../Animations/broken", "'../Animations/broken' refused: holds '..'"},
        {"absolute", "/tmp/events", "'/tmp/events' refused: absolute"},
        {"URL", "https://host/events", "refused: has the URL scheme 'https'"},
    };
    for (const Case& c : files) {
        SCOPED_TRACE(c.name);
        // Loaded through a file, every failure must arrive as a FormatException, even the unknown
        // type that throws NotImplementedException when loaded directly. Any other class would
        // escape this handler and fail the test.
        try {
            prototype_.AddAnimationEventsWithFile(c.json);
            ADD_FAILURE() << "no error";
        } catch (const FormatException& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        }
        // A failed load must leave no entry behind, or later lookups would return half-read data.
        EXPECT_EQ(prototype_.FindAnimationEventData(c.json), nullptr);
    }
}

TEST_F(AnimationEventsTest, EachFileIsLoadedOnceAndEachDollBuildsItsOwnData) {
    // Changed on disk after loading: the loaded file stays.
    WriteResource(std::string(kEvents) + ".json", R"({"nodes": []})");
    // Drops cached resources, so a second read would see the changed file with no nodes. Without
    // this, finding three nodes could simply mean the old text came from the cache.
    platform::Resources::Clear();
    // A blueprint names its events file under animation_events. This and the direct call after it
    // both meet a path that is already loaded.
    prototype_.AddAnimationEventsWithBlueprint(
        Parse(std::string(R"({"name": "work", "animation_events": ")") + kEvents + "\"}"));
    prototype_.AddAnimationEventsWithFile(kEvents);
    EXPECT_EQ(prototype_.FindAnimationEventData(kEvents)->eventDict.size(), 3u);

    auto clone = prototype_.ForClone();
    auto mine = clone->FindAnimationEventData(kEvents);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->eventDict.size(), 3u) << "from the loaded file, not the changed one";
    // The clone builds its own object instead of sharing the prototype's, and the next check shows
    // that it builds it once and then returns the same one.
    EXPECT_NE(mine, prototype_.FindAnimationEventData(kEvents));
    EXPECT_EQ(mine, clone->FindAnimationEventData(kEvents));
    // A lookup does not load: a path that was never added gives null.
    EXPECT_EQ(clone->FindAnimationEventData("Animations/other"), nullptr);
}

TEST_F(AnimationEventsTest, AStateShownAHundredTimesKeepsTheClipsEventsAsTheFirstSetupLeftThem) {
    Doll doll = Doll::Make(scene(), prototype_);
    doll.Setup();
    // A copy, not a reference, because the later setups rewrite the clip's list and the comparison
    // needs the state after the first one.
    const std::vector<platform::AnimationEvent> first = doll.clip->events();
    // face 0.2, sparks 0.5 and 0.7, hat_show 0.1 and 0.9.
    ASSERT_EQ(first.size(), 5u);
    // With the first call that makes 101 setups. If each one appended its events, the clip would
    // hold 505 instead of 5.
    for (int shown = 0; shown < 100; ++shown) doll.Setup();
    ASSERT_EQ(doll.clip->events().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doll.clip->events()[i].time, first[i].time);
        EXPECT_EQ(doll.clip->events()[i].stringParameter, first[i].stringParameter);
        // The reference is weak, so both sides are locked to compare the actual objects.
        EXPECT_EQ(doll.clip->events()[i].objectReferenceParameter.lock(),
                  first[i].objectReferenceParameter.lock());
    }
    // One callback for the doll's single particles node, however many setups have run.
    EXPECT_EQ(doll.events->particleSystemManagerDelegates.size(), 1u);
    // Setup reuses the handler component already on the skeleton; a second one would handle each
    // fired event twice.
    EXPECT_EQ(doll.skeleton->GetComponents<AnimationEventHandlerComponent>().size(), 1u);
}

TEST_F(AnimationEventsTest, SetupPointsTheHandlerAndBindsEachEventToItsObject) {
    Doll doll = Doll::Make(scene(), prototype_);
    auto data = doll.Setup();
    auto handler = doll.skeleton->GetComponent<AnimationEventHandlerComponent>();
    ASSERT_TRUE(handler);
    // The handler holds the data weakly and does not keep it alive, so somebody else must own it
    // for as long as events may fire.
    EXPECT_EQ(handler->animationEventHandlerDelegate.lock(), data);
    EXPECT_EQ(doll.At(0.2f).objectReferenceParameter.lock(), doll.face);
    EXPECT_EQ(doll.At(0.5f).objectReferenceParameter.lock(), doll.item);
    EXPECT_EQ(doll.At(0.7f).objectReferenceParameter.lock(), doll.root)
        << "a missing bone plays at the doll's root";
    // The clip calls its handler by this name, so it must match the method the component offers.
    EXPECT_EQ(doll.At(0.1f).functionName, "HandleAnimationEvent");
    auto face = doll.face->GetComponent<platform::SkinnedMeshRenderer>();
    // The tiling is applied by setup itself, before any event has fired; only the offset waits for
    // its key frame.
    EXPECT_EQ(face->material()->mainTextureScale(), Vector2(0.5f, 1));

    // Played, the clip's events reach the nodes through the handler component.
    doll.animation->Play("work");
    // The frames must carry the clip past 0.2, the face's only key frame, for the offset to
    // change.
    RunFrames(3);
    EXPECT_EQ(face->material()->mainTextureOffset(), Vector2(0.5f, 0));
}

// Follows one effect through its stages. A fired event only queues a callback on the node, the
// manager's update turns the queue into requests, and the active requests are kept by key-frame
// time, so one time has at most one entry.
TEST_F(AnimationEventsTest, AParticlesTimeRequestsOnceWhilePlayingAndAgainWhenDone) {
    Doll doll = Doll::Make(scene(), prototype_);
    auto data = doll.Setup();
    auto sparks =
        std::dynamic_pointer_cast<AnimationEventParticlesNode>(data->eventDict.at("sparks"));
    data->HandleAnimationEvent(doll.At(0.5f));
    data->HandleAnimationEvent(doll.At(0.5f));
    // Both firings are queued, since no request exists until the update runs.
    EXPECT_EQ(sparks->pendingRequestDelegates.size(), 2u);
    // The first callback makes the request and the second finds it still waiting, so the queue
    // empties with a single request.
    doll.events->UpdateWithParticleSystemManager(psm_.get());
    EXPECT_TRUE(sparks->pendingRequestDelegates.empty());
    ASSERT_EQ(sparks->activeRequests.size(), 1u) << "two firings in a frame make one request";
    auto request = sparks->activeRequests.at(0.5f);
    EXPECT_EQ(request->CurrentState(), Request::State::STATE_WAIT);
    EXPECT_EQ(request->clientDelegate->ParentTransform(), &doll.item->transform());
    // The key frame gives only y, so the offset 0, 1, 0 becomes the position relative to the item
    // bone.
    EXPECT_EQ(request->clientDelegate->Position(), Vector3(0, 1, 0));

    data->HandleAnimationEvent(doll.At(0.5f));
    EXPECT_TRUE(sparks->pendingRequestDelegates.empty()) << "still waiting: nothing new";

    // Ends the request, which stays in the node's map until the next firing replaces it.
    ASSERT_TRUE(psm_->RemoveParticleSystemRequest(request));
    data->HandleAnimationEvent(doll.At(0.5f));
    doll.events->UpdateWithParticleSystemManager(psm_.get());
    // Still one entry: the new request takes the old one's place under the time 0.5.
    ASSERT_EQ(sparks->activeRequests.size(), 1u);
    EXPECT_NE(sparks->activeRequests.at(0.5f), nullptr);
    EXPECT_EQ(sparks->activeRequests.at(0.5f)->CurrentState(), Request::State::STATE_WAIT)
        << "requested again once the first had ended";
}

TEST_F(AnimationEventsTest, AnEffectsClientIsOnScreenWhileTheDollsFirstRendererIs) {
    Doll doll = Doll::Make(scene(), prototype_);
    doll.Setup();
    // The item bone has no renderer of its own: the doll's animated skeleton decides, by the
    // first renderer under it (the face).
    AnimationEventParticlesNode::ParticlesDelegate client(doll.item, {});
    EXPECT_FALSE(client.isVisible()) << "no camera drew it";
    // Takes the place of a real graphics device; the frame still works out which renderers the
    // camera sees.
    platform::NullRenderer renderer;
    platform::Screen::SetResolution(64, 64);
    platform::FrameRenderer::SetRenderer(&renderer);
    auto cameraObject = scene().CreateObject("camera");
    // Set back ten units along z, so the face at the origin lies in front of the camera.
    cameraObject->transform().SetPosition(Vector3(0, 0, -10));
    auto camera = cameraObject->AddComponent<platform::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    // The face has no mesh here, so its bounds are given by hand: a unit box around its own
    // origin, well inside the view.
    doll.face->GetComponent<platform::SkinnedMeshRenderer>()->localBounds =
        platform::Bounds(Vector3::zero, Vector3(1, 1, 1));
    platform::FrameRenderer::RenderFrame(&scene(), 1);
    EXPECT_TRUE(client.isVisible());
    // A destroyed bone must answer false instead of being dereferenced.
    AnimationEventParticlesNode::ParticlesDelegate gone(nullptr, {});
    EXPECT_FALSE(gone.isVisible()) << "a bone that is gone";
    // The renderer is a local object, so the static pointer to it has to be cleared before the
    // test returns.
    platform::FrameRenderer::SetRenderer(nullptr);
    platform::Screen::Reset();
}

TEST_F(AnimationEventsTest, TwoDollsOfOneBlueprintEachGetTheirEffectAndKeepTheirCallbacks) {
    Doll first = Doll::Make(scene(), prototype_);
    Doll second = Doll::Make(scene(), prototype_);
    auto firstData = first.Setup();
    auto secondData = second.Setup();
    // The second doll's setup leaves the first doll's callbacks alone.
    EXPECT_EQ(first.events->particleSystemManagerDelegates.size(), 1u);

    // Both dolls fire before either manager updates, so the two effects are pending at the same
    // time under the same key 0.5.
    firstData->HandleAnimationEvent(first.At(0.5f));
    secondData->HandleAnimationEvent(second.At(0.5f));
    first.events->UpdateWithParticleSystemManager(psm_.get());
    second.events->UpdateWithParticleSystemManager(psm_.get());
    // Returns a copy of the request map, so each call shows the state at that moment; the requests
    // themselves are shared pointers and still compare by identity.
    auto active = [](const std::shared_ptr<AnimationEventData>& data) {
        return std::dynamic_pointer_cast<AnimationEventParticlesNode>(data->eventDict.at("sparks"))
            ->activeRequests;
    };
    ASSERT_EQ(active(firstData).size(), 1u);
    ASSERT_EQ(active(secondData).size(), 1u)
        << "the first doll's effect does not hold back the second's";
    EXPECT_NE(active(firstData).at(0.5f), active(secondData).at(0.5f));
    // Each request follows its own doll's bone, not the bone of the doll that asked first.
    EXPECT_EQ(active(secondData).at(0.5f)->clientDelegate->ParentTransform(),
              &second.item->transform());
}

TEST_F(AnimationEventsTest, VisibilityFollowsWhatIsOnScreen) {
    Doll doll = Doll::Make(scene(), prototype_);
    auto data = doll.Setup();
    auto hat = doll.hat->GetComponent<platform::MeshRenderer>();
    // The next step depends on this: a hide event disables only a renderer that is on screen.
    ASSERT_FALSE(hat->isVisible()) << "no camera has drawn it";
    data->HandleAnimationEvent(doll.At(0.1f));
    EXPECT_TRUE(hat->enabled()) << "hidden while off screen already: left enabled";
    // Switched off by hand, because the hide event left it enabled and the show event would
    // otherwise have nothing to change.
    hat->SetEnabled(false);
    data->HandleAnimationEvent(doll.At(0.9f));
    EXPECT_TRUE(hat->enabled()) << "shown";

    // A node whose object the doll lacks puts no events on the clip.
    auto lone = Parse(R"({"nodes": [{"type": "visibility", "name": "cape", "mesh": "cape",
                                     "key_frames": [{"time": 0.3, "visible": true}]}]})");
    // Built directly from a dictionary, without a file, and set up on top of the events the clip
    // already has.
    auto data2 = std::make_shared<AnimationEventData>();
    data2->LoadAnimationEventDataWithDictionary(lone);
    data2->SetupAnimationEvents(doll.root, *doll.animation, *doll.clip, *doll.events);
    // Still the five events of the first file; a cape event at 0.3 would have made six.
    EXPECT_EQ(doll.clip->events().size(), 5u);
}

}  // namespace
}  // namespace town
