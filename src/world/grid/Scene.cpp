/*
 * Files world objects in a fixed tree of overlapping boxes, so that box and ray queries skip the
 * branches they do not meet. The constructor builds the whole tree; Add gives an object an empty
 * node entry, Refile moves it when its box changes, and Remove takes it off the lists. The object
 * itself carries its node and its last seen box, so moving it needs no search for the old node.
 */
#include "world/grid/Scene.h"

#include <algorithm>

#include "foundation/Value.h"
#include "platform/engine/Vector3.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {

namespace {

constexpr const char* kSceneNode = "scene.node";

Scene::NodePtr NodeOf(const Simulated& object) {
    return object.Variable().Item(kSceneNode).AsObject<Scene::Node>();
}

void SetNode(Simulated& object, const Scene::NodePtr& node) {
    object.Variable().SetItem(kSceneNode, Value::FromObject(node));
}

// Removes the object from the list, keeping the order of the rest; false when absent.
bool Erase(std::vector<Simulated*>& list, const Simulated* object) {
    auto found = std::find(list.begin(), list.end(), object);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

// The comparison is exact, so even the smallest move counts as a change and makes Refile look
// again.
bool SameBox(const AlignedBox& a, const AlignedBox& b) {
    return a.xmin == b.xmin && a.xmax == b.xmax && a.ymin == b.ymin && a.ymax == b.ymax;
}

bool BlocksPlacement(const Simulated& object) {
    return object.HasEntity<StructureDecorator>() &&
           object.GetEntity<StructureDecorator>()->ShouldBlockPlacement();
}

// Pre-order walk below node of the nodes whose boxes meet the query; a node that misses
// prunes its subtree, whose boxes lie inside its own.
template <class Meets, class Visit>
void Walk(const Scene::Node& node, const Meets& meets, const Visit& visit) {
    if (!meets(node.box)) return;
    visit(node);
    for (const Scene::Node* child = node.firstChild.get(); child; child = child->nextSibling.get())
        Walk(*child, meets, visit);
}

void FindIn(const Scene::Node& root, const AlignedBox& box, bool blockersOnly,
            std::vector<Simulated*>& results) {
    results.clear();
    Walk(
        root, [&](const AlignedBox& nodeBox) { return AlignedBox::Intersects(nodeBox, box); },
        [&](const Scene::Node& node) {
            for (Simulated* object : blockersOnly ? node.blockerEntities : node.entities) {
                // Meeting the node's box is not enough: the object may lie in another part of it,
                // so its own box is tested too.
                if (AlignedBox::Intersects(object->Box(), box)) results.push_back(object);
            }
        });
}

}  // namespace

void Scene::Node::AddChild(NodePtr child) {
    if (!firstChild)
        firstChild = std::move(child);
    else
        firstChild->AddSibling(std::move(child));
}

void Scene::Node::AddSibling(NodePtr sibling) {
    Node* last = this;
    while (last->nextSibling) last = last->nextSibling.get();
    last->nextSibling = std::move(sibling);
}

int Scene::DistanceCompare::Compare(const Simulated& lhs, const Simulated& rhs) const {
    const float l = (lhs.Position() - point).sqrMagnitude();
    const float r = (rhs.Position() - point).sqrMagnitude();
    // Equal distances answer 1 whichever way round they are asked, so a sort must test for a
    // result below 0.
    return l < r ? -1 : 1;
}

Scene::Scene(const Terrain& terrain, int depth) : terrain(terrain), depth(depth) {
    const AlignedBox& extent = terrain.WorldExtent();
    const float cx = (extent.xmin + extent.xmax) * 0.5f;
    const float cy = (extent.ymin + extent.ymax) * 0.5f;
    const float w = extent.xmax - extent.xmin;
    const float h = extent.ymax - extent.ymin;
    // The full width and height serve as half sizes here: an extent from 0 to 40 gives a root from
    // -20 to 60.
    root = std::make_shared<Node>(AlignedBox(cx - w, cx + w, cy - h, cy + h));
    Generate(*root, 1);
}

void Scene::Generate(Node& parent, int level) {
    if (level >= depth) return;
    const AlignedBox& box = parent.box;
    const float cx = (box.xmin + box.xmax) * 0.5f;
    const float cy = (box.ymin + box.ymax) * 0.5f;
    const float w = box.Width();
    const float h = box.Height();
    // Child centres in child order: (+x, +y), (-x, +y), (-x, -y), (+x, -y).
    static constexpr float kSign[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (const auto& sign : kSign) {
        // Each child is half the parent's size with its centre an eighth off the middle, so
        // siblings overlap. A parent from 0 to 80 gets centres 50 and 30, hence children from 30
        // to 70 and 10 to 50. An object from 35 to 45 still fits a child, while one reaching below
        // 10 stays in the parent.
        const float x = cx + sign[0] * w / 8.0f;
        const float y = cy + sign[1] * h / 8.0f;
        parent.AddChild(std::make_shared<Node>(
            AlignedBox(x - w / 4.0f, x + w / 4.0f, y - h / 4.0f, y + h / 4.0f)));
    }
    for (Node* child = parent.firstChild.get(); child; child = child->nextSibling.get())
        Generate(*child, level + 1);
}

void Scene::Add(Simulated& object) { SetNode(object, nullptr); }

void Scene::Remove(Simulated& object) {
    if (NodePtr node = NodeOf(object)) {
        Erase(node->blockerEntities, &object);
        Erase(node->entities, &object);
    }
}

Scene::NodePtr Scene::FilterDown(Node& node, const Simulated& object) const {
    Node* at = &node;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (Node* child = at->firstChild.get(); child; child = child->nextSibling.get()) {
            // Siblings overlap, so more than one may contain the box; the first in child order is
            // taken and the descent goes on from it.
            if (AlignedBox::Contains(child->box, object.Box())) {
                at = child;
                deeper = true;
                break;
            }
        }
    }
    return at->shared_from_this();
}

// Does not check for an earlier filing: the caller must first take the object out of its old node,
// or it would be listed twice.
Scene::NodePtr Scene::Filter(Node& node, Simulated& object) {
    NodePtr target = FilterDown(node, object);
    target->entities.push_back(&object);
    if (BlocksPlacement(object)) target->blockerEntities.push_back(&object);
    SetNode(object, target);
    object.prevSceneBox = object.Box();
    return target;
}

Scene::NodePtr Scene::Filter(Simulated& object) {
    if (NodePtr node = NodeOf(object)) {
        Erase(node->entities, &object);
        Erase(node->blockerEntities, &object);
        SetNode(object, nullptr);
    }
    return Filter(*root, object);
}

void Scene::Refile(Simulated& object) {
    if (SameBox(object.prevSceneBox, object.Box())) return;
    // Stored before the early return below, so an object that stays in its node is skipped until
    // its box changes again.
    object.prevSceneBox = object.Box();
    NodePtr node = NodeOf(object);
    if (node && AlignedBox::Contains(node->box, object.Box())) {
        // Still inside its node: it can only sink from there.
        NodePtr target = FilterDown(*node, object);
        if (target == node) return;
        Erase(node->entities, &object);
        target->entities.push_back(&object);
        // Whether the object blocks is carried over from the old node's list; BlocksPlacement is
        // asked again only when Filter files it.
        if (Erase(node->blockerEntities, &object)) target->blockerEntities.push_back(&object);
        SetNode(object, target);
        return;
    }
    Filter(object);
}

void Scene::Find(const AlignedBox& box, std::vector<Simulated*>& results) const {
    FindIn(*root, box, false, results);
}

void Scene::FindPlacementBlockers(const AlignedBox& box, std::vector<Simulated*>& results) const {
    FindIn(*root, box, true, results);
}

void Scene::Find(const platform::Ray& ray, std::vector<Simulated*>& results) const {
    results.clear();
    platform::Vector3 hit;
    if (!Terrain::ComputeIntersection(ray, hit)) return;
    // The walk works in the ground plane, on the line from the ray origin's x and y to the point
    // where it hits the ground.
    const platform::Vector2 first(ray.origin.x, ray.origin.y);
    const platform::Vector2 second(hit.x, hit.y);
    Walk(
        *root,
        [&](const AlignedBox& nodeBox) { return AlignedBox::Intersects(nodeBox, first, second); },
        [&](const Node& node) {
            for (Simulated* object : node.entities) {
                // Crossing that line is not enough, since the ray may pass above the object, so
                // the object's own ray test must agree.
                if (AlignedBox::Intersects(object->Box(), first, second) && object->Intersects(ray))
                    results.push_back(object);
            }
        });
    std::sort(results.begin(), results.end(), DistanceCompare(first));
}

}  // namespace town
