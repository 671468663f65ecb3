/*
 * Forwards what a component asks for to the object it is attached to and to that object's scene,
 * which do the actual work. owner_ is the link everything goes through, so without an owner the
 * calls do nothing or give a null or empty answer. Destroy only queues the component, while
 * DestroyImmediate has the owner remove it before returning.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"

namespace town::platform {

Transform* Component::transform() const { return owner_ ? &owner_->transform() : nullptr; }

const std::string& Component::name() const {
    // Static, so the returned reference stays valid when there is no owner to hold a name.
    static const std::string kNone;
    return owner_ ? owner_->name() : kNone;
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails the raw name is used; freeing a null result does nothing.
    std::string text = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return text;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ != nullptr) owner_->SyncComponent(*this);
}

void Component::ReceiveEndOfFrame(bool receive) {
    endOfFrame_ = receive;
    if (live_ && owner_ != nullptr) owner_->scene_->RefreshVisits(*this);
}

void Component::Destroy(Component* component) {
    if (component == nullptr || component->destroyPending_ || component->destroyed_) return;
    if (component->owner_ == nullptr) return;
    // Set before queueing, so a second Destroy of this component returns early and it is queued
    // once.
    component->destroyPending_ = true;
    component->owner_->scene_->QueueDestroy(component->shared_from_this());
}

void Component::DestroyImmediate(Component* component) {
    if (component == nullptr || component->destroyed_ || component->owner_ == nullptr) return;
    // Holds a reference so the component outlives its own removal, even if the owner held the last
    // one.
    std::shared_ptr<Component> keep = component->shared_from_this();
    component->owner_->RemoveComponentNow(*component);
}

void Component::StartRoutine(std::string name, Routine routine) {
    if (owner_ == nullptr) return;
    owner_->StartRoutineFor(this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    if (owner_ != nullptr) owner_->scene_->routines().StopByName(*owner_, name, this);
}

void Component::StopAllRoutines() {
    if (owner_ != nullptr) owner_->scene_->routines().StopStartedBy(*this);
}

}  // namespace town::platform
