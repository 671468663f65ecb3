// The base of everything attached to a scene object: lifecycle hooks, routines and messages.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"

namespace town::platform {

class SceneGraph;
class SceneObject;
class Transform;

// Hooks run on the main thread in this order: Awake when the object is first active in the
// hierarchy (also for a disabled component), OnEnable each time it becomes enabled and active,
// Start once before its first Update, Update and LateUpdate each frame while enabled, OnDisable
// when it stops being enabled and active, OnDestroy when it is destroyed after having woken. A
// hook that throws is logged with the object's name and the component is disabled, unless it
// keeps running after faults.
class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this is attached to; null once destroyed.
    SceneObject* sceneObject() const { return owner_; }
    Transform* transform() const;
    // The object's name ("" once destroyed).
    const std::string& name() const;
    int32_t GetInstanceID() const { return instanceId_; }
    // The dynamic type's name, for logs.
    std::string TypeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // A hook that throws is still logged, but the component stays enabled and is called again
    // on the next frame (a driver whose frames must go on after one of them failed).
    void KeepRunningAfterFault(bool keep) { keepsRunningAfterFault_ = keep; }
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return live_; }
    bool IsDestroyed() const { return destroyed_; }

    // Destroys the component at the end of the frame.
    static void Destroy(Component* component);
    // Destroys the component now: OnDisable and OnDestroy run before this returns.
    static void DestroyImmediate(Component* component);

    // Routines run on the object, stop with it, and stop when this component is destroyed. A
    // routine cannot start on an object that is not active in the hierarchy (a warning is logged).
    void StartRoutine(Routine routine) { StartRoutine(std::string(), std::move(routine)); }
    void StartRoutine(std::string name, Routine routine);
    // Stops the routines this component started under the name.
    void StopRoutine(std::string_view name);
    // Stops the routines this component started.
    void StopAllRoutines();

    // Lifecycle hooks. Update and LateUpdate do nothing here; the first call of either tells
    // the scene that this component lacks it, so the pass skips it from then on.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { lacksUpdate_ = true; }
    virtual void LateUpdate() { lacksLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // At the end of each frame, after the engine's end-of-frame queue and before drawing, for
    // live components that asked for it (ReceiveEndOfFrame).
    virtual void OnEndOfFrame() {}
    // A renderer of the object started or stopped being seen by a camera.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // Application events, given to every enabled component of an active object.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // A message by method name with one argument (SceneObject::SendMessage); answers whether
    // this component has that method.
    virtual bool ReceiveMessage(std::string_view method, const std::any& argument) { return false; }

  protected:
    // Opts in to OnEndOfFrame (components that defer work to the end of the frame).
    void ReceiveEndOfFrame(bool receive);
    // For engine kinds that keep state derived from being live (renderers): the component just
    // became live or stopped being live, before its OnEnable or OnDisable.
    virtual void LiveChanged() {}

  private:
    friend class SceneGraph;
    friend class SceneObject;

    SceneObject* owner_ = nullptr;
    int32_t instanceId_ = 0;
    // Index in the scene's list of live components; -1 when not live.
    int32_t liveSlot_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool endOfFrame_ = false;
    bool keepsRunningAfterFault_ = false;
    // Learned from the base hooks: the frame passes leave the component out.
    bool lacksUpdate_ = false;
    bool lacksLateUpdate_ = false;
};

}  // namespace town::platform
