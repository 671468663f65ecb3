// The spatial index of one simulation's world objects: a loose quadtree over the ground plane
// for tap picking and placement checks.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Ray.h"
#include "platform/engine/Vector2.h"
#include "world/grid/AlignedBox.h"

namespace town {

class Simulated;
class Terrain;

// Each object is filed in the deepest node whose box strictly contains the object's box. The
// tree is built whole at construction and never changes shape. An object keeps its node in its
// variable "scene.node" (created by Add) and the box it was filed at in prevSceneBox. The scene
// does not own the objects: Remove must precede an object's destruction.
class Scene {
  public:
    class Node;
    using NodePtr = std::shared_ptr<Node>;

    // One box of the tree with the objects filed in it. A node has no children or four, in the
    // order (+x, +y), (-x, +y), (-x, -y), (+x, -y).
    class Node : public std::enable_shared_from_this<Node> {
      public:
        explicit Node(const AlignedBox& box) : box(box) {}

        // Appends the child at the end of this node's children.
        void AddChild(NodePtr child);
        // Appends the node at the end of this node's chain of siblings.
        void AddSibling(NodePtr sibling);

        NodePtr firstChild;
        NodePtr nextSibling;
        AlignedBox box;
        // The objects filed here, in filing order.
        std::vector<Simulated*> entities;
        // Those of entities that block placement.
        std::vector<Simulated*> blockerEntities;
    };

    // Orders objects by their position's squared distance from a point, nearest first. Compare
    // never answers 0, so sorting uses the strict-less operator().
    class DistanceCompare {
      public:
        explicit DistanceCompare(const platform::Vector2& point) : point(point) {}

        // -1 when lhs lies strictly nearer to the point than rhs, else 1.
        int Compare(const Simulated& lhs, const Simulated& rhs) const;
        bool operator()(const Simulated* lhs, const Simulated* rhs) const {
            return Compare(*lhs, *rhs) < 0;
        }

        platform::Vector2 point;
    };

    // The root box is twice the terrain's world extent about the same centre; depth counts the
    // levels, the root being level 1. The terrain must outlive the scene.
    Scene(const Terrain& terrain, int depth);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Gives the parent its four children and their subtrees while level < depth.
    void Generate(Node& parent, int level);

    // Creates the object's "scene.node" entry, empty; the next OnUpdate files the object.
    void Add(Simulated& object);
    // Takes the object out of its node's lists; the entry keeps naming the node.
    void Remove(Simulated& object);

    // Refiles the objects whose boxes changed since the scene last looked at them; objects are
    // given as pointers or smart pointers, in the simulation's order.
    template <class Objects>
    void OnUpdate(const Objects& objects) {
        for (const auto& object : objects) Refile(*object);
    }

    // Files the object at or below node and returns where it went.
    NodePtr Filter(Node& node, Simulated& object);
    // Takes the object out of its node, then files it from the root.
    NodePtr Filter(Simulated& object);
    // The deepest node reached from node by stepping into the first child that strictly
    // contains the object's box; node itself when none does. Changes nothing.
    NodePtr FilterDown(Node& node, const Simulated& object) const;

    // Clears results, then appends the filed objects whose boxes intersect box.
    void Find(const AlignedBox& box, std::vector<Simulated*>& results) const;
    // Clears results, then appends the objects along the ray up to the ground that the ray
    // hits, nearest to its origin first; nothing when the ray misses the ground.
    void Find(const platform::Ray& ray, std::vector<Simulated*>& results) const;
    // Clears results, then appends the placement blockers whose boxes intersect box.
    void FindPlacementBlockers(const AlignedBox& box, std::vector<Simulated*>& results) const;

    const Terrain& terrain;
    int depth;
    NodePtr root;

  private:
    // One object of OnUpdate.
    void Refile(Simulated& object);
};

}  // namespace town
