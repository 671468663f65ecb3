// A skinned doll's display states: the skeleton it shows, the clip it plays, the props on its
// bones, its mirror pose, its level of detail and its hit test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "foundation/OrvelGameResources.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshCollider.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animation.h"
#include "presentation/Paperdoll.h"
#include "support/ResourceFixture.h"

namespace town {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// Builds one doll with two skeletons, three props and seven display states in the groups "walk"
// and "sit". Tests switch states and then inspect the skeletons, clips and bones.
class PaperdollTest : public test::ResourceFixture {
  protected:
    void SetUp() override {
        test::ResourceFixture::SetUp();
        // Both skeletons have the same bones, with BN_ITEM first; the first test reaches the axe
        // through that position.
        for (const char* path : {"Skel/Walker", "Skel/Sitter"})
            WriteResource(std::string(path) + ".template",
                          R"({"name": "rig", "components": [{"type": "Animation",
                                 "fields": {"playAutomatically": false}}], "children": [
                                {"name": "BN_ITEM"}, {"name": "BN_OBJECT"}, {"name": "BN_HAND"}]})");
        WriteResource("Clips/loop.anim", R"({"length": 1, "wrapMode": "Loop"})");
        WriteResource("Anim/loop.template", R"({"name": "loop", "components": [
            {"type": "Animation", "fields": {"clip": {"asset": "Clips/loop"}}}]})");
        // The template names read "Axe (Clone) " while Hung() looks for plain "Axe", so a prop is
        // counted only if it has been given the bare name by the time it hangs.
        for (const char* prop : {"Axe", "Pot", "Hat"})
            WriteResource(std::string("Props/") + prop + ".template",
                          std::string(R"({"name": ")") + prop + R"( (Clone) "})");
        // The states lean on a few rules the tests check. Without an item_bone the item goes to
        // BN_ITEM, and the object bone "base" means the skeleton's root. A scale axis left out is
        // 0, so {"x": 2} becomes (2, 0, 0). The first entry of a group picks its skeleton: "walk"
        // names the Sitter but is shown on the Walker.
        prototype_ = std::make_unique<Paperdoll>(Vector2(0, -10), 10, 20, Vector3::one, true,
                                                 Paperdoll::PaperdollType::Character);
        // clang-format off
        for (const char* entry : {
                 R"({"animation_resource": "Anim/loop", "name": "default", "group": "walk", "skeleton": "Skel/Walker"})",
                 R"({"animation_resource": "Anim/loop", "name": "walk", "group": "walk", "skeleton": "Skel/Sitter",
                     "item_prop": {"item_resource": "Props/Axe", "item_scale": {"x": 2}}})",
                 R"({"animation_resource": "Anim/loop", "name": "work", "group": "walk", "skeleton": "Skel/Walker",
                     "item_prop": {"item_resource": "Props/Axe", "item_scale": {"x": 2}},
                     "object_prop": {"object_resource": "Props/Pot", "object_bone": "base",
                                     "object_scale": {"x": 1, "y": 1, "z": 1}}})",
                 R"({"animation_resource": "Anim/loop", "name": "carry", "group": "walk", "skeleton": "Skel/Walker",
                     "item_prop": {"item_resource": "Props/Hat", "item_bone": "BN_HAND",
                                   "item_scale": {"x": 1, "y": 1, "z": 1}},
                     "object_prop": {"object_resource": "Props/Pot", "object_bone": "base",
                                     "object_scale": {"x": 1, "y": 1, "z": 1}}})",
                 R"({"animation_resource": "Anim/loop", "name": "lost", "group": "walk", "skeleton": "Skel/Walker",
                     "item_prop": {"item_resource": "Props/Axe", "item_bone": "BN_NOWHERE",
                                   "item_scale": {"x": 1, "y": 1, "z": 1}}})",
                 R"({"animation_resource": "Anim/loop", "name": "far", "group": "walk", "skeleton": "Skel/Walker",
                     "item_prop": {"item_resource": "https://example.invalid/Axe", "item_scale": {"x": 1}},
                     "object_prop": {"object_resource": "../Props/Pot", "object_scale": {"x": 1}}})",
                 R"({"animation_resource": "Anim/loop", "name": "sit", "group": "sit", "skeleton": "Skel/Sitter"})",
             })
            prototype_->AddDisplayState(Json::Parse(entry).AsDictionary());
        // clang-format on
        doll_ = prototype_->Clone(nullptr);
        // Cloned without a manager, the doll carries its own skeletons. They exist before any
        // state is shown, so their animations can be set up here and looked up by skeleton path
        // later.
        for (const auto& [key, skeleton] : doll_->skeletons.skeletons) {
            // Headless, no renderer is ever seen: let the clips run regardless.
            auto animation = skeleton->GetComponent<platform::Animation>();
            animation->cullingType = platform::AnimationCullingType::AlwaysAnimate;
            animations_[key] = animation;
        }
    }
    void TearDown() override {
        doll_.reset();
        prototype_.reset();
        OrvelGameResources::Reset();
        test::ResourceFixture::TearDown();
    }

    // at() throws if the group did not create this skeleton, so a wrong setup fails at once.
    SceneObject& Walker() { return *doll_->skeletons.skeletons.at("Skel/Walker"); }
    // "bone:prop" ("root:prop" on the skeleton itself) for every prop hung on the walker's bones or
    // root, in child order.
    std::vector<std::string> Hung() {
        std::vector<std::string> hung;
        auto collect = [&](const SceneObject& bone) {
            for (const auto& child : bone.children()) {
                const std::string& name = child->name();
                // A prop just taken off can remain among the children until its destruction
                // completes. Tests look right after DisplayState, without running a frame, so such
                // props must not count.
                if (child->IsDestroyPending()) continue;
                // The root's children include the bones themselves, and widgets may hang there
                // too; the name check leaves both out.
                if (name == "Axe" || name == "Pot" || name == "Hat")
                    hung.push_back((&bone == &Walker() ? "root" : bone.name()) + ":" + name);
            }
        };
        // Looks at the root and its direct children only, so a prop hung any deeper would not be
        // listed. Root props come first.
        collect(Walker());
        for (const auto& bone : Walker().children()) collect(*bone);
        return hung;
    }

    std::unique_ptr<Paperdoll> prototype_;
    std::shared_ptr<Paperdoll> doll_;
    std::map<std::string, std::shared_ptr<platform::Animation>> animations_;
};

// Showing a state twice must neither restart its clip nor hang its prop again; the clip time and
// the axe's address are compared to prove both.
TEST_F(PaperdollTest, ShowingTheSameStateAgainChangesNothing) {
    doll_->DisplayState("walk");
    platform::Animation& walker = *animations_.at("Skel/Walker");
    EXPECT_TRUE(walker.IsPlaying("walk"));
    EXPECT_EQ(Walker().layer(), 0);
    // Moves the clip off zero. At time 0 a restart could not be told from no change.
    RunFrames(3);
    const double time = walker.GetState("walk")->time();
    // The first child of the root is BN_ITEM and its first child is the axe.
    const SceneObject* axe = Walker().children().front()->children().front().get();
    EXPECT_GT(time, 0.0);

    doll_->DisplayState("walk");
    EXPECT_EQ(walker.GetState("walk")->time(), time);
    EXPECT_EQ(Walker().children().front()->children().front().get(), axe);
    EXPECT_EQ(Hung(), std::vector<std::string>{"BN_ITEM:Axe"});
    // The entry gives only x, so y and z are 0.
    EXPECT_EQ(axe->transform().localScale(), Vector3(2, 0, 0));

    // Widgets go under the shown skeleton's bones.
    auto widget = SceneObject::Create("timebar");
    auto element = widget->AddComponent<KXGUIElement>();
    // Starts the widget far from the bone, so a local position of zero afterwards shows that
    // attaching resets it.
    widget->transform().SetPosition({100, 100, 100});
    doll_->AttachGUIElementToTarget(element.get(), "BN_HAND");
    EXPECT_EQ(widget->transform().parent(), doll_->GetBone("BN_HAND"));
    EXPECT_EQ(widget->transform().localPosition(), Vector3::zero);
    // A bone the skeleton lacks gives null rather than an error.
    EXPECT_EQ(doll_->GetBone("BN_CLOCK_TIME"), nullptr);

    // An unknown state while the default is shown does nothing either.
    doll_->DisplayState("default");
    // The fallback is checked only from the default state, where the clip and the state name must
    // both stay as they are.
    doll_->DisplayState("nothing like it");
    EXPECT_EQ(doll_->GetDisplayState(), "default");
    EXPECT_TRUE(walker.IsPlaying("default"));
}

// Switches between pairs of states and checks which props hang afterwards. From "work" to "carry"
// the axe gives way to the hat on BN_HAND, while the pot, named by both, stays on the root.
TEST_F(PaperdollTest, PropsComeOffOnlyWhenTheirResourceChanges) {
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> hung;
        // Only rows with true are checked for identity; for the others the list of hung props has
        // to tell.
        bool itemKept;  // the item prop is the same object as before
    };
    // clang-format off
    const Case cases[] = {
        {"walk",  "work",    {"BN_ITEM:Axe", "root:Pot"},  true},
        {"work",  "walk",    {"BN_ITEM:Axe"},             true},
        {"work",  "carry",   {"BN_HAND:Hat", "root:Pot"},  false},
        {"carry", "default", {},                          false},
        // Props are compared by resource: the same item on another bone stays where it hangs.
        {"walk",  "lost",    {"BN_ITEM:Axe"},             true},
        {"work",  "work",    {"BN_ITEM:Axe", "root:Pot"},  true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // Hiding and then showing "default", which has no props, clears what the last row left, so
        // "from" hangs its props afresh.
        doll_->DisplayState(std::nullopt);
        doll_->DisplayState("default");
        doll_->DisplayState(c.from);
        const platform::SceneObjectPtr item = doll_->hungItem;
        doll_->DisplayState(c.to);
        std::vector<std::string> hung = Hung();
        // Hung() lists the root first, but the expected lists are in alphabetical order, with
        // "BN_ITEM:Axe" before "root:Pot".
        std::sort(hung.begin(), hung.end());
        EXPECT_EQ(hung, c.hung);
        if (c.itemKept) {
            EXPECT_EQ(doll_->hungItem, item);
        }
        // The flag covers both kinds of prop: it is set while anything hangs and cleared once
        // nothing does.
        EXPECT_EQ(doll_->propResource, !c.hung.empty());
    }
}

TEST_F(PaperdollTest, PropOnAMissingBoneHangsOnTheRootWithOneWarning) {
    // Going through "default" takes the axe off, so each "lost" has to look for the missing bone
    // again. With the call after the loop that makes four searches, but only one warning may be
    // logged.
    for (int i = 0; i < 3; ++i) {
        doll_->DisplayState("lost");
        doll_->DisplayState("default");
    }
    doll_->DisplayState("lost");
    EXPECT_EQ(Hung(), std::vector<std::string>{"root:Axe"});
    int warnings = 0;
    // Adds one for a line that names the bone and nothing for other warnings.
    for (const std::string& line : logs().Texts(LogLevel::Warning))
        warnings += line.find("BN_NOWHERE") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// One entry has a web address as its item and a path climbing out of the content as its object.
// Neither may hang, yet the state's name and clip must still take effect.
TEST_F(PaperdollTest, PropPathsOutsideTheContentAreRefusedAndTheStateStillShows) {
    doll_->DisplayState("far");
    EXPECT_EQ(doll_->GetDisplayState(), "far");
    EXPECT_TRUE(animations_.at("Skel/Walker")->IsPlaying("far"));
    EXPECT_TRUE(Hung().empty());
    EXPECT_FALSE(doll_->propResource);
    // The two paths are searched for separately, in quotes, so an error about one cannot stand in
    // for the other.
    for (const char* path : {"https://example.invalid/Axe", "../Props/Pot"}) {
        bool named = false;
        for (const std::string& line : logs().Texts(LogLevel::Error))
            named = named || line.find(std::string("'") + path + "'") != std::string::npos;
        EXPECT_TRUE(named) << path;
    }
}

// Only the skeleton of the shown group sits on layer 0; the other is moved to the staging layer
// and its clip stopped. "sit" has no props, so the axe comes off instead of moving over.
TEST_F(PaperdollTest, SwitchingGroupsParksTheOldSkeletonAndMovesTheProps) {
    doll_->DisplayState("walk");
    doll_->DisplayState("sit");
    EXPECT_EQ(Walker().layer(), Paperdoll::RENDERTEXTURE_STAGING_LAYER);
    EXPECT_FALSE(animations_.at("Skel/Walker")->isPlaying());
    EXPECT_TRUE(animations_.at("Skel/Sitter")->IsPlaying("sit"));
    EXPECT_EQ(doll_->skeletons.skeletons.at("Skel/Sitter")->layer(), 0);
    EXPECT_TRUE(Hung().empty());
    EXPECT_FALSE(doll_->propResource);
    // A group keeps the skeleton of its first entry: "walk" named another one.
    EXPECT_EQ(doll_->skeletons.skeletons.size(), 2u);
}

// The limit is 230 and belongs to the far side: 229.9 gives level 0 and plays, 230.0 gives level 1
// and freezes. Size 400 stays frozen, and going back to 229.9 starts the clip again.
TEST_F(PaperdollTest, ZoomingOutFreezesAndZoomingInPlaysAgain) {
    doll_->DisplayState("walk");
    platform::Animation& walker = *animations_.at("Skel/Walker");
    platform::SceneObjectPtr cameraObject = SceneObject::Create("Camera");
    auto camera = cameraObject->AddComponent<platform::Camera>();
    struct Step {
        float size;
        int32_t level;
        bool playing;
    };
    for (const Step& step : {Step{229.9f, 0, true}, Step{230.0f, 1, false}, Step{400.0f, 1, false},
                             Step{229.9f, 0, true}}) {
        SCOPED_TRACE(step.size);
        camera->orthographicSize = step.size;
        doll_->OnUpdate(camera.get(), nullptr);
        EXPECT_EQ(doll_->LevelOfDetail(), step.level);
        EXPECT_EQ(walker.IsPlaying("walk"), step.playing);
    }

    // Levels above the highest are held to it, so 5 becomes 1. The last step left the doll at
    // level 0 and playing, so this is a real change and stops the clip.
    doll_->SetLevelOfDetail(5);
    EXPECT_EQ(doll_->LevelOfDetail(), 1);
    EXPECT_FALSE(walker.isPlaying());
    // The level already holds: nothing is stopped again.
    walker.Play("walk");
    // The clip was just started by hand at level 1. If setting the same level ran the freeze
    // again, it would stop here.
    doll_->SetLevelOfDetail(1);
    EXPECT_TRUE(walker.IsPlaying("walk"));
}

// The direction is judged by the change since the last position, seen along the camera's right
// axis, and not by where the doll stands.
TEST_F(PaperdollTest, MovingRightOnScreenMirrorsAndStandingStillRestores) {
    platform::SceneObjectPtr cameraObject = SceneObject::Create("Camera");
    auto camera = cameraObject->AddComponent<platform::Camera>();
    // SetPosition takes no camera, so the doll has to find the main one by itself.
    camera->isMainCamera = true;
    cameraObject->transform().SetPosition({-100, -100, 81.6f});
    cameraObject->transform().LookAt({0, 0, 0}, {0.4f, 0.4f, 0.9f});
    doll_->DisplayState("walk");
    const Vector3 right = cameraObject->transform().right();
    struct Move {
        Vector3 to;
        Vector3 scale;
    };
    const Vector3 mirrored(-1, -1, -1);
    // From zero to right * 10 mirrors; staying there restores; going back to zero heads left and
    // stays unmirrored; right * 5 mirrors again. The last move only adds depth along the view,
    // with nothing sideways, so it restores as standing still does.
    for (const Move& move :
         {Move{right * 10.0f, mirrored}, Move{right * 10.0f, Vector3::one},
          Move{Vector3::zero, Vector3::one}, Move{right * 5.0f, mirrored},
          Move{right * 5.0f + cameraObject->transform().forward() * 3.0f, Vector3::one}}) {
        doll_->SetPosition(move.to);
        EXPECT_EQ(Walker().transform().localScale(), move.scale);
        EXPECT_EQ(doll_->Position(), move.to);
    }
    // Without a camera there is no screen direction to judge by, so even a move along the same
    // right vector does not flip.
    EXPECT_FALSE(doll_->ShouldFlip(right, nullptr));
}

TEST_F(PaperdollTest, HitTestUsesTheMeshColliderElseTheQuad) {
    // Both rays point straight down from a height of 10. The first passes through the doll's quad,
    // the second 30 units to the side of it.
    const platform::Ray down({0, 0, 10}, {0, 0, -1});
    const platform::Ray beside({30, 0, 10}, {0, 0, -1});
    EXPECT_TRUE(doll_->Intersects(down));
    EXPECT_FALSE(doll_->Intersects(beside));

    // A single triangle placed away from the quad, spanning x from 28 to 32. At y = 0 it covers 29
    // to 31, so the ray at x = 30 meets it.
    auto mesh = std::make_shared<platform::Mesh>();
    const Vector3 vertices[] = {{28, -2, 0}, {32, -2, 0}, {30, 2, 0}};
    const int32_t triangles[] = {0, 1, 2};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    auto collider = doll_->rootSceneObject->AddComponent<platform::MeshCollider>();
    collider->sharedMesh = mesh;
    // The two answers swap: once a mesh collider is there it alone decides, and the quad under the
    // first ray no longer counts.
    EXPECT_TRUE(doll_->Intersects(beside));
    EXPECT_FALSE(doll_->Intersects(down));
    // Same line as the hit above, but starting 5001 away from the triangle, which is beyond the
    // reach of the test.
    EXPECT_FALSE(doll_->Intersects(platform::Ray({30, 0, 5001}, {0, 0, -1})));
}

}  // namespace
}  // namespace town
