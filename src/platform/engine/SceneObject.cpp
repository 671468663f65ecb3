/*
 * Changes the scene tree and keeps activity, component state and version numbers in step with it.
 * Activity flows from parent to child through RefreshHierarchy, which passes components to
 * SyncComponent to run the hooks that are due. Version changes for drawing and tree content climb
 * to the ancestors, while path changes go down to the descendants. Destroy only marks and queues
 * an object; DestroyNow marks a whole subtree, runs its hooks and then cuts its links. After that
 * scene_ is null, so destroyed_ has to be tested before the scene is used.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Renderer.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// Serves all four version fields of every object. It is raised before it is returned, so 0 is
// never given out and a cache can use 0 for "not looked yet". It has no lock, so objects must be
// created and changed on one thread.
uint64_t gVersions = 0;

}  // namespace

uint64_t SceneObject::NextVersion() { return ++gVersions; }

// Climbs because a change here is "below" for each ancestor. If B under A under Root changes, all
// three get the same new number and B's siblings keep theirs.
void SceneObject::NoteDrawnBelowChanged() {
    const uint64_t version = NextVersion();
    for (SceneObject* o = this; o != nullptr; o = o->parent_) o->drawnBelowVersion_ = version;
}

void SceneObject::NoteTreeBelowChanged() {
    const uint64_t version = NextVersion();
    for (SceneObject* o = this; o != nullptr; o = o->parent_) o->treeBelowVersion_ = version;
}

// Goes down, unlike the two above: a name or parent is part of the path of each descendant, not of
// the ancestors.
void SceneObject::RenumberPaths() {
    pathVersion_ = NextVersion();
    for (const SceneObjectPtr& child : children_) child->RenumberPaths();
}

void SceneObject::SetName(std::string name) {
    name_ = std::move(name);
    RenumberPaths();
}

SceneObjectPtr SceneObject::Create(std::string name) {
    SceneGraph* scene = SceneGraph::Current();
    if (scene == nullptr) throw std::logic_error("SceneObject::Create: there is no scene");
    return scene->CreateObject(std::move(name));
}

void SceneObject::Destroy(SceneObject* object) {
    if (object == nullptr || object->destroyPending_ || object->destroyed_) return;
    // Set at once, so a second Destroy before the end of the frame does not queue the object
    // again.
    object->destroyPending_ = true;
    object->scene_->QueueDestroy(object->shared_from_this());
}

void SceneObject::DestroyImmediate(SceneObject* object) {
    if (object == nullptr || object->destroyed_) return;
    // Keeps the object while its hooks run, whoever else lets go of it.
    SceneObjectPtr keep = object->shared_from_this();
    object->DestroyNow();
}

SceneObject::SceneObject(SceneGraph& scene, std::string name, int32_t instanceId)
    : scene_(&scene), name_(std::move(name)), instanceId_(instanceId) {}

SceneObject::~SceneObject() = default;

// Under an inactive parent only the flag changes; the hooks wait until the parent becomes active.
void SceneObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchy(false);
}

void SceneObject::SetActiveRecursively(bool active) {
    if (destroyed_) return;
    // Every flag first, then one walk, so each component sees one change.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->activeSelf_ = active;
        for (const auto& child : o->children_) stack.push_back(child.get());
    }
    // Forced, because this object's own state may be unchanged while flags below it did change; an
    // unforced walk would stop here.
    RefreshHierarchy(true);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        LogSink::Error(name_ + ": layer " + std::to_string(layer) + " is not 0..31");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    RenderersChanged();
}

void SceneObject::RenderersChanged() const {
    for (const Renderer* r : renderers_) r->NoteChanged();
}

void SceneObject::RefreshHierarchy(bool force) {
    if (destroyed_) return;
    // Reads the parent's stored result, so a parent must be refreshed before its children.
    bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) {
        NoteDrawnBelowChanged();
        // Routines stop before the components get OnDisable.
        if (!now) scene_->routines().StopOwnedBy(*this);
        // Hooks may add or remove components and children: walk copies.
        std::vector<std::shared_ptr<Component>> components = components_;
        for (const auto& c : components) SyncComponent(*c);
    }
    // When this object's state is unchanged its children's input is too, so the walk can end
    // unless it is forced.
    if (changed || force) {
        std::vector<SceneObjectPtr> children = children_;
        for (const auto& child : children) {
            // A hook may have moved the child away; SetParent has then refreshed it in its new
            // place.
            if (child->parent_ == this) child->RefreshHierarchy(force);
        }
    }
}

void SceneObject::SyncComponent(Component& c) {
    if (c.destroyed_ || c.owner_ != this) return;
    if (activeInHierarchy() && !c.awoken_) {
        // Set before the hook, so a nested sync during Awake cannot run it twice. A disabled
        // component still gets Awake here; its OnEnable waits until it is enabled.
        c.awoken_ = true;
        SceneGraph::Guard(c, "Awake", [&] { c.Awake(); });
    }
    // The hook may have changed anything: decide from the state as it is now.
    if (c.destroyed_ || c.owner_ != this) return;
    // Compared with live_ below, so a call that finds the component already in the wanted state
    // runs no hook.
    bool want = activeInHierarchy() && c.enabled_ && c.awoken_;
    if (want && !c.live_) {
        scene_->MakeLive(c);
        SceneGraph::Guard(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!want && c.live_) {
        scene_->MakeNotLive(c);
        SceneGraph::Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

SceneObjectPtr SceneObject::parent() const {
    return parent_ ? parent_->shared_from_this() : nullptr;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    // Starts at the parent, so an object is not its own child, and a null ancestor gives false.
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

bool SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (destroyed_) return false;
    // Nothing moves here, so the object keeps its place among its siblings.
    if (parent == parent_) return true;
    if (parent != nullptr) {
        if (parent->destroyed_ || parent->scene_ != scene_) {
            LogSink::Error(name_ + ": cannot move under a destroyed object");
            return false;
        }
        // A cycle would make the walks along parent_ endless.
        if (parent == this || parent->IsChildOf(this)) {
            LogSink::Error(name_ + ": cannot move under itself or its own descendant " +
                           parent->name_);
            return false;
        }
    }
    // The world pose is read before Unlink, while the old parent still counts in it.
    Vector3 position = transform_.position();
    Quaternion rotation = transform_.rotation();
    Vector3 scale = transform_.lossyScale();
    // Unlink drops the owner's pointer, which may be the last one; this share keeps the object
    // alive until the new owner has it.
    SceneObjectPtr self = shared_from_this();
    Unlink();
    parent_ = parent;
    transform_.MarkStale();
    RenumberPaths();
    if (parent != nullptr) {
        parent->children_.push_back(self);
        parent->NoteDrawnBelowChanged();
        parent->NoteTreeBelowChanged();
    } else {
        scene_->AddRoot(self);
    }
    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        Vector3 parentScale = parent ? parent->transform_.lossyScale() : Vector3::one;
        // A world scale of 6 under a parent scale of 2 gives a local 3. Under a parent scale of 0
        // no local value can restore it, so 0 is used instead of dividing.
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        transform_.SetLocalScale(Vector3(div(scale.x, parentScale.x), div(scale.y, parentScale.y),
                                         div(scale.z, parentScale.z)));
    }
    // Comes last because it may run hooks, which then see the finished move.
    RefreshHierarchy(false);
    return true;
}

// Leaves parent_ null and the object without an owner in the tree, so the caller must hold a share
// of it.
void SceneObject::Unlink() {
    if (parent_ != nullptr) {
        // The old ancestors are noted while parent_ still leads to them.
        parent_->NoteDrawnBelowChanged();
        parent_->NoteTreeBelowChanged();
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const SceneObjectPtr& c) { return c.get() == this; });
        if (it != siblings.end()) siblings.erase(it);
        parent_ = nullptr;
    } else {
        scene_->RemoveRoot(this);
    }
}

SceneObjectPtr SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int SceneObject::GetSiblingIndex() const {
    if (destroyed_) return -1;
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// For "a/b" the first turn takes "a" and steps into that child, the second finds no slash and
// returns its child "b". Only the first child of a name is followed: if a second "a" holds the
// "b", the result is null.
SceneObjectPtr SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    SceneObjectPtr found;
    while (true) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        found = nullptr;
        for (const auto& child : at->children_) {
            if (child->name_ == part) {
                found = child;
                break;
            }
        }
        if (!found || slash == std::string_view::npos) return found;
        at = found.get();
        path.remove_prefix(slash + 1);
    }
}

SceneObjectPtr SceneObject::FindInChildren(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child;
        // A child's whole subtree comes before its next sibling, so a deep match under the first
        // child wins over the second child itself.
        if (auto deeper = child->FindInChildren(name)) return deeper;
    }
    return nullptr;
}

SceneObjectPtr SceneObject::FindInParents(std::string_view name) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (o->name_ == name) return const_cast<SceneObject*>(o)->shared_from_this();
    }
    return nullptr;
}

bool SceneObject::AddComponent(const std::shared_ptr<Component>& component) {
    if (!component) return false;
    if (destroyed_) {
        LogSink::Error(name_ + ": cannot add a component to a destroyed object");
        return false;
    }
    if (component->owner_ != nullptr || component->destroyed_) {
        LogSink::Error(name_ + ": the component is already attached elsewhere");
        return false;
    }
    component->owner_ = this;
    component->instanceId_ = scene_->NextInstanceId();
    components_.push_back(component);
    // renderers_ holds plain pointers to objects that components_ owns, so both lists must change
    // together.
    if (auto* r = dynamic_cast<Renderer*>(component.get())) {
        renderers_.push_back(r);
        NoteDrawnBelowChanged();
    }
    componentsVersion_ = NextVersion();
    NoteTreeBelowChanged();
    RenderersChanged();
    // Runs last, so Awake and OnEnable find the component listed and the versions already new.
    SyncComponent(*component);
    return true;
}

bool SceneObject::SendMessage(std::string_view method, const std::any& argument,
                              bool requireReceiver) {
    bool received = false;
    if (activeInHierarchy()) {
        std::vector<std::shared_ptr<Component>> components = components_;
        // Disabled components get the message too. One added by a receiver does not, and a
        // receiver that deactivates the object does not stop the rest.
        for (const auto& c : components) {
            if (c->destroyed_) continue;
            SceneGraph::Guard(*c, "ReceiveMessage", [&] {
                if (c->ReceiveMessage(method, argument)) received = true;
            });
        }
    }
    if (!received && requireReceiver) {
        LogSink::Error(name_ + ": SendMessage " + std::string(method) + " has no receiver");
    }
    return received;
}

void SceneObject::NotifyVisibility(bool visible) {
    std::vector<std::shared_ptr<Component>> components = components_;
    for (const auto& c : components) {
        // Tested on each turn, so a component disabled by an earlier hook is skipped.
        if (!c->live_) continue;
        if (visible) {
            SceneGraph::Guard(*c, "OnBecameVisible", [&] { c->OnBecameVisible(); });
        } else {
            SceneGraph::Guard(*c, "OnBecameInvisible", [&] { c->OnBecameInvisible(); });
        }
    }
}

void SceneObject::StartRoutine(std::string name, Routine routine) {
    StartRoutineFor(nullptr, std::move(name), std::move(routine));
}

void SceneObject::StartRoutineFor(Component* starter, std::string name, Routine routine) {
    // Also false for a destroyed object, so the null scene_ is not reached below.
    if (!activeInHierarchy()) {
        LogSink::Warning(name_ + ": routine " + (name.empty() ? std::string("") : name + " ") +
                         "not started: the object is not active");
        return;
    }
    scene_->routines().Start(*this, starter, std::move(name), std::move(routine));
}

void SceneObject::StopRoutine(std::string_view name) {
    if (!destroyed_) scene_->routines().StopByName(*this, name);
}

void SceneObject::StopAllRoutines() {
    if (!destroyed_) scene_->routines().StopOwnedBy(*this);
}

void SceneObject::DestroyNow() {
    if (destroyed_) return;
    // The subtree as it is now, parents before children.
    std::vector<SceneObjectPtr> subtree{shared_from_this()};
    // Walks by index because the vector grows meanwhile. R with children A and B, and C under A,
    // gives R, A, B, C.
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (const auto& child : subtree[i]->children_) subtree.push_back(child);
    }
    // The whole subtree is marked before any hook runs, so activeInHierarchy() is false throughout
    // it, and hooks cannot add components to it or move it.
    for (const auto& o : subtree) {
        o->destroyed_ = true;
        o->destroyPending_ = true;
    }
    for (const auto& o : subtree) {
        scene_->routines().StopOwnedBy(*o);
        std::vector<std::shared_ptr<Component>> components = o->components_;
        // With the object marked, this can only disable: each live component gets OnDisable before
        // the first OnDestroy on this object.
        for (const auto& c : components) o->SyncComponent(*c);
        for (const auto& c : components) {
            if (c->destroyed_) continue;
            scene_->routines().StopStartedBy(*c);
            c->destroyed_ = true;
            if (c->awoken_) SceneGraph::Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    // Only the top needs Unlink; the links inside the subtree are cleared below, after all hooks
    // have run.
    Unlink();
    for (const auto& o : subtree) {
        for (const auto& c : o->components_) {
            c->owner_ = nullptr;
            // Serialized references between destroyed components must not keep them alive.
            ComponentRegistry::ReleaseReferences(*c);
        }
        // Logged while the components still hold them: clearing the list may free a renderer.
        o->RenderersChanged();
        o->components_.clear();
        o->renderers_.clear();
        o->componentsVersion_ = NextVersion();
        o->children_.clear();
        o->parent_ = nullptr;
        o->transform_.MarkStale();
        o->pathVersion_ = NextVersion();
        o->drawnBelowVersion_ = NextVersion();
        o->treeBelowVersion_ = NextVersion();
        o->activeInHierarchy_ = false;
        --o->scene_->objectCount_;
    }
    for (const auto& o : subtree) o->scene_ = nullptr;
}

void SceneObject::RemoveComponentNow(Component& c) {
    if (c.destroyed_ || c.owner_ != this) return;
    // Set first, so a nested removal or sync returns at once. SyncComponent would return too,
    // which is why OnDisable is called directly here.
    c.destroyed_ = true;
    scene_->routines().StopStartedBy(c);
    if (c.live_) {
        scene_->MakeNotLive(c);
        SceneGraph::Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awoken_) SceneGraph::Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    // Cleared after the hooks, so they can still reach their object.
    c.owner_ = nullptr;
    ComponentRegistry::ReleaseReferences(c);
    // The renderers are told while c still lives: dropping it from the list may free it.
    RenderersChanged();
    if (std::erase_if(renderers_, [&c](const Renderer* r) { return r == &c; }) > 0)
        NoteDrawnBelowChanged();
    // May free c, so nothing after this may use it.
    std::erase_if(components_, [&c](const std::shared_ptr<Component>& p) { return p.get() == &c; });
    componentsVersion_ = NextVersion();
    NoteTreeBelowChanged();
}

}  // namespace town::platform
