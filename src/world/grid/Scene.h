// The spatial index of one simulation's world objects: a loose quadtree over the ground plane
// for tap picking and placement checks.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/Value.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Terrain.h"

namespace town {

class Simulated;

// Each object is filed in the deepest node whose box strictly contains the object's box. The
// tree is built whole at construction and never changes shape. An object keeps its node in its
// variable "scene.node" (created by Add) and the box it was filed at in prevSceneBox. The scene
// does not own the objects: Remove must precede an object's destruction.
//
// The index is written over any object type that offers Box(), Position(), Intersects(ray),
// BlocksPlacement(), Variable() and prevSceneBox; the world's Scene indexes its world objects.
template <class Object>
class SceneOf {
  public:
    class Node;
    using NodePtr = std::shared_ptr<Node>;

    // One box of the tree with the objects filed in it. A node has no children or four, in the
    // order (+x, +y), (-x, +y), (-x, -y), (+x, -y).
    class Node : public std::enable_shared_from_this<Node> {
      public:
        explicit Node(const AlignedBox& box) : box(box) {}

        // Appends the child at the end of this node's children.
        void AddChild(NodePtr child) {
            if (!firstChild)
                firstChild = std::move(child);
            else
                firstChild->AddSibling(std::move(child));
        }
        // Appends the node at the end of this node's chain of siblings.
        void AddSibling(NodePtr sibling) {
            Node* last = this;
            while (last->nextSibling) last = last->nextSibling.get();
            last->nextSibling = std::move(sibling);
        }

        NodePtr firstChild;
        NodePtr nextSibling;
        AlignedBox box;
        // The objects filed here, in filing order.
        std::vector<Object*> entities;
        // Those of entities that block placement.
        std::vector<Object*> blockerEntities;
    };

    // Orders objects by their position's squared distance from a point, nearest first. Compare
    // never answers 0, so sorting uses the strict-less operator().
    class DistanceCompare {
      public:
        explicit DistanceCompare(const platform::Vector2& point) : point(point) {}

        // -1 when lhs lies strictly nearer to the point than rhs, else 1.
        int Compare(const Object& lhs, const Object& rhs) const {
            const float l = (lhs.Position() - point).sqrMagnitude();
            const float r = (rhs.Position() - point).sqrMagnitude();
            return l < r ? -1 : 1;
        }
        bool operator()(const Object* lhs, const Object* rhs) const {
            return Compare(*lhs, *rhs) < 0;
        }

        platform::Vector2 point;
    };

    // The root box is twice the terrain's world extent about the same centre; depth counts the
    // levels, the root being level 1. The terrain must outlive the scene.
    SceneOf(const Terrain& terrain, int depth) : terrain(terrain), depth(depth) {
        const AlignedBox& extent = terrain.WorldExtent();
        const float cx = (extent.xmin + extent.xmax) * 0.5f;
        const float cy = (extent.ymin + extent.ymax) * 0.5f;
        const float w = extent.xmax - extent.xmin;
        const float h = extent.ymax - extent.ymin;
        root = std::make_shared<Node>(AlignedBox(cx - w, cx + w, cy - h, cy + h));
        Generate(*root, 1);
    }
    SceneOf(const SceneOf&) = delete;
    SceneOf& operator=(const SceneOf&) = delete;

    // Gives the parent its four children and their subtrees while level < depth.
    void Generate(Node& parent, int level);

    // Creates the object's "scene.node" entry, empty; the next OnUpdate files the object.
    void Add(Object& object) { SetNode(object, nullptr); }
    // Takes the object out of its node's lists; the entry keeps naming the node.
    void Remove(Object& object) {
        if (NodePtr node = NodeOf(object)) {
            Erase(node->blockerEntities, &object);
            Erase(node->entities, &object);
        }
    }

    // Refiles the objects whose boxes changed since the scene last looked at them; objects are
    // given as pointers or smart pointers, in the simulation's order.
    template <class Objects>
    void OnUpdate(const Objects& objects) {
        for (const auto& object : objects) Refile(*object);
    }
    // One object of OnUpdate: a long refile may go over the objects in several calls, in the
    // same order.
    void Refile(Object& object);

    // Files the object at or below node and returns where it went.
    NodePtr Filter(Node& node, Object& object);
    // Takes the object out of its node, then files it from the root.
    NodePtr Filter(Object& object);
    // The deepest node reached from node by stepping into the first child that strictly
    // contains the object's box; node itself when none does. Changes nothing.
    NodePtr FilterDown(Node& node, const Object& object) const;

    // Clears results, then appends the filed objects whose boxes intersect box.
    void Find(const AlignedBox& box, std::vector<Object*>& results) const {
        FindIn(*root, box, false, results);
    }
    // Clears results, then appends the objects along the ray up to the ground that the ray
    // hits, nearest to its origin first; nothing when the ray misses the ground.
    void Find(const platform::Ray& ray, std::vector<Object*>& results) const;
    // Clears results, then appends the placement blockers whose boxes intersect box.
    void FindPlacementBlockers(const AlignedBox& box, std::vector<Object*>& results) const {
        FindIn(*root, box, true, results);
    }

    const Terrain& terrain;
    int depth;
    NodePtr root;

  private:
    static constexpr const char* kSceneNode = "scene.node";

    static NodePtr NodeOf(const Object& object) {
        return object.Variable().Item(kSceneNode).template AsObject<Node>();
    }
    static void SetNode(Object& object, const NodePtr& node) {
        object.Variable().SetItem(kSceneNode, Value::FromObject(node));
    }
    // Removes the object from the list, keeping the order of the rest; false when absent.
    static bool Erase(std::vector<Object*>& list, const Object* object) {
        auto found = std::find(list.begin(), list.end(), object);
        if (found == list.end()) return false;
        list.erase(found);
        return true;
    }
    static bool SameBox(const AlignedBox& a, const AlignedBox& b) {
        return a.xmin == b.xmin && a.xmax == b.xmax && a.ymin == b.ymin && a.ymax == b.ymax;
    }
    // Pre-order walk below node of the nodes whose boxes meet the query; a node that misses
    // prunes its subtree, whose boxes lie inside its own.
    template <class Meets, class Visit>
    static void Walk(const Node& node, const Meets& meets, const Visit& visit) {
        if (!meets(node.box)) return;
        visit(node);
        for (const Node* child = node.firstChild.get(); child; child = child->nextSibling.get())
            Walk(*child, meets, visit);
    }
    static void FindIn(const Node& root, const AlignedBox& box, bool blockersOnly,
                       std::vector<Object*>& results);
};

template <class Object>
void SceneOf<Object>::Generate(Node& parent, int level) {
    if (level >= depth) return;
    const AlignedBox& box = parent.box;
    const float cx = (box.xmin + box.xmax) * 0.5f;
    const float cy = (box.ymin + box.ymax) * 0.5f;
    const float w = box.Width();
    const float h = box.Height();
    // Child centres in child order: (+x, +y), (-x, +y), (-x, -y), (+x, -y).
    static constexpr float kSign[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (const auto& sign : kSign) {
        const float x = cx + sign[0] * w / 8.0f;
        const float y = cy + sign[1] * h / 8.0f;
        parent.AddChild(std::make_shared<Node>(
            AlignedBox(x - w / 4.0f, x + w / 4.0f, y - h / 4.0f, y + h / 4.0f)));
    }
    for (Node* child = parent.firstChild.get(); child; child = child->nextSibling.get())
        Generate(*child, level + 1);
}

template <class Object>
typename SceneOf<Object>::NodePtr SceneOf<Object>::FilterDown(Node& node,
                                                              const Object& object) const {
    Node* at = &node;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (Node* child = at->firstChild.get(); child; child = child->nextSibling.get()) {
            if (AlignedBox::Contains(child->box, object.Box())) {
                at = child;
                deeper = true;
                break;
            }
        }
    }
    return at->shared_from_this();
}

template <class Object>
typename SceneOf<Object>::NodePtr SceneOf<Object>::Filter(Node& node, Object& object) {
    NodePtr target = FilterDown(node, object);
    target->entities.push_back(&object);
    if (object.BlocksPlacement()) target->blockerEntities.push_back(&object);
    SetNode(object, target);
    object.prevSceneBox = object.Box();
    return target;
}

template <class Object>
typename SceneOf<Object>::NodePtr SceneOf<Object>::Filter(Object& object) {
    if (NodePtr node = NodeOf(object)) {
        Erase(node->entities, &object);
        Erase(node->blockerEntities, &object);
        SetNode(object, nullptr);
    }
    return Filter(*root, object);
}

template <class Object>
void SceneOf<Object>::Refile(Object& object) {
    if (SameBox(object.prevSceneBox, object.Box())) return;
    object.prevSceneBox = object.Box();
    NodePtr node = NodeOf(object);
    if (node && AlignedBox::Contains(node->box, object.Box())) {
        // Still inside its node: it can only sink from there.
        NodePtr target = FilterDown(*node, object);
        if (target == node) return;
        Erase(node->entities, &object);
        target->entities.push_back(&object);
        if (Erase(node->blockerEntities, &object)) target->blockerEntities.push_back(&object);
        SetNode(object, target);
        return;
    }
    Filter(object);
}

template <class Object>
void SceneOf<Object>::FindIn(const Node& root, const AlignedBox& box, bool blockersOnly,
                             std::vector<Object*>& results) {
    results.clear();
    Walk(
        root, [&](const AlignedBox& nodeBox) { return AlignedBox::Intersects(nodeBox, box); },
        [&](const Node& node) {
            for (Object* object : blockersOnly ? node.blockerEntities : node.entities) {
                if (AlignedBox::Intersects(object->Box(), box)) results.push_back(object);
            }
        });
}

template <class Object>
void SceneOf<Object>::Find(const platform::Ray& ray, std::vector<Object*>& results) const {
    results.clear();
    platform::Vector3 hit;
    if (!Terrain::ComputeIntersection(ray, hit)) return;
    const platform::Vector2 first(ray.origin.x, ray.origin.y);
    const platform::Vector2 second(hit.x, hit.y);
    Walk(
        *root,
        [&](const AlignedBox& nodeBox) { return AlignedBox::Intersects(nodeBox, first, second); },
        [&](const Node& node) {
            for (Object* object : node.entities) {
                if (AlignedBox::Intersects(object->Box(), first, second) && object->Intersects(ray))
                    results.push_back(object);
            }
        });
    std::sort(results.begin(), results.end(), DistanceCompare(first));
}

// The world's scene, over its world objects.
class Scene final : public SceneOf<Simulated> {
  public:
    using SceneOf::SceneOf;
};

}  // namespace town
