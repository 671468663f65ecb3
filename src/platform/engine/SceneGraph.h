// The object tree of the running game and the per-frame passes over its components.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneObject.h"

namespace town::platform {

// One scene is current at a time (the engine's); SceneObject::Create adds to it. Components
// that are enabled on active objects are "live": the update passes visit them in the order
// they became live.
class SceneGraph {
  public:
    SceneGraph();
    // Destroys every object (OnDisable and OnDestroy run).
    ~SceneGraph();
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    // The current scene; null when there is none.
    static SceneGraph* Current();

    SceneObjectPtr CreateObject(std::string name);
    // The objects at the top, in order.
    const std::vector<SceneObjectPtr>& roots() const { return roots_; }
    // The first object of that name that is active in the hierarchy, depth first over the
    // roots in order (inactive ones too when includeInactive).
    SceneObjectPtr Find(std::string_view name, bool includeInactive = false) const;
    // The first component of the type on an object active in the hierarchy, in the same order.
    template <class T>
    std::shared_ptr<T> FindComponentOfType() const {
        for (const auto& root : roots_) {
            if (auto t = root->GetComponentInChildren<T>(false)) return t;
        }
        return nullptr;
    }
    // Objects in the tree, not yet destroyed.
    int objectCount() const { return objectCount_; }
    // Slots of the live list walked by its compactions so far: it grows with the components
    // that stop being live, not with their square.
    uint64_t liveSlotsCompacted() const { return liveSlotsCompacted_; }

    RoutineScheduler& routines() { return routines_; }

    // Frame passes, run by the engine. Start runs for live components that have not started;
    // a component that becomes live during the start or update pass starts in the next frame.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // OnEndOfFrame of the live components that asked for it.
    void RunEndOfFrameHooks();
    // Calls the method on every object at the top of the scene (SceneObject::SendMessage);
    // objects without a receiver ignore it.
    void BroadcastToRoots(std::string_view method, const std::any& argument = {});
    // Hands an application event to every live component.
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    // Destroys what was destroyed during the frame (and what that destroys in turn).
    void RunDestruction();
    // Destroys every object now.
    void DestroyAll();

    // Runs a hook of a component; a throw is logged with the object's name and disables it.
    template <class F>
    static void Guard(Component& component, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            Fault(component, hook, e.what());
        } catch (...) {
            Fault(component, hook, "unknown exception");
        }
    }

  private:
    friend class SceneObject;
    friend class Component;

    static void Fault(Component& component, const char* hook, const char* what);
    int32_t NextInstanceId() { return nextInstanceId_++; }
    void AddRoot(SceneObjectPtr object) { roots_.push_back(std::move(object)); }
    void RemoveRoot(const SceneObject* object);
    void MakeLive(Component& component);
    void MakeNotLive(Component& component);
    // The passes a live component takes part in, from what it has asked and what it lacks.
    static uint8_t VisitsOf(const Component& component);
    void RefreshVisits(const Component& component) {
        liveVisits_[component.liveSlot_] = VisitsOf(component);
    }
    void QueueDestroy(SceneObjectPtr object) { destroyQueue_.push_back(std::move(object)); }
    void QueueDestroy(std::shared_ptr<Component> c) { componentDestroyQueue_.push_back(c); }
    // Visits every live component, or (with a pass's bit) those the pass has work for.
    template <class F>
    void ForEachLive(F&& visit);
    template <class F>
    void ForEachVisited(uint8_t pass, F&& visit);
    void CompactLive();

    std::vector<SceneObjectPtr> roots_;
    // Live components; slots of those that stopped being live are null until compacted.
    std::vector<Component*> live_;
    // Beside each slot, the passes that visit it (0 for a hole): a pass reads these bytes and
    // touches only the components it calls, not the thousands that lack the hook.
    std::vector<uint8_t> liveVisits_;
    size_t liveHoles_ = 0;
    uint64_t liveSlotsCompacted_ = 0;
    int passDepth_ = 0;
    std::vector<std::shared_ptr<Component>> startQueue_;
    std::vector<SceneObjectPtr> destroyQueue_;
    std::vector<std::shared_ptr<Component>> componentDestroyQueue_;
    RoutineScheduler routines_;
    int32_t nextInstanceId_ = 1;
    int objectCount_ = 0;
};

}  // namespace town::platform
