#include "platform/engine/SceneGraph.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

SceneGraph* gCurrent = nullptr;

// Destruction may destroy more; past this many rounds in one frame something loops.
constexpr int kMaxDestructionRounds = 64;

// The passes a live component is visited by.
constexpr uint8_t kVisitUpdate = 1;
constexpr uint8_t kVisitLateUpdate = 2;
constexpr uint8_t kVisitEndOfFrame = 4;
// Set for every live slot, so a hole reads 0.
constexpr uint8_t kVisitLive = 8;

}  // namespace

SceneGraph::SceneGraph() {
    if (gCurrent != nullptr) throw std::logic_error("SceneGraph: another scene is current");
    gCurrent = this;
}

SceneGraph::~SceneGraph() {
    DestroyAll();
    routines_.StopAll();
    if (gCurrent == this) gCurrent = nullptr;
}

SceneGraph* SceneGraph::Current() { return gCurrent; }

SceneObjectPtr SceneGraph::CreateObject(std::string name) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name), NextInstanceId());
    roots_.push_back(object);
    ++objectCount_;
    return object;
}

SceneObjectPtr SceneGraph::Find(std::string_view name, bool includeInactive) const {
    std::vector<const SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (o->name() == name) return const_cast<SceneObject*>(o)->shared_from_this();
        const auto& children = o->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

void SceneGraph::RemoveRoot(const SceneObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [object](const SceneObjectPtr& r) { return r.get() == object; });
    if (it != roots_.end()) roots_.erase(it);
}

uint8_t SceneGraph::VisitsOf(const Component& c) {
    return static_cast<uint8_t>(kVisitLive | (c.lacksUpdate_ ? 0 : kVisitUpdate) |
                                (c.lacksLateUpdate_ ? 0 : kVisitLateUpdate) |
                                (c.endOfFrame_ ? kVisitEndOfFrame : 0));
}

void SceneGraph::MakeLive(Component& c) {
    c.live_ = true;
    c.liveSlot_ = static_cast<int32_t>(live_.size());
    live_.push_back(&c);
    liveVisits_.push_back(VisitsOf(c));
    if (!c.started_) startQueue_.push_back(c.shared_from_this());
    c.LiveChanged();
}

void SceneGraph::MakeNotLive(Component& c) {
    c.live_ = false;
    if (c.liveSlot_ >= 0) {
        live_[c.liveSlot_] = nullptr;
        liveVisits_[c.liveSlot_] = 0;
        ++liveHoles_;
    }
    c.liveSlot_ = -1;
    c.LiveChanged();
    // Holes wait for the end of the next pass, or until they are half the list: compacting on
    // every disable made a load that disables n sprites cost n times the whole list.
    if (passDepth_ == 0 && liveHoles_ * 2 > live_.size()) CompactLive();
}

void SceneGraph::CompactLive() {
    if (liveHoles_ == 0) return;
    liveSlotsCompacted_ += live_.size();
    size_t out = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c == nullptr) continue;
        c->liveSlot_ = static_cast<int32_t>(out);
        liveVisits_[out] = liveVisits_[i];
        live_[out++] = c;
    }
    live_.resize(out);
    liveVisits_.resize(out);
    liveHoles_ = 0;
}

namespace {

// Runs a hook of a live component from a pass. A hook may destroy its own object at once: the
// component stays until it returns. Held only around a call, as most components skip most
// passes (taking it costs an atomic exchange).
template <class F>
void Held(Component& c, const char* hook, F&& call) {
    std::shared_ptr<Component> hold = c.shared_from_this();
    SceneGraph::Guard(c, hook, std::forward<F>(call));
}

}  // namespace

template <class F>
void SceneGraph::ForEachLive(F&& visit) {
    ++passDepth_;
    // Indexing, not iterators: hooks may make more components live.
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c != nullptr) visit(*c);
    }
    --passDepth_;
    if (passDepth_ == 0) CompactLive();
}

template <class F>
void SceneGraph::ForEachVisited(uint8_t pass, F&& visit) {
    ++passDepth_;
    for (size_t i = 0; i < live_.size(); ++i) {
        if (liveVisits_[i] & pass) visit(*live_[i]);
    }
    --passDepth_;
    if (passDepth_ == 0) CompactLive();
}

void SceneGraph::RunStarts() {
    std::vector<std::shared_ptr<Component>> queue;
    queue.swap(startQueue_);
    for (const auto& c : queue) {
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        Guard(*c, "Start", [&] { c->Start(); });
    }
}

void SceneGraph::RunUpdates() {
    ForEachVisited(kVisitUpdate, [this](Component& c) {
        if (!c.started_) return;
        // Held across the check too: the hook may have destroyed the component's last owner.
        std::shared_ptr<Component> hold = c.shared_from_this();
        Guard(c, "Update", [&] { c.Update(); });
        if (c.lacksUpdate_ && c.live_) RefreshVisits(c);
    });
}

void SceneGraph::RunLateUpdates() {
    ForEachVisited(kVisitLateUpdate, [this](Component& c) {
        if (!c.started_) return;
        // Held across the check too: the hook may have destroyed the component's last owner.
        std::shared_ptr<Component> hold = c.shared_from_this();
        Guard(c, "LateUpdate", [&] { c.LateUpdate(); });
        if (c.lacksLateUpdate_ && c.live_) RefreshVisits(c);
    });
}

void SceneGraph::RunEndOfFrameHooks() {
    ForEachVisited(kVisitEndOfFrame,
                   [](Component& c) { Held(c, "OnEndOfFrame", [&] { c.OnEndOfFrame(); }); });
}

void SceneGraph::BroadcastToRoots(std::string_view method, const std::any& argument) {
    std::vector<SceneObjectPtr> roots = roots_;
    for (const auto& root : roots) {
        if (!root->IsDestroyed()) root->SendMessage(method, argument);
    }
}

void SceneGraph::BroadcastPause(bool paused) {
    ForEachLive([paused](Component& c) {
        Held(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
}

void SceneGraph::BroadcastFocus(bool focused) {
    ForEachLive([focused](Component& c) {
        Held(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
    });
}

void SceneGraph::BroadcastQuit() {
    ForEachLive([](Component& c) { Held(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

void SceneGraph::RunDestruction() {
    for (int round = 0; round < kMaxDestructionRounds; ++round) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
        std::vector<SceneObjectPtr> objects;
        objects.swap(destroyQueue_);
        for (const auto& o : objects) o->DestroyNow();
        std::vector<std::shared_ptr<Component>> components;
        components.swap(componentDestroyQueue_);
        for (const auto& c : components) {
            if (c->owner_ != nullptr) c->owner_->RemoveComponentNow(*c);
        }
    }
    LogSink::Error("SceneGraph: destruction still destroying after " +
                   std::to_string(kMaxDestructionRounds) + " rounds; the rest waits a frame");
}

void SceneGraph::DestroyAll() {
    for (int round = 0; round < kMaxDestructionRounds && !roots_.empty(); ++round) {
        std::vector<SceneObjectPtr> roots = roots_;
        for (const auto& r : roots) r->DestroyNow();
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    startQueue_.clear();
}

void SceneGraph::Fault(Component& component, const char* hook, const char* what) {
    std::string object = component.owner_ ? component.owner_->name() : std::string("(destroyed)");
    if (component.keepsRunningAfterFault_) {
        LogSink::Error(object + ": " + component.TypeName() + "." + hook + " threw: " + what);
        return;
    }
    LogSink::Error(object + ": " + component.TypeName() + "." + hook +
                   " threw and was stopped: " + what);
    // Stopped: the component is disabled (its OnDisable runs once more to let go of things).
    component.SetEnabled(false);
}

}  // namespace town::platform
