// A node of the scene: name, activity, layer, transform, children and components.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace town::platform {

class Renderer;
class SceneGraph;
class SceneObject;
using SceneObjectPtr = std::shared_ptr<SceneObject>;

// Objects are owned by their parent (or by the scene at the top) and live in shared pointers:
// a pointer kept past destruction is safe to read and reports IsDestroyed(). Destruction waits
// for the end of the frame, so an object may destroy itself, or its parent, in any hook.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    // A new active object at the top of the current scene, on layer "Default".
    static SceneObjectPtr Create(std::string name);
    // Destroys the object with its descendants at the end of the frame.
    static void Destroy(SceneObject* object);
    // Destroys the object with its descendants now (OnDisable and OnDestroy run before this
    // returns), so a copy made only to take something from it never lives through a frame.
    static void DestroyImmediate(SceneObject* object);

    SceneObject(SceneGraph& scene, std::string name, int32_t instanceId);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    // Changes, to a number no object had before, whenever the name of this object or of one
    // above it changes, or the parent of one of them: the path from the root still reads the
    // same while it stays.
    uint64_t pathVersion() const { return pathVersion_; }
    int32_t GetInstanceID() const { return instanceId_; }
    SceneGraph* scene() const { return scene_; }
    bool IsDestroyed() const { return destroyed_; }
    // Destroy was called; the object goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_ || destroyed_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    void SetActive(bool active);
    // Sets the object's own flag and that of every descendant.
    void SetActiveRecursively(bool active);

    // Layer number 0..31 (see LayerMask for the names).
    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObjectPtr parent() const;
    SceneObject* parentObject() const { return parent_; }
    // Moves the object under `parent` (null: to the top of the scene), as its last child.
    // With worldPositionStays the world pose is kept, else the local one. Refused (logged,
    // false) for a destroyed object or parent, or a parent inside the object's own subtree.
    bool SetParent(SceneObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when out of range.
    SceneObjectPtr GetChild(int index) const;
    // The children in order; copy it before changing the tree while walking it.
    const std::vector<SceneObjectPtr>& children() const { return children_; }
    int GetSiblingIndex() const;
    bool IsChildOf(const SceneObject* ancestor) const;

    // A child by name, or a path of names "a/b/c" through children.
    SceneObjectPtr Find(std::string_view path) const;
    // The first descendant of that name, depth first with children in order, inactive ones
    // included; the object itself is not looked at.
    SceneObjectPtr FindInChildren(std::string_view name) const;
    // The object itself or its nearest ancestor of that name.
    SceneObjectPtr FindInParents(std::string_view name) const;

    // Components. Adding wakes and enables the component at once when the object is active.
    template <class T, class... Args>
    std::shared_ptr<T> AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        return AddComponent(component) ? component : nullptr;
    }
    // For components made elsewhere (e.g. by type name); false when refused.
    bool AddComponent(const std::shared_ptr<Component>& component);
    template <class T>
    std::shared_ptr<T> GetComponent() const {
        for (const auto& c : components_) {
            if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const {
        std::vector<std::shared_ptr<T>> found;
        CollectComponents<T>(found);
        return found;
    }
    // On the object or its descendants, depth first; objects not active in the hierarchy are
    // skipped unless includeInactive.
    template <class T>
    std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (auto t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<std::shared_ptr<T>> found;
        CollectComponentsInChildren<T>(found, includeInactive);
        return found;
    }
    // On the object or its nearest ancestor that has one.
    template <class T>
    std::shared_ptr<T> GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
            if (auto t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added or removed, to a number no object had before: a
    // component that keeps what it found on its object (a renderer its mesh filter) looks again
    // only then.
    uint64_t componentsVersion() const { return componentsVersion_; }
    // Changes, to a number no object had before, whenever what decides whether something below
    // draws may have changed: the activity of this object or of one below it, the objects or
    // renderers below it, or whether a camera drew one of those renderers. A component that asks
    // each frame whether anything of its object is drawn asks again only then.
    uint64_t drawnBelowVersion() const { return drawnBelowVersion_; }
    // Gives this object and every one above it a new drawn-below version.
    void NoteDrawnBelowChanged();
    // Changes, to a number no object had before, whenever the objects or components at or below
    // this one may have changed: an object moved under it or out from below it, a component added
    // to or removed from one of them, or NoteTreeBelowChanged called on one of them (a component
    // whose lookup key changed). Activity is not counted. A lookup over a large subtree that keeps
    // what it found rebuilds only then.
    uint64_t treeBelowVersion() const { return treeBelowVersion_; }
    // Gives this object and every one above it a new tree-below version.
    void NoteTreeBelowChanged();

    // Calls the method on every component of the object while it is active in the hierarchy;
    // answers whether one had it. With requireReceiver a message nobody takes is logged.
    bool SendMessage(std::string_view method, const std::any& argument = {},
                     bool requireReceiver = false);
    // Hands a renderer's visibility change to the components (OnBecameVisible/Invisible).
    void NotifyVisibility(bool visible);
    // Tells the kept draw lists that the object's renderers may draw elsewhere now (its pose,
    // layer, components or mesh changed).
    void RenderersChanged() const;

    // Routines owned by the object itself (no component): they stop when it is deactivated or
    // destroyed. A routine cannot start on an inactive object (a warning is logged).
    void StartRoutine(Routine routine) { StartRoutine(std::string(), std::move(routine)); }
    void StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    int runningRoutineCount() const { return routineCount_; }

  private:
    friend class Component;
    friend class RoutineScheduler;
    friend class SceneGraph;

    void StartRoutineFor(Component* starter, std::string name, Routine routine);
    // Brings a component's awake/enabled state in line with the object's.
    void SyncComponent(Component& component);
    // Recomputes active-in-hierarchy for the subtree; forced walks it even when this object's
    // state did not change.
    void RefreshHierarchy(bool force);
    void Unlink();
    // End-of-frame destruction of the subtree and of single components.
    void DestroyNow();
    void RemoveComponentNow(Component& component);
    // Numbers for the versions above, shared so that none is given twice.
    static uint64_t NextVersion();
    // The parent or the name changed: a new path version here and below.
    void RenumberPaths();

    template <class T>
    void CollectComponents(std::vector<std::shared_ptr<T>>& found) const {
        for (const auto& c : components_) {
            if (auto t = std::dynamic_pointer_cast<T>(c)) found.push_back(std::move(t));
        }
    }
    template <class T>
    void CollectComponentsInChildren(std::vector<std::shared_ptr<T>>& found,
                                     bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        CollectComponents<T>(found);
        for (const auto& child : children_) {
            child->CollectComponentsInChildren<T>(found, includeInactive);
        }
    }

    SceneGraph* scene_;
    std::string name_;
    int32_t instanceId_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    int routineCount_ = 0;
    uint64_t componentsVersion_ = NextVersion();
    uint64_t pathVersion_ = NextVersion();
    uint64_t drawnBelowVersion_ = NextVersion();
    uint64_t treeBelowVersion_ = NextVersion();
    SceneObject* parent_ = nullptr;
    std::vector<SceneObjectPtr> children_;
    std::vector<std::shared_ptr<Component>> components_;
    // The components among them that draw.
    std::vector<Renderer*> renderers_;
    Transform transform_{*this};
};

}  // namespace town::platform
