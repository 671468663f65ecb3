/*
 * Checks how a GUI element acts on the tree below it: finding children, enabling and muting
 * buttons, moving, measuring bounds and attaching click actions. The fixture fixes a 1280 by 720
 * screen and runs a frame, then tests build small trees with Make() and MakeButton(). Whether a
 * button can be touched is read from its rectangle body through BodyOn(), not from the button's
 * own flags alone. Two tests are tables of lambdas run in a loop, where the first leaves its
 * elements in the scene from case to case and the second destroys its tree after each round.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "platform/engine/Screen.h"
#include "support/EngineFixture.h"

namespace town::test {
namespace {

using platform::Vector2;
using platform::Vector3;

class KXGUIElementTest : public EngineFixture {
  protected:
    // The resolution is set before the view is fetched and the first frame runs, so the view
    // starts up with it. The positions in the tests rely on it: 640, 360 is the centre of the
    // screen.
    void SetUp() override {
        platform::Screen::SetResolution(1280, 720);
        view_ = GUIMainView::GetInstance();
        RunFrames(1);
    }
    // The resolution and its factor are held statically and would carry over into the next test,
    // so both are put back before the base class tears down.
    void TearDown() override {
        platform::Screen::Reset();
        GUIView::ResetResolutionFactor();
        EngineFixture::TearDown();
    }
    // A named object under the parent (the main view when none) carrying a T.
    template <class T>
    std::shared_ptr<T> Make(const std::string& name, KXGUIElement* parent = nullptr) {
        auto object = platform::SceneObject::Create(name);
        auto element = object->AddComponent<T>();
        element->SetParent(parent);
        return element;
    }
    // A button with a rectangle body, so its switches show on the body, and a tap button that
    // holds its click listeners.
    std::shared_ptr<KXGUIButton> MakeButton(const std::string& name, KXGUIElement* parent) {
        auto button = Make<KXGUIButton>(name, parent);
        button->sceneObject()->AddComponent<ZN2DRectangle>();
        button->sceneObject()->AddComponent<TapButton>();
        return button;
    }
    // The button must have a ZN2DRectangle, as those from MakeButton() do.
    static bool BodyOn(const KXGUIButton& button) {
        return button.sceneObject()->GetComponent<ZN2DRectangle>()->enabled();
    }

    GUIMainView* view_ = nullptr;
};

// The cases share one fixture and one scene, so elements made by an earlier case are still there
// in a later one. Lookups therefore start from a root the case made itself.
TEST_F(KXGUIElementTest, EdgeCases) {
    struct Case {
        const char* what;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"FindChild with the element's own name returns the element itself",
         [&] {
             auto root = Make<KXGUIElement>("window");
             // The child has the same name as its parent, so a search that looked at children
             // first would return the wrong element.
             auto child = Make<KXGUIElement>("window", root.get());
             EXPECT_EQ(root->FindChild("window"), root);
             EXPECT_EQ(root->FindChild("missing"), nullptr);
         }},
        {"an inactive tagged element is found only when inactive ones are asked for",
         [&] {
             auto root = Make<KXGUIElement>("root");
             auto hidden = Make<KXGUIElement>("hidden", root.get());
             hidden->SetSessionActionId("quest_icon");
             hidden->SetActive(false);
             EXPECT_EQ(root->FindChildSessionActionId("quest_icon", false), nullptr);
             EXPECT_EQ(root->FindChildSessionActionId("quest_icon", true), hidden);
         }},
        {"disabling leaves inactive buttons alone; enabling reaches them",
         [&] {
             auto root = Make<KXGUIElement>("root");
             auto shown = MakeButton("shown", root.get());
             auto hidden = MakeButton("hidden", root.get());
             hidden->SetActive(false);
             // The two directions differ: switching off skips the inactive button, while switching
             // on reaches it.
             root->EnableButtons(false);
             EXPECT_FALSE(shown->ButtonEnabled());
             EXPECT_TRUE(hidden->ButtonEnabled());
             // Disabled by hand, because the call above left it enabled and the next one could not
             // otherwise be seen to reach it.
             hidden->SetButtonEnabled(false);
             root->EnableButtons(true);
             EXPECT_TRUE(shown->ButtonEnabled());
             EXPECT_TRUE(hidden->ButtonEnabled());
             EXPECT_TRUE(BodyOn(*shown));
         }},
        {"a muted parent mutes the element and its subtree; an unmuted one unmutes nothing",
         [&] {
             auto mutedParent = Make<KXGUIElement>("muted_parent");
             mutedParent->SetMuted(true);
             auto element = Make<KXGUIElement>("element");
             auto button = MakeButton("button", element.get());
             // Attached after its button was added, so the muting has to travel down an existing
             // subtree.
             element->SetParent(mutedParent.get());
             EXPECT_TRUE(element->Muted());
             EXPECT_TRUE(button->Muted());
             EXPECT_FALSE(BodyOn(*button));
             auto openParent = Make<KXGUIElement>("open_parent");
             // Moving to an unmuted parent lifts nothing: the muting was copied onto the elements
             // when they were attached and stays until it is cleared explicitly.
             element->SetParent(openParent.get());
             EXPECT_TRUE(element->Muted());
             EXPECT_TRUE(button->Muted());
         }},
        {"a screen position comes back as it was set and the depth stays",
         [&] {
             auto element = Make<KXGUIElement>("placed");
             element->SetPosition(0.0f, 0.0f, 3.0f);
             const float depth = element->WorldPosition().z;
             element->SetScreenPosition(Vector2(200.0f, 150.0f));
             const Vector2 back = element->GetScreenPosition();
             // Half a pixel of tolerance allows for rounding on the way from pixels to world units
             // and back.
             EXPECT_NEAR(back.x, 200.0f, 0.5f);
             EXPECT_NEAR(back.y, 150.0f, 0.5f);
             EXPECT_FLOAT_EQ(element->WorldPosition().z, depth);
             // Top-down pixels: the top-left corner lies above and left of the centre.
             element->SetScreenPosition(0.0f, 0.0f);
             const Vector3 corner = element->WorldPosition();
             element->SetScreenPosition(640.0f, 360.0f);
             // Screen y grows downwards and world y upwards, so pixel 0, 0 has the smaller world x
             // but the larger world y.
             EXPECT_LT(corner.x, element->WorldPosition().x);
             EXPECT_GT(corner.y, element->WorldPosition().y);
         }},
        {"writing the current world position rebuilds no mesh; a new one does",
         [&] {
             auto element = Make<KXGUIElement>("moved");
             auto sprite = element->sceneObject()->AddComponent<ZNSprite>();
             // Shared, since the element outlives this case and its later updates still call.
             auto updates = std::make_shared<int>(0);
             sprite->MeshUpdateEvent.AddListener(
                 EventDispatcher<>::ListenerType::Keyed(this, [updates] { ++*updates; }));
             // Writes back the position just read, so the count must stay at 0; the move by one
             // unit below raises it to 1.
             element->SetWorldPosition(element->WorldPosition());
             EXPECT_EQ(*updates, 0);
             element->SetWorldPosition(element->WorldPosition() + Vector3(1.0f, 0.0f, 0.0f));
             EXPECT_EQ(*updates, 1);
         }},
        {"moving a sprite by its screen position over frames leaves its mesh as it was",
         [&] {
             auto element = Make<KXGUIElement>("flying");
             auto sprite = element->sceneObject()->AddComponent<ZNSprite>();
             element->SetScreenPosition(Vector2(100.0f, 100.0f));
             // A frame has to run first so that the mesh exists and is settled before its state is
             // noted.
             RunFrames(1);
             const platform::Mesh* mesh = sprite->CurrentMesh();
             ASSERT_NE(mesh, nullptr);
             // The checks at the end cover different kinds of rebuild: another mesh object, a
             // rewrite that raises the version, and a vertex array that was allocated anew.
             const uint64_t version = mesh->version();
             const Vector3* vertices = mesh->vertices().data();
             for (int frame = 1; frame <= 30; ++frame) {
                 element->SetScreenPosition(Vector2(100.0f + 5.0f * frame, 100.0f));
                 RunFrames(1);
             }
             // The last of the 30 steps puts x at 100 + 5 * 30 = 250.
             EXPECT_NEAR(element->GetScreenPosition().x, 250.0f, 0.5f);
             EXPECT_EQ(sprite->CurrentMesh(), mesh);
             EXPECT_EQ(mesh->version(), version);
             EXPECT_EQ(mesh->vertices().data(), vertices);
         }},
        {"two creations in a fresh process are numbered 0 and 1",
         [&] {
             // The counter is static and earlier tests may have raised it, so it is set to the
             // value a new process would start with. The names below depend on it.
             KXGUIElement::instanceCount = 0;
             auto first = KXGUIElement::Create();
             auto second = KXGUIElement::Create(first.get());
             EXPECT_EQ(first->name(), "KXGUIElement_0");
             EXPECT_EQ(second->name(), "KXGUIElement_1");
             // Create() without a parent hangs the element under the main view.
             EXPECT_EQ(first->sceneObject()->parentObject(), view_->sceneObject());
             EXPECT_EQ(second->sceneObject()->parentObject(), first->sceneObject());
         }},
        {"the bounds of an element without sprites are an empty box at the origin",
         [&] {
             auto element = Make<KXGUIElement>("bare");
             element->SetWorldPosition(Vector3(2.0f, 3.0f, 0.0f));
             Make<KXGUIElement>("bare_child", element.get());
             const platform::Bounds bounds = element->TotalBounds();
             // The element stands at 2, 3, yet the box stays at the origin: with no sprite in the
             // subtree, the element's position does not count.
             EXPECT_EQ(bounds.center, Vector3());
             EXPECT_EQ(bounds.size(), Vector3());
         }},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message. A fatal assertion inside a case returns from that
        // lambda alone, so the remaining cases still run.
        SCOPED_TRACE(c.what);
        c.check();
    }
}

// The element keeps the bodies it found between moves; each case changes the subtree between two
// moves and checks which bodies sit on their nodes afterwards.
TEST_F(KXGUIElementTest, TouchBodiesFollowTheSubtreeAsItChangesBetweenMoves) {
    auto bodyAt = [](const KXGUIElement& element) {
        return element.sceneObject()->GetComponent<ZN2DRectangle>()->body->Position();
    };
    auto onItsNode = [&bodyAt](KXGUIElement& element) {
        const Vector3 node = element.WorldPosition();
        // Just x and y are compared, since a touch body has no depth.
        return bodyAt(element) == Vector2(node.x, node.y);
    };
    auto withBody = [this](const std::string& name, KXGUIElement* parent) {
        auto element = Make<KXGUIElement>(name, parent);
        element->sceneObject()->AddComponent<ZN2DRectangle>();
        return element;
    };
    // The change runs between the two moves. A secondMove equal to the first position, 200, 150,
    // asks whether bodies are still brought along when the element itself stands still.
    struct Case {
        const char* what;
        std::function<void(KXGUIElement& root, KXGUIElement& kept)> change;
        Vector2 secondMove;
        // The children whose bodies must sit on their nodes after the second move.
        std::vector<const char*> following;
    };
    const std::vector<Case> cases = {
        {"a body added below is moved too",
         [&](KXGUIElement& root, KXGUIElement&) { withBody("added", &root); },
         {500, 300},
         {"added", "gone"}},
        {"a body destroyed below is passed over",
         [&](KXGUIElement& root, KXGUIElement&) {
             // Removes an element whose body was there during the first move, so the second move
             // must cope with its absence. The list of followers is empty and just the root is
             // checked.
             platform::SceneObject::DestroyImmediate(root.FindChild("gone")->sceneObject());
         },
         {500, 300},
         {}},
        {"a body given to an object below is moved too",
         [&](KXGUIElement&, KXGUIElement& kept) {
             kept.sceneObject()->AddComponent<ZN2DRectangle>();
         },
         {500, 300},
         {"kept", "gone"}},
        {"a node moved under a standing element takes its body along",
         [&](KXGUIElement& root, KXGUIElement& kept) {
             kept.sceneObject()->AddComponent<ZN2DRectangle>();
             // Repeats the first position before the child is shifted, so it is the child's node
             // and not the root that has changed by the time of the second move.
             root.SetScreenPosition(Vector2(200.0f, 150.0f));
             kept.tform()->SetLocalPosition(Vector3(1.5f, -0.5f, 0.0f));
         },
         {200, 150},
         {"kept", "gone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = withBody("root", nullptr);
        auto kept = Make<KXGUIElement>("kept", root.get());
        auto gone = withBody("gone", root.get());
        // Drops the test's own reference, so it does not keep the element alive in the case that
        // destroys it; the loop below finds children by name instead.
        gone.reset();
        // The first move makes the root look up the bodies below it. Without it there would be
        // nothing kept for the change to make stale.
        root->SetScreenPosition(Vector2(200.0f, 150.0f));
        c.change(*root, *kept);
        root->SetScreenPosition(c.secondMove);
        EXPECT_TRUE(onItsNode(*root));
        for (const char* name : c.following) {
            auto child = root->FindChild(name);
            ASSERT_NE(child, nullptr) << name;
            EXPECT_TRUE(onItsNode(*child)) << name;
        }
        // The next round builds the same names again and must start without this tree.
        platform::SceneObject::DestroyImmediate(root->sceneObject());
    }
}

TEST_F(KXGUIElementTest, AttachedActionRunsBeforeTheHighlightResetAndMissingButtonsGetNothing) {
    auto root = Make<KXGUIElement>("dialog");
    auto okay = MakeButton("okay_button", root.get());
    Make<KXGUIElement>("title_label", root.get());
    std::vector<std::string> heard;
    // The return value is the button found. A child that is no button and a name that matches
    // nothing both give null, and their actions are dropped.
    EXPECT_EQ(root->AttachActionToButton("okay_button", [&] { heard.push_back("action"); }),
              okay.get());
    EXPECT_EQ(root->AttachActionToButton("title_label", [&] { heard.push_back("label"); }),
              nullptr);
    EXPECT_EQ(root->AttachActionToButton("missing", [&] { heard.push_back("missing"); }), nullptr);
    // One attached action makes two listeners: the action itself and the highlight reset that runs
    // after it.
    EXPECT_EQ(okay->ClickEvents().size(), 2u);
    okay->MockClick();
    EXPECT_EQ(heard, std::vector<std::string>{"action"});
    root->ClearButtonActions("okay_button");
    // Clearing by a name that does not exist has no effect.
    root->ClearButtonActions("missing");
    EXPECT_TRUE(okay->ClickEvents().empty());

    // A button without a tap button has nowhere to keep listeners: nothing is added.
    auto bare = Make<KXGUIButton>("bare_button", root.get());
    // The button is returned even though the action could not be stored, so a non-null result does
    // not prove that the action will run.
    EXPECT_EQ(root->AttachActionToButton("bare_button", [&] { heard.push_back("bare"); }),
              bare.get());
    EXPECT_TRUE(bare->ClickEvents().empty());
    // Clicking and clearing must both be harmless on a button with no listeners to keep.
    bare->MockClick();
    bare->ClearClickEvents();
    EXPECT_EQ(heard, std::vector<std::string>{"action"});
}

TEST_F(KXGUIElementTest, MutedButtonStaysUntouchableWhenEnabledAndUnmutableOneStaysTouchable) {
    auto screen = Make<KXGUIElement>("screen");
    auto button = MakeButton("button", screen.get());
    auto close = MakeButton("close_button", screen.get());
    // Set before the muting, which then passes this button over.
    close->unmutable = true;
    screen->MuteButtons(true);
    // Enabling does not override muting: a body is on when its button is both enabled and unmuted.
    // The button therefore stays off here and comes on once the screen is unmuted.
    button->SetButtonEnabled(true);
    EXPECT_FALSE(BodyOn(*button));
    EXPECT_TRUE(BodyOn(*close));
    EXPECT_FALSE(close->Muted());
    screen->MuteButtons(false);
    EXPECT_TRUE(BodyOn(*button));
    // The other half of the rule: an unmuted button still loses its body when it is disabled.
    button->SetButtonEnabled(false);
    EXPECT_FALSE(BodyOn(*button));
}

}  // namespace
}  // namespace town::test
