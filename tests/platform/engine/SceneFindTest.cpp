// Finding objects and components in the tree, layers by name, and messages by method name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/LayerMask.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/RecordingComponent.h"

namespace town::platform {
namespace {

struct Marker : Component {};

// Root { A { Deep "Target" (inactive) { Leaf } }, B "Target", C }
class SceneFindTest : public test::EngineFixture {
  protected:
    SceneFindTest() {
        root = Child(nullptr, "Root");
        a = Child(root, "A");
        deep = Child(a, "Target");
        leaf = Child(deep, "Leaf");
        b = Child(root, "Target");
        c = Child(root, "C");
        deep->SetActive(false);
    }
    SceneObjectPtr Child(const SceneObjectPtr& parent, const std::string& name) {
        auto o = SceneObject::Create(name);
        if (parent) o->SetParent(parent.get());
        return o;
    }
    SceneObjectPtr root, a, deep, leaf, b, c;
    std::vector<std::string> log;
};

TEST_F(SceneFindTest, FindsByNameDepthFirstInParentsAndInTheScene) {
    // Depth first, children in order, inactive included: A's subtree comes before B.
    EXPECT_EQ(root->FindInChildren("Target"), deep);
    EXPECT_EQ(root->FindInChildren("Leaf"), leaf);
    EXPECT_EQ(root->FindInChildren("Root"), nullptr);
    EXPECT_EQ(root->Find("Target"), b);
    EXPECT_EQ(root->Find("A/Target/Leaf"), leaf);
    EXPECT_EQ(root->Find("A/Missing/Leaf"), nullptr);
    EXPECT_EQ(leaf->FindInParents("Leaf"), leaf);
    EXPECT_EQ(leaf->FindInParents("A"), a);
    EXPECT_EQ(leaf->FindInParents("B"), nullptr);
    // The scene search sees only active objects unless asked.
    EXPECT_EQ(scene().Find("Target"), b);
    EXPECT_EQ(scene().Find("Leaf"), nullptr);
    EXPECT_EQ(scene().Find("Leaf", true), leaf);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    EXPECT_TRUE(leaf->IsChildOf(root.get()));
    EXPECT_FALSE(root->IsChildOf(leaf.get()));
}

TEST_F(SceneFindTest, ComponentsOnTheObjectInChildrenAndInParents) {
    auto onLeaf = leaf->AddComponent<Marker>();
    auto onC = c->AddComponent<Marker>();
    auto onA = a->AddComponent<Marker>();
    EXPECT_EQ(a->GetComponent<Marker>(), onA);
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onA);
    // The leaf is under the inactive Target.
    EXPECT_EQ(deep->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(deep->GetComponentInChildren<Marker>(true), onLeaf);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(),
              (std::vector<std::shared_ptr<Marker>>{onA, onC}));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true),
              (std::vector<std::shared_ptr<Marker>>{onA, onLeaf, onC}));
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), onLeaf);
    EXPECT_EQ(deep->GetComponentInParent<Marker>(), onA);
    EXPECT_EQ(scene().FindComponentOfType<Marker>(), onA);
    EXPECT_EQ(a->GetComponents<Component>().size(), 1u);
}

TEST_F(SceneFindTest, LayersByNameAndNumber) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::LayerToName(LayerMask::NameToLayer("__GUI__")), "__GUI__");
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::GetMask({"Default", "__GUI__", "Nope"}), 1 | (1 << LayerMask::kGui));
    EXPECT_EQ(root->layer(), 0);
    root->SetLayer(22);
    EXPECT_EQ(root->layer(), 22);
    root->SetLayer(32);
    EXPECT_EQ(root->layer(), 22);
    EXPECT_EQ(logs().Texts(LogLevel::Error).size(), 1u);
}

TEST_F(SceneFindTest, MessagesReachEveryComponentOfAnActiveObject) {
    b->AddComponent<test::RecordingComponent>(log);
    b->AddComponent<Marker>();
    b->AddComponent<test::RecordingComponent>(log);
    leaf->AddComponent<test::RecordingComponent>(log);
    log.clear();
    EXPECT_TRUE(b->SendMessage("Ping", std::string("hi")));
    EXPECT_EQ(log, (std::vector<std::string>{"Target.Ping(hi)", "Target.Ping(hi)"}));
    // No receiver: false, logged only when one is required.
    EXPECT_FALSE(b->SendMessage("Pong", std::string("x")));
    EXPECT_TRUE(logs().Texts(LogLevel::Error).empty());
    EXPECT_FALSE(b->SendMessage("Pong", std::string("x"), true));
    EXPECT_EQ(logs().Texts(LogLevel::Error),
              (std::vector<std::string>{"Target: SendMessage Pong has no receiver"}));
    // An inactive object takes no message.
    log.clear();
    EXPECT_FALSE(leaf->SendMessage("Ping", std::string("hi")));
    EXPECT_TRUE(log.empty());
    // A wrong argument type is a fault of that receiver, logged; the others still get it.
    logs().ClearLines();
    EXPECT_TRUE(b->SendMessage("Ping", std::string("again")));
    EXPECT_FALSE(b->SendMessage("Ping", 5));
    EXPECT_EQ(logs().Texts(LogLevel::Error).size(), 2u);
}

}  // namespace
}  // namespace town::platform
