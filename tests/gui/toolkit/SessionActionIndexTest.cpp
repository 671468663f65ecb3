// Tag lookups answered from the kept index give what a walk over the tree gives, pass after pass
// while the tree changes: activity, tags, moves, additions and removals of objects and elements.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineFixture.h"

namespace town::test {
namespace {

using platform::SceneObject;

// The walk the index stands for: the object (its elements in component order), then its
// children in order, depth first; an object not active in the hierarchy is not entered unless
// inactive ones are asked for.
void Walk(const SceneObject& object, bool includeInactive, std::vector<KXGUIElement*>& out) {
    if (!includeInactive && !object.activeInHierarchy()) return;
    for (const auto& component : object.components())
        if (auto* element = dynamic_cast<KXGUIElement*>(component.get())) out.push_back(element);
    for (const auto& child : object.children()) Walk(*child, includeInactive, out);
}

class SessionActionIndexTest : public EngineFixture {
  protected:
    // screen: a "x" (a1 "y"), b (b1 "x", b2 "y"), c "z"
    void SetUp() override {
        screen_ = Make("screen", nullptr, std::nullopt);
        a_ = Make("a", screen_.get(), "x");
        a1_ = Make("a1", a_.get(), "y");
        b_ = Make("b", screen_.get(), std::nullopt);
        b1_ = Make("b1", b_.get(), "x");
        b2_ = Make("b2", b_.get(), "y");
        c_ = Make("c", screen_.get(), "z");
    }
    std::shared_ptr<KXGUIElement> Make(const std::string& name, KXGUIElement* parent,
                                       std::optional<std::string> tag) {
        auto object = SceneObject::Create(name);
        if (parent) object->SetParent(parent->sceneObject(), false);
        auto element = object->AddComponent<KXGUIElement>();
        element->SetSessionActionId(std::move(tag));
        return element;
    }
    // Every lookup from every live element of the tree against the walk from that element.
    void CompareWithWalk() {
        std::vector<KXGUIElement*> roots;
        Walk(*screen_->sceneObject(), true, roots);
        for (KXGUIElement* root : roots) {
            SCOPED_TRACE(root->name());
            for (const char* id : {"x", "y", "z", "w", "missing"}) {
                SCOPED_TRACE(id);
                for (bool includeInactive : {false, true}) {
                    std::vector<KXGUIElement*> listed;
                    Walk(*root->sceneObject(), includeInactive, listed);
                    KXGUIElement* first = nullptr;
                    KXGUIElement* last = nullptr;
                    for (KXGUIElement* e : listed) {
                        if (e->SessionActionId() != id) continue;
                        if (!first) first = e;
                        last = e;
                    }
                    EXPECT_EQ(root->FindChildSessionActionId(id, includeInactive).get(), first)
                        << "includeInactive " << includeInactive;
                    if (!includeInactive) {
                        EXPECT_EQ(root->FindLastChildSessionActionId(id).get(), last);
                        EXPECT_EQ(root->FirstActiveElement().get(),
                                  listed.empty() ? nullptr : listed.front());
                    }
                }
            }
        }
    }
    // The name of the first active element tagged `id` from the screen; "" for none.
    std::string FirstFromScreen(const char* id) {
        auto found = screen_->FindChildSessionActionId(id, false);
        return found ? found->name() : "";
    }

    std::shared_ptr<KXGUIElement> screen_, a_, a1_, b_, b1_, b2_, c_, extra_;
};

TEST_F(SessionActionIndexTest, LookupsFollowTheTreeAsItChangesBetweenPasses) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        const char* firstX;  // the first active "x" from the screen
        const char* firstY;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"as built", [] {}, "a", "a1"},
        {"a hidden: its subtree is skipped", [&] { a_->SetActive(false); }, "b1", "b2"},
        {"a shown again", [&] { a_->SetActive(true); }, "a", "a1"},
        {"a re-tagged", [&] { a_->SetSessionActionId("w"); }, "b1", "a1"},
        {"a1 re-tagged to the searched tag", [&] { a1_->SetSessionActionId("x"); }, "a1", "b2"},
        {"a moved under c, after b", [&] { a_->sceneObject()->SetParent(c_->sceneObject(), false); }, "b1", "b2"},
        {"b1 destroyed", [&] { SceneObject::DestroyImmediate(b1_->sceneObject()); }, "a1", "b2"},
        {"a new tagged object under b", [&] { extra_ = Make("b3", b_.get(), "x"); }, "b3", "b2"},
        {"a second, tagged element on b itself", [&] { b_->sceneObject()->AddComponent<KXGUIElement>()->SetSessionActionId("x"); }, "b", "b2"},
        {"b's tagged element removed", [&] { platform::Component::DestroyImmediate(b_->sceneObject()->GetComponents<KXGUIElement>().back().get()); }, "b3", "b2"},
        {"b2's tag cleared", [&] { b2_->SetSessionActionId(std::nullopt); }, "b3", ""},
        {"b hidden", [&] { b_->SetActive(false); }, "a1", ""},
        {"the screen hidden: nothing active", [&] { screen_->SetActive(false); }, "", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        EXPECT_EQ(FirstFromScreen("x"), c.firstX);
        EXPECT_EQ(FirstFromScreen("y"), c.firstY);
        CompareWithWalk();
    }
    // Inactive ones are still found when asked for: b3, under the hidden b.
    EXPECT_EQ(screen_->FindChildSessionActionId("x", true), extra_);
}

}  // namespace
}  // namespace town::test
