/*
 * Checks the two MVUtils searches over a tree of named objects: one goes down through the
 * children, the other up through the parents. Both are templates, so the tests run them on a small
 * Node tree instead of engine objects. Three nodes share the name "target", so the pointer that
 * comes back shows which way the search went.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/MVUtils.h"
#include "platform/engine/SceneObject.h"

namespace town {
namespace {

// The scene-object shape the searches rely on: a name, ordered children and a parent.
struct Node : std::enable_shared_from_this<Node> {
    explicit Node(std::string n) : name_(std::move(n)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    // Null for a topmost node, which is where the upward search ends.
    std::shared_ptr<Node> parent() const { return parent_.lock(); }

    // The node must already be owned by a shared_ptr; otherwise weak_from_this is empty and the
    // child would look like a topmost node.
    std::shared_ptr<Node> Add(const std::string& childName) {
        auto child = std::make_shared<Node>(childName);
        child->parent_ = weak_from_this();
        children_.push_back(child);
        return child;
    }

    std::string name_;
    std::vector<std::shared_ptr<Node>> children_;
    // Weak, because the parent owns its children; a strong pointer back would form a cycle that is
    // never freed.
    std::weak_ptr<Node> parent_;
};

// The engine's scene objects have the same shape.
[[maybe_unused]] auto* const kSceneSearch =
    &MVUtils::FindSceneObjectInHierarchy<platform::SceneObject>;
// Taking the address instantiates the template, so a SceneObject that no longer fits the search
// stops the build.
[[maybe_unused]] auto* const kSceneParentSearch =
    &MVUtils::FindParentSceneObjectInHierarchy<platform::SceneObject>;

// root
//   a
//     target (deep)
//   b
//     target (second)
//   target (shallow, after a and b)
class HierarchyTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, which also fixes the child order: a,
    // b, then the shallow target. A node must stay below the one it is added to.
    std::shared_ptr<Node> root = std::make_shared<Node>("root");
    std::shared_ptr<Node> a = root->Add("a");
    std::shared_ptr<Node> deep = a->Add("target");
    std::shared_ptr<Node> b = root->Add("b");
    std::shared_ptr<Node> second = b->Add("target");
    std::shared_ptr<Node> shallow = root->Add("target");
};

TEST_F(HierarchyTest, FindsDepthFirstInChildOrder) {
    // The shallow target is nearer to the root, but the whole subtree of a is searched first.
    EXPECT_EQ(MVUtils::FindSceneObjectInHierarchy(root, "target"), deep);
    EXPECT_EQ(MVUtils::FindSceneObjectInHierarchy(root, "root"), root);
    EXPECT_EQ(MVUtils::FindSceneObjectInHierarchy(b, "target"), second);
    EXPECT_EQ(MVUtils::FindSceneObjectInHierarchy(root, "missing"), nullptr);
    // The empty pointer is typed so that the template can deduce the node type.
    EXPECT_EQ(MVUtils::FindSceneObjectInHierarchy(std::shared_ptr<Node>(), "a"), nullptr);
}

TEST_F(HierarchyTest, ParentSearchNeverReturnsTheTopmostObject) {
    EXPECT_EQ(MVUtils::FindParentSceneObjectInHierarchy(deep, "a"), a);
    // The search begins with the given object itself, not with its parent.
    EXPECT_EQ(MVUtils::FindParentSceneObjectInHierarchy(deep, "target"), deep);
    EXPECT_EQ(MVUtils::FindParentSceneObjectInHierarchy(deep, "root"), nullptr);
    EXPECT_EQ(MVUtils::FindParentSceneObjectInHierarchy(root, "root"), nullptr);
    // The way up from second is b, then root; a is a sibling of b and is not visited.
    EXPECT_EQ(MVUtils::FindParentSceneObjectInHierarchy(second, "a"), nullptr);
}

}  // namespace
}  // namespace town
